/*
 * Exposes two live units of a heater: an unsigned short power level and a separate bool for
 * overheating.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLElectricHeater
{
public:
    virtual OVLFUnit<unsigned short, 1>* powerLevel() = 0;
    virtual OVLFUnit<bool, 1>* overheat() = 0;
    virtual ~JIOVLElectricHeater() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLElectricHeater, "Rozodu::JIOVLElectricHeater")
