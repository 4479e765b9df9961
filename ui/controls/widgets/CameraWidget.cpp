/*
 * Shows a camera's live picture inside a plan widget and opens a larger viewer on a click. The
 * constructor names the QML document; attach() lets the base class supply the item, then gives it
 * the video document, the camera and the title before it invokes play. detach() goes the other way
 * round and stops playback before the base class detaches.
 */
#include "ui/controls/widgets/CameraWidget.h"

#include "entities/security/live/CameraObject.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"

#include <QQuickItem>
#include <QVariantList>

namespace Vesk::Orvel::Logic::Gadjets {

CameraWidget::CameraWidget(const Zir::Widget* record) : Engine::Widget(record)
{
    setUrl(QUrl(QStringLiteral("qrc:/Classic/Widgets/CameraWidget.qml")));
}

QQuickItem* CameraWidget::attach(QQuickItem* parent)
{
    QQuickItem* item = Engine::Widget::attach(parent);
    auto* camera = dynamic_cast<Entities::CameraObject*>(engObj());
    // Equipment that is no camera still gets its item back, only without video properties or
    // playback.
    if (!item || !camera)
        return item;
    item->setProperty("videoSource", QUrl(QLatin1String(kVideo)));
    item->setProperty("camera", QVariant::fromValue(camera));
    item->setProperty("camName", title());
    QMetaObject::invokeMethod(item, "play");
    return item;
}

void CameraWidget::detach()
{
    if (QQuickItem* item = qml())
        QMetaObject::invokeMethod(item, "stop");
    Engine::Widget::detach();
}

void CameraWidget::clicked()
{
    Engine::RootUIControl* root = Engine::getRootUI();
    if (!root)
        return;
    // Whatever the device is: the viewer says "Camera" for one that is none.
    const QVariantList cameras{QVariant::fromValue(static_cast<QObject*>(engObj()))};
    const QVariantMap properties{{QStringLiteral("cameras"), cameras}, {QStringLiteral("current"), 0}};
    if (Engine::ModalBar* bar = root->createBar(QLatin1String(kViewerBar), properties))
        bar->open();
}

} // namespace Vesk::Orvel::Logic::Gadjets
