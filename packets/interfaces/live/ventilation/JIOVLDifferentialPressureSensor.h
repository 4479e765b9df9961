/*
 * Carries a pressure drop as a signed two-byte value from -32768 to 32767, so a reversed
 * difference can keep its sign.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLDifferentialPressureSensor
{
public:
    virtual OVLFUnit<short, 1>* pressureDrop() = 0;
    virtual ~JIOVLDifferentialPressureSensor() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLDifferentialPressureSensor, "Rozodu::JIOVLDifferentialPressureSensor")
