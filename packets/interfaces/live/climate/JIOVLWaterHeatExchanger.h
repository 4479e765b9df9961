/*
 * Holds the bool freezing threat unit that the water cooler and water heater interfaces share as
 * their common base.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLWaterHeatExchanger
{
public:
    virtual OVLFUnit<bool, 1>* freezingThreat() = 0;
    virtual ~JIOVLWaterHeatExchanger() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLWaterHeatExchanger, "Rozodu::JIOVLWaterHeatExchanger")
