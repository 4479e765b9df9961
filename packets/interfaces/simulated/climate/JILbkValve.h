/*
 * Gives a simulated valve's position as an unsigned two-byte level that cannot be negative.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkValve
{
public:
    virtual unsigned short positionLevel() const = 0;
    virtual ~JILbkValve() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkValve, "Rozodu::JILbkValve")
