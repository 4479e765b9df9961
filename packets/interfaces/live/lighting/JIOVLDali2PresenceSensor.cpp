/*
 * Feeds presence sensor values to confirmValue, one unit per call, with the unit taken from the
 * implementing class's accessor.
 */
#include "packets/interfaces/live/lighting/JIOVLDali2PresenceSensor.h"

#include "packets/holders/ConfirmValue.h"

namespace Vesk::Orvel::Rozodu {

void JIOVLDali2PresenceSensor::set_eventFilterPS(const QFlags<PSEventFilter::Enum>& value)
{
    confirmValue(eventFilterPS(), value);
}

// The parameter is an unsigned char, so an int argument of 300 is reduced modulo 256 and arrives
// here as 44.
void JIOVLDali2PresenceSensor::set_deadTime(const unsigned char& value)
{
    confirmValue(deadTime(), value);
}

void JIOVLDali2PresenceSensor::set_reportTime(const unsigned char& value)
{
    confirmValue(reportTime(), value);
}

void JIOVLDali2PresenceSensor::set_holdTime(const unsigned char& value)
{
    confirmValue(holdTime(), value);
}

void JIOVLDali2PresenceSensor::set_curPresence(const bool& value)
{
    confirmValue(curPresence(), value);
}

JIOVLDali2PresenceSensor::~JIOVLDali2PresenceSensor() = default;

} // namespace Vesk::Orvel::Rozodu
