/*
 * Binds the shared switch behaviour to fan entities.
 */
#include "ui/controls/climate/FanControl.h"

#include "entities/climate/live/FanObject.h"

namespace Vesk::Orvel::Engine::Controls {

FanControl::FanControl(Logic::Entities::FanObject* entity)
    : ClimateSwitchControl(entity)
{
}

FanControl::~FanControl() = default;

Logic::Entities::FanObject* FanControl::object() const
{
    // The unchecked cast holds because the constructor takes nothing but a FanObject.
    return static_cast<Logic::Entities::FanObject*>(entity());
}

} // namespace Vesk::Orvel::Engine::Controls
