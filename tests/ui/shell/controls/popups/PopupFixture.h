#pragma once

#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/ShellHost.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

// The test scene of the popups and the shade a lever commands.
namespace PopupTest {

inline const QString kShutter1Dim = QStringLiteral("Classic/Common/Controls/ShutterCtrl1Dim");
inline const QString kShutter2Dim = QStringLiteral("Classic/Common/Controls/ShutterCtrl2Dim");
inline const QString kSlider = QStringLiteral("Classic/Common/Controls/SliderCtrl");
inline const QString kFlags = QStringLiteral("Classic/Common/Controls/FlagsSlider");

inline QUrl document()
{
    return QUrl(QStringLiteral("qrc:/popupstest/PopupScene.qml"));
}

inline BelvoShellTest::ShellHost* host()
{
    return BelvoShellTest::ShellHost::instance();
}

using BelvoShellTest::findItem;
using BelvoShellTest::sceneRect;

inline QQuickItem* sceneItem(const QString& name)
{
    return findItem(host()->window()->contentItem(), name);
}

// Publishes the scene as the popups' parent, as the engine host does once the main QML exists.
inline void publishScene()
{
    host()->setContextProperty(QStringLiteral("dadod"), QVariant::fromValue<QObject*>(sceneItem("scene")));
}

// A popup made as the device controls make theirs, and handed to the scene control.
inline QQuickItem* createPopup(const QString& name, const QVariantMap& options = {})
{
    QQuickItem* popup = host()->rootUI()->createItem(name, options);
    if (popup)
        sceneItem(QStringLiteral("sceneControl"))->setProperty("popup", QVariant::fromValue<QObject*>(popup));
    return popup;
}

inline void releasePopup(QQuickItem*& popup)
{
    sceneItem(QStringLiteral("sceneControl"))->setProperty("popup", QVariant::fromValue<QObject*>(nullptr));
    host()->rootUI()->releaseItem(&popup);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A shade: records the commands it is given, in order.
class RecordingShade : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE void stop() { calls << QStringLiteral("stop"); }
    Q_INVOKABLE void open() { calls << QStringLiteral("open"); }
    Q_INVOKABLE void close() { calls << QStringLiteral("close"); }
    Q_INVOKABLE void rotateMinus() { calls << QStringLiteral("rotateMinus"); }
    Q_INVOKABLE void rotatePlus() { calls << QStringLiteral("rotatePlus"); }
    QStringList calls;
};

} // namespace PopupTest
