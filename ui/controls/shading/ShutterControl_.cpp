/*
 * Picks the second-generation shutter's colours from the skin's shading() set; the roll's opacity
 * follows the position level, so a half-closed shutter shows a half-opaque roll.
 */
#include "ui/controls/shading/ShutterControl_.h"

#include "ui/shell/skin/Skin.h"

namespace Vesk::Orvel::Engine::Controls {

ShutterControl_::ShutterControl_(Logic::Entities::ShutterObject_* entity)
    : ShadingControlTemplate<Logic::Entities::ShutterObject_>(entity)
{
}

ShutterControl_::~ShutterControl_() = default;

ShadingLooks::Kind ShutterControl_::kindColours(const Logic::Skin& skin) const
{
    return {skin.shading().shutterFrame, skin.shading().shutterRoll};
}

} // namespace Vesk::Orvel::Engine::Controls
