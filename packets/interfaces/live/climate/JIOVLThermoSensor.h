/*
 * Exposes temperature as a live unsigned short unit, so a raw reading is a whole number and cannot
 * be negative.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLThermoSensor
{
public:
    virtual OVLFUnit<unsigned short, 1>* temperature() = 0;
    virtual ~JIOVLThermoSensor() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLThermoSensor, "Rozodu::JIOVLThermoSensor")
