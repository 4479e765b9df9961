/*
 * Picks the first-generation shutter's frame and roll colours from the skin's mechanic() set; the
 * roll then shows fully opaque or fully clear, by the device's closed flag.
 */
#include "ui/controls/shading/ShutterControl.h"

#include "ui/shell/skin/Skin.h"

namespace Vesk::Orvel::Engine::Controls {

ShutterControl::ShutterControl(Logic::Entities::ShutterObject* entity)
    : MechControlTemplate<Logic::Entities::ShutterObject>(entity)
{
}

ShutterControl::~ShutterControl() = default;

ShadingLooks::Kind ShutterControl::kindColours(const Logic::Skin& skin) const
{
    return {skin.mechanic().shutterFrame, skin.mechanic().shutterRoll};
}

} // namespace Vesk::Orvel::Engine::Controls
