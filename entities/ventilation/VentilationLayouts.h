#pragma once

#include "model/ZirEnums.h"
#include "packets/classid/ClassId.h"

namespace Vesk::Orvel::Logic::Entities {

// Where each device of the air path keeps its functions on the wire: the class id of each
// function in items, for each record type the kind is built for. The family speaks items only,
// in every mode, so no row has a legacy index. The live devices and their demo twins both read
// these rows; a record of a type the row does not name gets Unknown for every function, so that
// a class built for such a record reads and answers nothing (never class 0, where readers would
// replace one another).
namespace VentilationLayout {

using ClassId = Rozodu::ClassId::Enum;
using C = Rozodu::ClassId;
using Type = Zir::EngineryType::Enum;
using T = Zir::EngineryType;

// A device built for one record type.
struct One
{
    Type type;

    constexpr ClassId of(Type record, ClassId cls) const { return record == type ? cls : C::Unknown; }
};

// A device that comes in two kinds, one record type each: the first (inflow, heater, duct) is
// kind 0, the second (outflow, cooler, immersion) kind 1.
struct Two
{
    Type first;
    Type second;

    // The kind of a record type; -1 for a type of neither kind.
    constexpr int kindOf(Type record) const
    {
        if (record == first)
            return 0;
        return record == second ? 1 : -1;
    }
};

// A function of a two-kind device: its class id in each kind.
struct Function
{
    ClassId first;
    ClassId second;

    // Unknown for a kind of -1.
    constexpr ClassId of(int kind) const
    {
        if (kind == 0)
            return first;
        return kind == 1 ? second : C::Unknown;
    }
};

// The air pipes have no functions; their kind is only shown.
struct AirPipe
{
    static constexpr Two kinds{T::InflowAirPipe, T::OutflowAirPipe};
};

struct VentilationUnit
{
    static constexpr One kind{T::VentilationUnit};
    static constexpr ClassId on = C::VentilationUnit_On;
    static constexpr ClassId targetTemperature = C::VentilationUnit_TargetTemperature;
    static constexpr ClassId operationMode = C::VentilationUnit_OperationMode;
    static constexpr ClassId thermalMode = C::VentilationUnit_ThermalMode;
    static constexpr ClassId fanSpeed = C::VentilationUnit_FanSpeed;
    static constexpr ClassId failure = C::VentilationUnit_Failure;
    static constexpr ClassId status = C::VentilationUnit_Status;
    static constexpr ClassId scheduled = C::VentilationUnit_Scheduled;
    static constexpr ClassId remote = C::VentilationUnit_Remote;
    static constexpr ClassId noInputVoltage = C::VentilationUnit_NoInputVoltage;
};

struct ElectricAirHeater
{
    static constexpr One kind{T::ElectricAirHeater};
    static constexpr ClassId on = C::ElectricAirHeater_On;
    static constexpr ClassId powerLevel = C::ElectricAirHeater_PowerLevel;
    static constexpr ClassId overheat = C::ElectricAirHeater_Overheat;
};

struct WaterAirHeater
{
    static constexpr One kind{T::WaterAirHeater};
    static constexpr ClassId status = C::WaterAirHeater_Status;
    static constexpr ClassId freezingThreat = C::WaterAirHeater_FreezingThreat;
};

struct WaterAirCooler
{
    static constexpr One kind{T::WaterAirCooler};
    static constexpr ClassId status = C::WaterAirCooler_Status;
    static constexpr ClassId freezingThreat = C::WaterAirCooler_FreezingThreat;
};

struct DuctFan
{
    static constexpr Two kinds{T::InflowDuctFan, T::OutflowDuctFan};
    static constexpr Function on{C::InflowDuctFan_On, C::OutflowDuctFan_On};
    static constexpr Function chart{C::InflowDuctFan_Chart, C::OutflowDuctFan_Chart};
    static constexpr Function runningTime{C::InflowDuctFan_RunningTime, C::OutflowDuctFan_RunningTime};
    static constexpr Function converterFrequency{C::InflowDuctFan_ConverterFrequency,
                                                 C::OutflowDuctFan_ConverterFrequency};
    static constexpr Function converterAmperage{C::InflowDuctFan_ConverterAmperage,
                                                C::OutflowDuctFan_ConverterAmperage};
    static constexpr Function velocityLevel{C::InflowDuctFan_VelocityLevel, C::OutflowDuctFan_VelocityLevel};
    static constexpr Function overheat{C::InflowDuctFan_Overheat, C::OutflowDuctFan_Overheat};
    static constexpr Function noPressureDrop{C::InflowDuctFan_NoPressureDrop, C::OutflowDuctFan_NoPressureDrop};
};

struct AirValve
{
    static constexpr Two kinds{T::InflowAirValve, T::OutflowAirValve};
    static constexpr Function motion{C::InflowAirValve_Motion, C::OutflowAirValve_Motion};
    static constexpr Function positionLevel{C::InflowAirValve_PositionLevel, C::OutflowAirValve_PositionLevel};
    static constexpr Function chart{C::InflowAirValve_Chart, C::OutflowAirValve_Chart};
};

struct AirFilter
{
    static constexpr Two kinds{T::InflowAirFilter, T::OutflowAirFilter};
    static constexpr Function dirty{C::InflowAirFilter_Dirty, C::OutflowAirFilter_Dirty};
};

struct WaterValve
{
    static constexpr Two kinds{T::HeaterWaterValve, T::CoolerWaterValve};
    static constexpr Function positionLevel{C::HeaterWaterValve_PositionLevel, C::CoolerWaterValve_PositionLevel};
    static constexpr Function chart{C::HeaterWaterValve_Chart, C::CoolerWaterValve_Chart};
};

struct WaterPump
{
    static constexpr Two kinds{T::HeaterWaterPump, T::CoolerWaterPump};
    static constexpr Function on{C::HeaterWaterPump_On, C::CoolerWaterPump_On};
    static constexpr Function chart{C::HeaterWaterPump_Chart, C::CoolerWaterPump_Chart};
    static constexpr Function runningTime{C::HeaterWaterPump_RunningTime, C::CoolerWaterPump_RunningTime};
    static constexpr Function overheat{C::HeaterWaterPump_Overheat, C::CoolerWaterPump_Overheat};
};

// The measuring sensors: the reading, its chart and the failure of the sensor.
struct ThermoSensor
{
    static constexpr Two kinds{T::DuctTemperatureSensor, T::ImmersionTemperatureSensor};
    static constexpr Function temperature{C::DuctTemperatureSensor_Temperature,
                                          C::ImmersionTemperatureSensor_Temperature};
    static constexpr Function chart{C::DuctTemperatureSensor_Chart, C::ImmersionTemperatureSensor_Chart};
    static constexpr Function failure{C::DuctTemperatureSensor_Failure, C::ImmersionTemperatureSensor_Failure};
};

struct DuctHumiditySensor
{
    static constexpr One kind{T::DuctHumiditySensor};
    static constexpr ClassId humidity = C::DuctHumiditySensor_Humidity;
    static constexpr ClassId chart = C::DuctHumiditySensor_Chart;
    static constexpr ClassId failure = C::DuctHumiditySensor_Failure;
};

struct AirPressureSensor
{
    static constexpr One kind{T::AirDifferentialPressureSensor};
    static constexpr ClassId pressureDrop = C::AirDifferentialPressureSensor_PressureDrop;
    static constexpr ClassId chart = C::AirDifferentialPressureSensor_Chart;
    static constexpr ClassId failure = C::AirDifferentialPressureSensor_Failure;
};

struct DuctHumidifier
{
    static constexpr One kind{T::DuctHumidifier};
    static constexpr ClassId on = C::DuctHumidifier_On;
};

struct CapillaryThermostat
{
    static constexpr One kind{T::CapillaryThermostat};
    static constexpr ClassId triggered = C::CapillaryThermostat_Triggered;
};

// The recuperators: one class for four record types, each with a freezing threat of its own;
// the rotor and the coolant kinds also run and recover heat, the bypass kind sends air round.
struct Recuperator
{
    static constexpr ClassId freezingThreat(Type record)
    {
        switch (record) {
        case T::PlateRecuperator: return C::PlateRecuperator_FreezingThreat;
        case T::RotorRecuperator: return C::RotorRecuperator_FreezingThreat;
        case T::CoolantRecuperator: return C::CoolantRecuperator_FreezingThreat;
        case T::BypassRecuperator: return C::BypassRecuperator_FreezingThreat;
        default: return C::Unknown;
        }
    }
};

struct ActiveRecuperator
{
    ClassId on;
    ClassId recuperationLevel;
};

struct RotorRecuperator
{
    static constexpr ActiveRecuperator part{C::RotorRecuperator_On, C::RotorRecuperator_RecuperationLevel};
};

struct CoolantRecuperator
{
    static constexpr ActiveRecuperator part{C::CoolantRecuperator_On, C::CoolantRecuperator_RecuperationLevel};
};

struct BypassRecuperator
{
    static constexpr ClassId bypassLevel = C::BypassRecuperator_BypassLevel;
};

} // namespace VentilationLayout

} // namespace Vesk::Orvel::Logic::Entities
