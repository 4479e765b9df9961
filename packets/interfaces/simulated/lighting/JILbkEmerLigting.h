/*
 * Supplies a simulated emergency light's charge, mode and two test flags; the flags are separate
 * bools, so function and duration tests can read true together.
 */
#pragma once

#include "packets/enums/EmergencyMode.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkEmerLigting
{
public:
    virtual unsigned short chargeLevel() const = 0;
    virtual EmergencyMode::Enum mode() const = 0;
    virtual bool functionTest() const = 0;
    virtual bool durationTest() const = 0;
    virtual ~JILbkEmerLigting() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkEmerLigting, "Rozodu::JILbkEmerLigting")
