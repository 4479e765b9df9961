/*
 * Spreads rotation over five bool units, with separate turning and turned flags for minus and
 * plus, and a signed angle; nothing in the types stops contradictory flags from being set
 * together.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLRotationEngineOld
{
public:
    virtual OVLFUnit<bool, 1>* isRotatingMinus() = 0;
    virtual OVLFUnit<bool, 1>* isRotatedMinus() = 0;
    virtual OVLFUnit<bool, 1>* isRotatingPlus() = 0;
    virtual OVLFUnit<bool, 1>* isRotatedPlus() = 0;
    virtual OVLFUnit<bool, 1>* isRotationStopped() = 0;
    virtual OVLFUnit<int, 1>* rotationAngle() = 0;
    virtual ~JIOVLRotationEngineOld() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLRotationEngineOld, "Rozodu::JIOVLRotationEngineOld")
