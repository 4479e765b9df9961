#include "ui/controls/shading/MechControl.h"

#include <QQuickItem>
#include <QVariant>
#include <QVariantMap>

#include "entities/core/tiers/EngineryObject.h"
#include "ui/controls/ControlsLog.h"
#include "ui/controls/lighting/LightLooks.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine::Controls {

namespace ShadingLooks {

Picture picture(const Kind& kind, const QColor& invalid, bool valid, bool closed, qint64 t)
{
    if (!valid) {
        const ColourWave flash = LightLooks::blink(invalid);
        return {flash.at(t), flash.at(t), flash};
    }
    return {kind.frame, LightLooks::withAlpha(kind.roll, closed ? 1.0 : 0.0), {}};
}

} // namespace ShadingLooks

MechControl::MechControl(Logic::Entities::EngineryObject* entity)
    : DadodControlTemplate<Logic::Entities::EngineryObject>(entity)
{
}

MechControl::~MechControl()
{
    // A lever still up when the control goes (the scene went during a hold) goes with it.
    releaseLever();
}

void MechControl::registerSurfaces()
{
    clearRenderSurfaces();
    clearClickSurfaces();
    addRenderSurface('F');
    addRenderSurface('R');
    addClickSurface('F');
    addClickSurface('R');
    addClickSurface('C');
    // Shades hang in front of one another: the first frame and roll hide what lies behind them.
    for (char signature : {'F', 'R'}) {
        if (DadodSurface* s = surface(signature))
            s->writeToDepth = true;
    }
}

void MechControl::OnPressed(int, const QPoint& point)
{
    if (!valid())
        return;
    RootUIControl* root = getRootUI();
    if (!root)
        return;
    releaseLever();
    QVariantMap properties;
    properties.insert(QStringLiteral("object"), QVariant::fromValue<QObject*>(entity()));
    QQuickItem* made = root->createItem(QLatin1String(leverDocument()), properties);
    if (!made) {
        qCWarning(lcControls).noquote() << QStringLiteral("shade %1: no lever").arg(devId());
        return;
    }
    setPopup(made);
    QMetaObject::invokeMethod(made, "open", Q_ARG(QVariant, QVariant(point.x())), Q_ARG(QVariant, QVariant(point.y())));
}

void MechControl::OnMoved(const QPoint& point)
{
    QQuickItem* open = popup();
    if (!open)
        return;
    const QPointF local = open->mapFromScene(QPointF(point));
    QMetaObject::invokeMethod(open, "updatePos", Q_ARG(QVariant, QVariant(local)));
}

void MechControl::OnReleased()
{
    releaseLever();
}

void MechControl::releaseLever()
{
    QQuickItem* open = popup();
    if (!open)
        return;
    if (RootUIControl* root = getRootUI()) {
        root->releaseItem(&open);
    } else {
        open->setParentItem(nullptr);
        open->deleteLater();
    }
    setPopup(nullptr);
}

void MechControl::repaint_Editor()
{
    repaintAt(blinkTimer);
}

void MechControl::repaintAt(qint64 t)
{
    const Logic::Skin* skin = skinSettings();
    if (!skin)
        return;
    paint(ShadingLooks::picture(kindColours(*skin), skin->lighting().lightInvalid, valid(), closed(), t));
}

void MechControl::setInvalidColors(qint64 t)
{
    const Logic::Skin* skin = skinSettings();
    if (!skin)
        return;
    paint(ShadingLooks::picture({}, skin->lighting().lightInvalid, false, false, t));
}

void MechControl::paint(const ShadingLooks::Picture& picture)
{
    if (DadodSurface* frame = surface('F')) {
        frame->fillColor = picture.frame;
        frame->fillWave = picture.wave;
    }
    if (DadodSurface* roll = surface('R')) {
        roll->fillColor = picture.roll;
        roll->fillWave = picture.wave;
    }
}

} // namespace Vesk::Orvel::Engine::Controls
