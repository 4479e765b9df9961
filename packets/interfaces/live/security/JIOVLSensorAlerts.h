/*
 * Reports a sensor's failure as a bool unit, separate from the alarm that JIOVLAlertSensor
 * carries.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLSensorAlerts
{
public:
    virtual OVLFUnit<bool, 1>* failure() = 0;
    virtual ~JIOVLSensorAlerts() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLSensorAlerts, "Rozodu::JIOVLSensorAlerts")
