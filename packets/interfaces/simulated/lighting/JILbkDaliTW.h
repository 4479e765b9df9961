/*
 * Gives a temperature with its warmest and coolest bounds; the names do not say which bound is the
 * larger number, so learn the unit before clamping.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkDaliTW
{
public:
    virtual unsigned short temperature() const = 0;
    virtual unsigned short warmest() const = 0;
    virtual unsigned short coolest() const = 0;
    virtual ~JILbkDaliTW() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkDaliTW, "Rozodu::JILbkDaliTW")
