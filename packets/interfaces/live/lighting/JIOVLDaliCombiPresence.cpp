/*
 * Forwards combined sensor values to confirmValue, each with the unit its accessor returns.
 */
#include "packets/interfaces/live/lighting/JIOVLDaliCombiPresence.h"

#include "packets/holders/ConfirmValue.h"

namespace Vesk::Orvel::Rozodu {

void JIOVLDaliCombiPresence::set_delay(const CPDelay::Enum& value)
{
    confirmValue(delay(), value);
}

void JIOVLDaliCombiPresence::set_sensitivity(const unsigned char& value)
{
    confirmValue(sensitivity(), value);
}

void JIOVLDaliCombiPresence::set_tarLevelRaw(const unsigned char& value)
{
    confirmValue(tarLevelRaw(), value);
}

// Uses only tarLevel() and derives no raw level from the value; tarLevelRaw() has a setter of its
// own.
void JIOVLDaliCombiPresence::set_tarLevel(const double& value)
{
    confirmValue(tarLevel(), value);
}

} // namespace Vesk::Orvel::Rozodu
