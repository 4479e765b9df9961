/*
 * Passes mode, tuning speed and tarLuminosity values to confirmValue with their units;
 * curLuminosity() is declared without a setter, so it has no counterpart here.
 */
#include "packets/interfaces/live/lighting/JIOVLDaliCombiLight.h"

#include "packets/holders/ConfirmValue.h"

namespace Vesk::Orvel::Rozodu {

void JIOVLDaliCombiLight::set_mode(const CLMode::Enum& value)
{
    confirmValue(mode(), value);
}

void JIOVLDaliCombiLight::set_tuningSpeed(const CLTuningSpeed::Enum& value)
{
    confirmValue(tuningSpeed(), value);
}

void JIOVLDaliCombiLight::set_tarLuminosity(const unsigned short& value)
{
    confirmValue(tarLuminosity(), value);
}

} // namespace Vesk::Orvel::Rozodu
