/*
 * Exposes power as a live int unit; the type is signed, so it can hold negative readings.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLPowerMeter
{
public:
    virtual OVLFUnit<int, 1>* power() = 0;
    virtual ~JIOVLPowerMeter() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLPowerMeter, "Rozodu::JIOVLPowerMeter")
