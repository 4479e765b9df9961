/*
 * Holds the freezing warning that the simulated water cooler and water heater share as their base.
 */
#pragma once

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkWaterHeatExchanger
{
public:
    virtual bool freezingThreat() const = 0;
    virtual ~JILbkWaterHeatExchanger() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkWaterHeatExchanger, "Rozodu::JILbkWaterHeatExchanger")
