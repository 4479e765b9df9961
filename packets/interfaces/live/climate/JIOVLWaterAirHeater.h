/*
 * Adds a WAHStatus unit to the inherited freezing threat unit; the cooler interface differs in its
 * status enum.
 */
#pragma once

#include "packets/interfaces/live/climate/JIOVLWaterHeatExchanger.h"
#include "packets/units/live/OVLEnumFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

// The inheritance is not virtual, so a class deriving from both heater and cooler would hold two
// bases.
class JIOVLWaterAirHeater : public JIOVLWaterHeatExchanger
{
public:
    virtual OVLEnumFUnit<WAHStatus::Enum, 1>* status() = 0;
    virtual ~JIOVLWaterAirHeater() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLWaterAirHeater, "Rozodu::JIOVLWaterAirHeater")
