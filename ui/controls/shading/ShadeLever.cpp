/*
 * Holds the surface set, the lever's life and the painting for both shade generations as free
 * functions over a control. The control's popup is the one record of an open lever: open() sets
 * it, steer() reads it and release() clears it, so steering or releasing with none open does
 * nothing.
 */
#include "ui/controls/shading/ShadeLever.h"

#include <QQuickItem>
#include <QVariant>
#include <QVariantMap>

#include "entities/core/shells/EngineryShell.h"
#include "ui/controls/ControlsLog.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/shell/root/RootUIControl.h"

namespace Vesk::Orvel::Engine::Controls::ShadeLever {

void registerSurfaces(DadodControl& control)
{
    // Clearing first keeps a repeated call from adding the same surfaces twice.
    control.clearRenderSurfaces();
    control.clearClickSurfaces();
    control.addRenderSurface('F');
    control.addRenderSurface('R');
    control.addClickSurface('F');
    control.addClickSurface('R');
    control.addClickSurface('C');
    for (char signature : {'F', 'R'}) {
        if (DadodSurface* s = control.surface(signature))
            s->writeToDepth = true;
    }
}

bool open(DadodControl& control, const char* document, const QPoint& point)
{
    RootUIControl* root = getRootUI();
    if (!root)
        return false;
    // A control holds one popup, so an earlier lever must go before setPopup() replaces the
    // pointer to it. With no root UI the function has already returned and that lever stays.
    release(control);
    QVariantMap properties;
    properties.insert(QStringLiteral("object"), QVariant::fromValue<QObject*>(control.entity()));
    QQuickItem* made = root->createItem(QLatin1String(document), properties);
    if (!made) {
        qCWarning(lcControls).noquote() << QStringLiteral("shade %1: no lever").arg(control.devId());
        return false;
    }
    control.setPopup(made);
    // The arguments travel as QVariant because QML functions with untyped parameters are invoked
    // that way.
    QMetaObject::invokeMethod(made, "open", Q_ARG(QVariant, QVariant(point.x())), Q_ARG(QVariant, QVariant(point.y())));
    return true;
}

void steer(DadodControl& control, const QPoint& point)
{
    QQuickItem* lever = control.popup();
    if (!lever)
        return;
    const QPointF local = lever->mapFromScene(QPointF(point));
    QMetaObject::invokeMethod(lever, "updatePos", Q_ARG(QVariant, QVariant(local)));
}

void release(DadodControl& control)
{
    QQuickItem* lever = control.popup();
    if (!lever)
        return;
    if (RootUIControl* root = getRootUI()) {
        root->releaseItem(&lever);
    } else {
        // With no root UI to take it back, the lever leaves the scene at once by losing its parent
        // item, and its deletion waits for the event loop, so a handler of its own still running
        // can finish.
        lever->setParentItem(nullptr);
        lever->deleteLater();
    }
    // The control keeps its own pointer, which must be cleared whichever way the lever went.
    control.setPopup(nullptr);
}

void paint(DadodControl& control, const ShadingLooks::Picture& picture)
{
    if (DadodSurface* frame = control.surface('F')) {
        frame->fillColor = picture.frame;
        frame->fillWave = picture.wave;
    }
    if (DadodSurface* roll = control.surface('R')) {
        roll->fillColor = picture.roll;
        roll->fillWave = picture.wave;
    }
}

} // namespace Vesk::Orvel::Engine::Controls::ShadeLever
