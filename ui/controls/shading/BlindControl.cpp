/*
 * Picks the first-generation blind's frame and roll colours from the skin's mechanic() set;
 * MechControl turns them into the picture and handles the lever, while MechControlTemplate stops
 * the device on a tap.
 */
#include "ui/controls/shading/BlindControl.h"

#include "ui/shell/skin/Skin.h"

namespace Vesk::Orvel::Engine::Controls {

BlindControl::BlindControl(Logic::Entities::BlindObject* entity)
    : MechControlTemplate<Logic::Entities::BlindObject>(entity)
{
}

BlindControl::~BlindControl() = default;

ShadingLooks::Kind BlindControl::kindColours(const Logic::Skin& skin) const
{
    return {skin.mechanic().blindFrame, skin.mechanic().blindRoll};
}

} // namespace Vesk::Orvel::Engine::Controls
