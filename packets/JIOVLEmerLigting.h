/*
 * Groups the live units of an emergency light: charge level, mode, and an automatic-run flag and
 * last result for both the function and the duration test. Callers get pointers to the units, not
 * copied values.
 */
#pragma once

#include "packets/OVLEnumFUnit.h"
#include "packets/OVLFUnit.h"
#include "packets/OVLNValFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLEmerLigting
{
public:
    virtual OVLNValFUnit<unsigned short, 1>* chargeLevel() = 0;
    virtual OVLEnumFUnit<EmergencyMode::Enum, 1>* mode() = 0;
    virtual OVLFUnit<bool, 1>* functionAutoTestOn() = 0;
    virtual OVLFUnit<QTestInfo, 1>* lastFunctionTestInfo() = 0;
    virtual OVLFUnit<bool, 1>* durationAutoTestOn() = 0;
    virtual OVLFUnit<QTestInfo, 1>* lastDurationTestInfo() = 0;
    virtual ~JIOVLEmerLigting() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLEmerLigting, "Rozodu::JIOVLEmerLigting")
