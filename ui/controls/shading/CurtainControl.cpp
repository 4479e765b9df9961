/*
 * Picks the first-generation curtain's frame and roll colours from the skin's mechanic() set;
 * MechControl asks for them at each repaint, so a changed skin shows at the next one.
 */
#include "ui/controls/shading/CurtainControl.h"

#include "ui/shell/skin/Skin.h"

namespace Vesk::Orvel::Engine::Controls {

CurtainControl::CurtainControl(Logic::Entities::CurtainObject* entity)
    : MechControlTemplate<Logic::Entities::CurtainObject>(entity)
{
}

CurtainControl::~CurtainControl() = default;

ShadingLooks::Kind CurtainControl::kindColours(const Logic::Skin& skin) const
{
    return {skin.mechanic().curtainFrame, skin.mechanic().curtainRoll};
}

} // namespace Vesk::Orvel::Engine::Controls
