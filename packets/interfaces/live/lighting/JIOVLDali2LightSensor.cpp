/*
 * Sends sensor values to confirmValue together with the unit they belong to, found through the
 * accessor of the same name. Since that accessor is pure in this class, a setter must not run
 * during the class's own construction or destruction.
 */
#include "packets/interfaces/live/lighting/JIOVLDali2LightSensor.h"

#include "packets/holders/ConfirmValue.h"

namespace Vesk::Orvel::Rozodu {

// An empty flag set is passed on like any other.
void JIOVLDali2LightSensor::set_eventFilterLS(const QFlags<LSEventFilter::Enum>& value)
{
    confirmValue(eventFilterLS(), value);
}

void JIOVLDali2LightSensor::set_deadTime(const unsigned char& value)
{
    confirmValue(deadTime(), value);
}

void JIOVLDali2LightSensor::set_reportTime(const unsigned char& value)
{
    confirmValue(reportTime(), value);
}

void JIOVLDali2LightSensor::set_hysteresis(const unsigned char& value)
{
    confirmValue(hysteresis(), value);
}

void JIOVLDali2LightSensor::set_hysteresisMin(const unsigned char& value)
{
    confirmValue(hysteresisMin(), value);
}

void JIOVLDali2LightSensor::set_curLuminosity(const unsigned short& value)
{
    confirmValue(curLuminosity(), value);
}

JIOVLDali2LightSensor::~JIOVLDali2LightSensor() = default;

} // namespace Vesk::Orvel::Rozodu
