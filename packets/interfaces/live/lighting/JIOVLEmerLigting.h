/*
 * Exposes emergency lighting charge, mode and self test units as one aspect for qobject_cast.
 */
#pragma once

#include "packets/units/live/OVLEnumFUnit.h"
#include "packets/units/live/OVLFUnit.h"
#include "packets/units/live/OVLNValFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLEmerLigting
{
public:
    virtual OVLNValFUnit<unsigned short, 1>* chargeLevel() = 0;
    // Typed by EmergencyMode, a different enum from the ELMode of JIOVLDaliEL::emergencyMode(), so
    // the two units are not interchangeable.
    virtual OVLEnumFUnit<EmergencyMode::Enum, 1>* mode() = 0;
    virtual OVLFUnit<bool, 1>* functionAutoTestOn() = 0;
    virtual OVLFUnit<QTestInfo, 1>* lastFunctionTestInfo() = 0;
    virtual OVLFUnit<bool, 1>* durationAutoTestOn() = 0;
    virtual OVLFUnit<QTestInfo, 1>* lastDurationTestInfo() = 0;
    virtual ~JIOVLEmerLigting() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLEmerLigting, "Rozodu::JIOVLEmerLigting")
