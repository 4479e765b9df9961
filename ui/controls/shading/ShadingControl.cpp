/*
 * Runs a second-generation shade's gestures and picture. A press opens the lever, moves steer it
 * and the release removes it; a long hold over an untouched lever swaps it for the modal shading
 * bar. Repaints take colours and roll opacity from the derived control, pass them through
 * ShadingLooks and leave the result on the surfaces.
 */
#include "ui/controls/shading/ShadingControl.h"

#include <QQuickItem>
#include <QVariant>
#include <QVariantMap>

#include "entities/core/tiers/EngineryObject.h"
#include "ui/controls/ControlsLog.h"
#include "ui/controls/shading/ShadeLever.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine::Controls {

ShadingControl::ShadingControl(Logic::Entities::EngineryObject* entity)
    : DadodControlTemplate<Logic::Entities::EngineryObject>(entity)
{
}

ShadingControl::~ShadingControl()
{
    // A project changed in the middle of a hold destroys the control before the release: the
    // lever, bound to the entity that goes with the project, goes now.
    ShadeLever::release(*this);
}

void ShadingControl::OnPressed(int, const QPoint& point)
{
    if (valid())
        ShadeLever::open(*this, leverDocument(), point);
}

void ShadingControl::OnMoved(const QPoint& point)
{
    ShadeLever::steer(*this, point);
}

void ShadingControl::OnReleased()
{
    ShadeLever::release(*this);
}

// The popup decides whether the hold counts: a press without live data opened no lever, so no bar
// follows either.
void ShadingControl::OnLongClick(int, const QPoint&)
{
    QQuickItem* open = popup();
    // A lever already steered holds the gesture: the device does what it was told.
    if (!open || open->property("changed").toBool())
        return;
    // The lever goes before the bar is attempted, so it is gone even when no bar can be made.
    // Later moves and the release of the same finger then find no popup and do nothing.
    ShadeLever::release(*this);
    RootUIControl* root = getRootUI();
    if (!root)
        return;
    // The bar gets the control as well as the entity, where the lever gets the entity alone.
    QVariantMap properties;
    properties.insert(QStringLiteral("control"), QVariant::fromValue<QObject*>(this));
    properties.insert(QStringLiteral("object"), QVariant::fromValue<QObject*>(entity()));
    if (ModalBar* bar = root->createBar(QLatin1String(kBar), properties))
        bar->open();
    else
        qCWarning(lcControls).noquote() << QStringLiteral("shade %1: no shading bar").arg(devId());
}

void ShadingControl::repaint_Editor()
{
    repaintAt(blinkTimer);
}

void ShadingControl::repaintAt(qint64 t)
{
    const Logic::Skin* skin = skinSettings();
    if (!skin)
        return;
    // Validity is read once, so the opacity and the choice of picture agree; without live data the
    // device's position is not read at all.
    const bool live = valid();
    ShadeLever::paint(*this, ShadingLooks::rollPicture(kindColours(*skin), skin->lighting().lightInvalid, live,
                                                       live ? rollAlpha() : 0.0f, t));
}

void ShadingControl::setInvalidColors(qint64 t)
{
    const Logic::Skin* skin = skinSettings();
    if (!skin)
        return;
    // The empty kind and zero opacity are placeholders that the invalid branch never looks at.
    ShadeLever::paint(*this, ShadingLooks::rollPicture({}, skin->lighting().lightInvalid, false, 0.0f, t));
}

void ShadingControl::registerShadeSurfaces()
{
    ShadeLever::registerSurfaces(*this);
}

} // namespace Vesk::Orvel::Engine::Controls
