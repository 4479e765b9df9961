/*
 * Binds the shared switch behaviour to thermoregulator entities.
 */
#include "ui/controls/climate/ThermoregulatorControl.h"

#include "entities/climate/live/ThermoregulatorObject.h"

namespace Vesk::Orvel::Engine::Controls {

ThermoregulatorControl::ThermoregulatorControl(Logic::Entities::ThermoregulatorObject* entity)
    : ClimateSwitchControl(entity)
{
}

ThermoregulatorControl::~ThermoregulatorControl() = default;

Logic::Entities::ThermoregulatorObject* ThermoregulatorControl::object() const
{
    // No run-time check is made: the constructor's parameter type guarantees that the stored
    // entity is a ThermoregulatorObject.
    return static_cast<Logic::Entities::ThermoregulatorObject*>(entity());
}

} // namespace Vesk::Orvel::Engine::Controls
