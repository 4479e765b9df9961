#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

// Nothing simulated measures power; the slot keeps both sides alike.
class JILbkPowerMeter
{
public:
    virtual int power() const = 0;
    virtual ~JILbkPowerMeter() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkPowerMeter, "Rozodu::JILbkPowerMeter")
