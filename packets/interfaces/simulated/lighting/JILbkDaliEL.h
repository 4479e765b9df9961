/*
 * Supplies the emergency side of a simulated DALI light, which elInterface() in JILbkDaliLighting
 * can hand out.
 */
#pragma once

#include "packets/enums/ELEmergencyStatus.h"
#include "packets/enums/ELFailureStatus.h"
#include "packets/enums/ELHardwiredSettings.h"
#include "packets/enums/ELMode.h"

#include <QFlags>
#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkDaliEL
{
public:
    virtual unsigned char chargeLevelRaw() const = 0;
    virtual ELMode::Enum emergencyMode() const = 0;
    virtual unsigned char emergencyLevelRaw() const = 0;
    virtual unsigned char emergencyMinLevelRaw() const = 0;
    virtual unsigned char emergencyMaxLevelRaw() const = 0;
    // The two test intervals count in different units, days here and weeks below, so 7 in this one
    // equals 1 in the other.
    virtual unsigned char daysBetweenFunctionTest() const = 0;
    virtual unsigned char weeksBetweenDurationTest() const = 0;
    // Several flags can be set at once, so test one with testFlag() and not with ==, which fails
    // as soon as a second flag joins it.
    virtual QFlags<ELEmergencyStatus::Enum> emergencyStatus() const = 0;
    virtual QFlags<ELHardwiredSettings::Enum> hardwiredSettings() const = 0;
    virtual QFlags<ELFailureStatus::Enum> failureStatus() const = 0;
    virtual unsigned short durationTestResult() const = 0;
    virtual unsigned short ratedDuration() const = 0;
    virtual unsigned int untilNextFunctionTest() const = 0;
    virtual unsigned int untilNextDurationTest() const = 0;
    virtual ~JILbkDaliEL() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkDaliEL, "Rozodu::JILbkDaliEL")
