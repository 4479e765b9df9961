/*
 * Adds a cooler status to the freezing warning of JILbkWaterHeatExchanger; its enum differs from
 * the heater's, so one class cannot override both status() calls.
 */
#pragma once

#include "packets/interfaces/simulated/climate/JILbkWaterHeatExchanger.h"
#include "packets/enums/WACStatus.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkWaterAirCooler : public JILbkWaterHeatExchanger
{
public:
    virtual WACStatus::Enum status() const = 0;
    virtual ~JILbkWaterAirCooler() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkWaterAirCooler, "Rozodu::JILbkWaterAirCooler")
