/*
 * Adds a WACStatus unit to the freezing threat unit inherited from JIOVLWaterHeatExchanger.
 */
#pragma once

#include "packets/interfaces/live/climate/JIOVLWaterHeatExchanger.h"
#include "packets/units/live/OVLEnumFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLWaterAirCooler : public JIOVLWaterHeatExchanger
{
public:
    virtual OVLEnumFUnit<WACStatus::Enum, 1>* status() = 0;
    virtual ~JIOVLWaterAirCooler() = default;
};

} // namespace Vesk::Orvel::Rozodu

// An implementing class must name the base in Q_INTERFACES as well if qobject_cast is to find it.
Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLWaterAirCooler, "Rozodu::JIOVLWaterAirCooler")
