/*
 * Supplies a simulated thermostat's target and its four setting enums as plain const answers;
 * mode() returns an enum here, so one class cannot also override the QString mode() of
 * JILbkGenericSelector.
 */
#pragma once

#include "model/ClimateEnums.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkClimaticThermoControl
{
public:
    virtual unsigned short targetTemp() const = 0;
    virtual Zir::Preset::Enum preset() const = 0;
    virtual Zir::Mode::Enum mode() const = 0;
    virtual Zir::FanSpeedMode::Enum fsMode() const = 0;
    virtual Zir::LouverMode::Enum lvMode() const = 0;
    virtual ~JILbkClimaticThermoControl() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkClimaticThermoControl, "Rozodu::JILbkClimaticThermoControl")
