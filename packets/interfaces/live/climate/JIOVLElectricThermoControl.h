/*
 * Exposes the live units of an electric thermostat. The target temperature is an unsigned short,
 * so its raw value cannot be negative; operation mode, thermal mode, fan speed and run status are
 * enum units, and the failure, scheduled, remote and input voltage flags are separate bools.
 */
#pragma once

#include "packets/units/live/OVLEnumFUnit.h"
#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLElectricThermoControl
{
public:
    virtual OVLFUnit<unsigned short, 1>* targetTemperature() = 0;
    virtual OVLEnumFUnit<OperationMode::Enum, 1>* operationMode() = 0;
    virtual OVLEnumFUnit<ThermalMode::Enum, 1>* thermalMode() = 0;
    virtual OVLEnumFUnit<FanSpeed::Enum, 1>* fanSpeed() = 0;
    virtual OVLFUnit<bool, 1>* failure() = 0;
    virtual OVLEnumFUnit<RunStatus::Enum, 1>* status() = 0;
    virtual OVLFUnit<bool, 1>* scheduled() = 0;
    virtual OVLFUnit<bool, 1>* remote() = 0;
    virtual OVLFUnit<bool, 1>* noInputVoltage() = 0;
    virtual ~JIOVLElectricThermoControl() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLElectricThermoControl, "Rozodu::JIOVLElectricThermoControl")
