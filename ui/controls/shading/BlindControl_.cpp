/*
 * Gives the second-generation blind its colours from the skin's shading() set and a roll opacity
 * that depends on its slats.
 */
#include "ui/controls/shading/BlindControl_.h"

#include "ui/shell/skin/Skin.h"

namespace Vesk::Orvel::Engine::Controls {

BlindControl_::BlindControl_(Logic::Entities::BlindObject_* entity)
    : ShadingControlTemplate<Logic::Entities::BlindObject_>(entity)
{
}

BlindControl_::~BlindControl_() = default;

ShadingLooks::Kind BlindControl_::kindColours(const Logic::Skin& skin) const
{
    return {skin.shading().blindFrame, skin.shading().blindRoll};
}

float BlindControl_::rollAlpha() const
{
    // Replaces the template's level-only opacity: level 50 with slats at 45 degrees gives 0.5 *
    // 0.5 = 0.25.
    return ShadingLooks::slatAlpha(object()->positionLevel()->value(), object()->positionAngle()->value());
}

} // namespace Vesk::Orvel::Engine::Controls
