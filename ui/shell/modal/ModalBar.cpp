#include "ui/shell/modal/ModalBar.h"

#include <QVariant>

namespace Vesk::Orvel::Engine {

ModalBar::ModalBar(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Created hidden, whether from QML or by the root UI for code: the owner opens it.
    setVisible(false);
}

ModalBar::~ModalBar() = default;

void ModalBar::open()
{
    // Shown before the fade starts, so the content fades in rather than popping up at its end.
    setVisible(true);
    setFocus(true);
    startAnimation("openAnimation");
}

void ModalBar::close()
{
    emit beforeClose();
    startAnimation("closeAnimation");
}

void ModalBar::destroyBar()
{
    // A second request while the deletion is pending would tell the owners twice.
    if (m_destroying)
        return;
    m_destroying = true;
    deleteLater();
    emit destroyed();
}

void ModalBar::startAnimation(const char* property)
{
    // A bar without the animation simply has none to run: opened() and closed() then never come.
    if (QObject* animation = this->property(property).value<QObject*>())
        animation->setProperty("running", true);
}

} // namespace Vesk::Orvel::Engine
