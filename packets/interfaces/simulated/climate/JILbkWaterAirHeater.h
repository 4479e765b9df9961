/*
 * Adds a heater status to JILbkWaterHeatExchanger, through which a caller can read
 * freezingThreat() without knowing whether it holds a heater or a cooler.
 */
#pragma once

#include "packets/interfaces/simulated/climate/JILbkWaterHeatExchanger.h"
#include "packets/enums/WAHStatus.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkWaterAirHeater : public JILbkWaterHeatExchanger
{
public:
    virtual WAHStatus::Enum status() const = 0;
    virtual ~JILbkWaterAirHeater() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkWaterAirHeater, "Rozodu::JILbkWaterAirHeater")
