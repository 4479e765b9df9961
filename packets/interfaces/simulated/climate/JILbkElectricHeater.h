/*
 * Gives a simulated heater's two-byte power level and, separately, its overheat flag, since the
 * level alone does not reveal overheating.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkElectricHeater
{
public:
    virtual unsigned short powerLevel() const = 0;
    virtual bool overheat() const = 0;
    virtual ~JILbkElectricHeater() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkElectricHeater, "Rozodu::JILbkElectricHeater")
