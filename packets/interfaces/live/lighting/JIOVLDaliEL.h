/*
 * Exposes the emergency lighting values of a device as live units. It has accessors only, so new
 * values reach the units by other means than setters on this interface.
 * JIOVLDaliLighting::elInterface() is typed to return it, and gives null unless overridden.
 */
#pragma once

#include "packets/units/live/OVLEnumFUnit.h"
#include "packets/units/live/OVLFUnit.h"
#include "packets/units/live/OVLFlagsFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLDaliEL
{
public:
    virtual OVLFUnit<unsigned char, 0>* chargeLevelRaw() = 0;
    virtual OVLEnumFUnit<ELMode::Enum, 0>* emergencyMode() = 0;
    virtual OVLFUnit<unsigned char, 0>* emergencyLevelRaw() = 0;
    virtual OVLFUnit<unsigned char, 0>* emergencyMinLevelRaw() = 0;
    virtual OVLFUnit<unsigned char, 0>* emergencyMaxLevelRaw() = 0;
    // Counted in days, up to 255, while the duration test interval is counted in weeks.
    virtual OVLFUnit<unsigned char, 0>* daysBetweenFunctionTest() = 0;
    virtual OVLFUnit<unsigned char, 0>* weeksBetweenDurationTest() = 0;
    // A flag set, so several bits can be on at once, unlike the single value of emergencyMode().
    virtual OVLFlagsFUnit<ELEmergencyStatus::Enum, 0>* emergencyStatus() = 0;
    virtual OVLFlagsFUnit<ELHardwiredSettings::Enum, 0>* hardwiredSettings() = 0;
    virtual OVLFlagsFUnit<ELFailureStatus::Enum, 0>* failureStatus() = 0;
    virtual OVLFUnit<unsigned short, 0>* durationTestResult() = 0;
    virtual OVLFUnit<unsigned short, 0>* ratedDuration() = 0;
    virtual OVLFUnit<unsigned int, 0>* untilNextFunctionTest() = 0;
    virtual OVLFUnit<unsigned int, 0>* untilNextDurationTest() = 0;
    virtual ~JIOVLDaliEL() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLDaliEL, "Rozodu::JIOVLDaliEL")
