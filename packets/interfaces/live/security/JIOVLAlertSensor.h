/*
 * Reports a sensor's alarm as a single bool unit, with no cause or time attached.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLAlertSensor
{
public:
    virtual OVLFUnit<bool, 1>* triggeried() = 0;
    virtual ~JIOVLAlertSensor() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLAlertSensor, "Rozodu::JIOVLAlertSensor")
