/*
 * Turns a session's numeric state into the activate and deactivate hooks, whose default bodies
 * emit isActiveChanged.
 */
#include "app/UISessionBase.h"

namespace Vesk::Orvel::System {

UISessionBase::UISessionBase(QObject* parent)
    : QObject(parent)
{
}

void UISessionBase::sessionStateChanged(int state)
{
    // State 1 activates and 0 deactivates; any other number, such as 2, calls neither hook.
    if (state == 1)
        onActivate();
    else if (state == 0)
        onDeactivate();
}

void UISessionBase::sessionIsReadyChanged(bool ready)
{
    onReady(ready);
}

void UISessionBase::onActivate()
{
    emit isActiveChanged(true);
}

void UISessionBase::onDeactivate()
{
    emit isActiveChanged(false);
}

} // namespace Vesk::Orvel::System
