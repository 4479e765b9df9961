/*
 * Joins a first-generation shade's state to the shared lever and colour rules. A press opens the
 * lever, moves steer it and the release removes it, with the control's popup as the state these
 * steps share. Repaints run from the device state through ShadingLooks to the surfaces.
 */
#include "ui/controls/shading/MechControl.h"

#include "entities/core/tiers/EngineryObject.h"
#include "ui/controls/shading/ShadeLever.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine::Controls {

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
    ShadeLever::registerSurfaces(*this);
}

void MechControl::OnPressed(int, const QPoint& point)
{
    // Without live data no lever opens, and the moves and the release that follow then find no
    // popup and do nothing.
    if (valid())
        ShadeLever::open(*this, leverDocument(), point);
}

void MechControl::OnMoved(const QPoint& point)
{
    ShadeLever::steer(*this, point);
}

void MechControl::OnReleased()
{
    releaseLever();
}

void MechControl::releaseLever()
{
    ShadeLever::release(*this);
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
    // closed() is read even without live data, but picture() ignores it then.
    paint(ShadingLooks::picture(kindColours(*skin), skin->lighting().lightInvalid, valid(), closed(), t));
}

void MechControl::setInvalidColors(qint64 t)
{
    const Logic::Skin* skin = skinSettings();
    if (!skin)
        return;
    // An empty kind will do, for the invalid branch never reads its colours.
    paint(ShadingLooks::picture({}, skin->lighting().lightInvalid, false, false, t));
}

void MechControl::paint(const ShadingLooks::Picture& picture)
{
    ShadeLever::paint(*this, picture);
}

} // namespace Vesk::Orvel::Engine::Controls
