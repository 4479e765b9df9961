/*
 * Holds the state of a status-bar icon and signals real changes only. clicked() and closed() both
 * go through setActive(); the other pointer slots, attach() and detach() do nothing here.
 */
#include "entities/core/base/StatusControl.h"

namespace Vesk::Orvel::Engine {

StatusControl::StatusControl(QObject* parent)
    : QObject(parent)
{
}

StatusControl::~StatusControl() = default;

void StatusControl::setActive(bool value)
{
    if (m_active == value)
        return;
    m_active = value;
    emit activeChanged();
}

void StatusControl::setHighlight(bool value)
{
    if (m_highlight == value)
        return;
    m_highlight = value;
    emit highlightChanged();
}

void StatusControl::clicked()
{
    // Sets rather than toggles: a second click on an active control emits nothing.
    setActive(true);
}

void StatusControl::holdandpressed()
{
}

void StatusControl::closed()
{
    setActive(false);
}

void StatusControl::pressed(int, int)
{
}

void StatusControl::moved(int, int)
{
}

void StatusControl::released(int, int)
{
}

void StatusControl::setLogo(QString cLogo)
{
    m_logo = std::move(cLogo);
}

void StatusControl::setLabel(QString cLabel)
{
    m_label = std::move(cLabel);
}

void StatusControl::attach()
{
}

void StatusControl::detach()
{
}

} // namespace Vesk::Orvel::Engine
