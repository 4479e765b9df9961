/*
 * Supplies the settings and state of a simulated electric thermostat through read-only calls. Its
 * condition is spread over failure(), noInputVoltage() and status(), and no rule here ties them
 * together, so an implementer has to keep the answers consistent.
 */
#pragma once

#include "packets/enums/FanSpeed.h"
#include "packets/enums/OperationMode.h"
#include "packets/enums/RunStatus.h"
#include "packets/enums/ThermalMode.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkElectricThermoControl
{
public:
    virtual unsigned short targetTemperature() const = 0;
    virtual OperationMode::Enum operationMode() const = 0;
    virtual ThermalMode::Enum thermalMode() const = 0;
    virtual FanSpeed::Enum fanSpeed() const = 0;
    virtual bool failure() const = 0;
    virtual RunStatus::Enum status() const = 0;
    virtual bool scheduled() const = 0;
    virtual bool remote() const = 0;
    virtual bool noInputVoltage() const = 0;
    virtual ~JILbkElectricThermoControl() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkElectricThermoControl, "Rozodu::JILbkElectricThermoControl")
