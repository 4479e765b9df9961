/*
 * Gives read-only access to a power value through a Qt interface usable with qobject_cast.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkPowerMeter
{
public:
    virtual int power() const = 0;
    virtual ~JILbkPowerMeter() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkPowerMeter, "Rozodu::JILbkPowerMeter")
