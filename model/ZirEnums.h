// Extracted once from the archive format tables, as archives carry them; edit by hand; checked by tests/model/zirrecords.
#pragma once

#include <QFlags>
#include <QObject>

#include "app/json/JsonEnumFallback.h"

namespace Vesk::Orvel::Zir {

// Kinds and types of the project archive records.

class EntityType
{
    Q_GADGET
public:
    // A fixed int so that -1, the value of an undefined key, is a valid value.
    enum Enum : int {
        Server = 1,
        Manager = 2,
        Provider = 4,
        Enginery = 8,
        Duvovodaz = 16,
        Model = 32,
        Location = 64,
        User = 128,
        CustomType = 256,
        CustomValue = 512,
        Vertex = 2048,
        Index = 4096,
        History = 8192,
        AlarmsMap = 16384,
    };
    Q_ENUM(Enum)
    Q_DECLARE_FLAGS(Flags, Enum)
};

class ServerType
{
    Q_GADGET
public:
    // A fixed int so that -1, the value of an undefined key, is a valid value.
    enum Enum : int {
        Sopra = 0,
        Ferro = 1,
        Unknown = -1,
    };
    Q_ENUM(Enum)
};

class ManagerType
{
    Q_GADGET
public:
    // A fixed int so that -1, the value of an undefined key, is a valid value.
    enum Enum : int {
        Teletask = 0,
        Eib = 1,
        Hdl = 2,
        Tis = 3,
        Rubezh08 = 4,
        CoolMasterNet = 5,
        Zway = 6,
        Dali = 7,
        Vintra = 8,
        KestraDali = 9,
        Mercury = 10,
        Ubro = 11,
        Ews = 12,
        Knx = 13,
        Bolid = 14,
        Airbit = 15,
        Animeo = 16,
        Script = 17,
        Modbus = 18,
        KestraRelay = 19,
        KestraDO = 20,
        KestraDI = 21,
        KestraAO = 22,
        KestraAI = 23,
        Unknown = -1,
    };
    Q_ENUM(Enum)
};

class ProviderType
{
    Q_GADGET
public:
    // A fixed int so that -1, the value of an undefined key, is a valid value.
    enum Enum : int {
        TeletaskDimmer = 0,
        TeletaskRelay = 1,
        TeletaskTemperatureSensor = 2,
        TeletaskThermoregulator = 3,
        TeletaskFlag = 4,
        TeletaskCondition = 5,
        TeletaskLocalMood = 6,
        TeletaskTimedMood = 7,
        TeletaskGeneralMood = 8,
        TeletaskProcessFunction = 9,
        TeletaskMotor = 10,
        EibDimmer = 11,
        EibRelay = 12,
        EibMotor = 13,
        EibTemperatureSensor = 14,
        EibThermoregulatorTarget = 15,
        EibThermoregulatorAbb = 16,
        EibThermoregulatorIntesis = 17,
        EibThermoregulatorGira = 18,
        EibThermoregulatorHdl = 19,
        EibThermoregulatorHdlMirac = 20,
        HdlSingleChannel = 21,
        HdlUniversalSwitch = 22,
        HdlCurtainSwitch = 23,
        HdlTemperature = 24,
        HdlPanel = 25,
        HdlScene = 26,
        HdlSequence = 27,
        HdlSensor8InOne315 = 28,
        HdlSensor8InOne314 = 29,
        HdlSensor12InOne = 30,
        HdlSensorsInOne = 31,
        TisSingleChannel = 32,
        TisUniversalSwitch = 33,
        TisCurtainSwitch = 34,
        TisScene = 35,
        TisSequence = 36,
        Rubezh08AlarmLoop = 37,
        Rubezh08FireLoop = 38,
        Rubezh08ExecutableDevice = 39,
        CoolMasterNetThermosensor = 40,
        CoolMasterNetIndoorUnit = 41,
        ZwaySwitchBinary = 42,
        ZwaySwitchMultilevel = 43,
        ZwaySwitchColor = 44,
        ZwaySensorBinary = 45,
        ZwaySensorTemperature = 46,
        ZwaySensorLuminance = 47,
        ZwaySensorAlarm = 48,
        DaliDimmer = 49,
        DaliRelay = 50,
        DaliTunableWhite = 51,
        DaliLightSensor = 52,
        DaliPresenceSensor = 53,
        DaliPushButton = 54,
        DaliRgbwaf = 55,
        DaliEmergency = 56,
        DaliMotor = 57,
        DaliInput = 58,
        DaliFeedback = 59,
        VintraDimmer = 60,
        VintraRelay = 61,
        VintraCombiLight = 62,
        VintraCombiPresence = 63,
        VintraTunableWhite = 64,
        KestraDaliDimmer = 65,
        KestraDaliRelay = 66,
        KestraDaliCombiLight = 67,
        KestraDaliCombiPresence = 68,
        KestraDaliTunableWhite = 69,
        KestraDaliLightSensor = 70,
        KestraDaliPresenceSensor = 71,
        MercuryElectricMeter = 72,
        UbroDimmer = 73,
        UbroGroup = 74,
        EwsRoom = 75,
        EwsEquipment = 76,
        KnxDimmer = 77,
        KnxRelay = 78,
        KnxMotor = 79,
        KnxTemperatureSensor = 80,
        BolidRelay = 81,
        BolidFireSensor = 82,
        BolidIntruderSensor = 83,
        AirbitOrionDimmer = 84,
        AirbitUbroDimmer = 85,
        AnimeoRemote = 86,
        ScriptExternal = 87,
        ModbusGeneric = 88,
        KestraRelaySingle = 89,
        KestraRelayGroup = 90,
        KestraDOChannel = 91,
        KestraDIChannel = 92,
        KestraAOChannel = 93,
        KestraAIChannel = 94,
        Unknown = -1,
    };
    Q_ENUM(Enum)
};

class EngineryType
{
    Q_GADGET
public:
    // A fixed int so that -1, the value of an undefined key, is a valid value.
    enum Enum : int {
        SwitchingLight = 0,
        DimmingLight = 1,
        TunableWhiteLight = 2,
        RgbLight = 3,
        RgbwLight = 4,
        DynamicLight = 5,
        LightSensor = 6,
        PresenceSensor = 7,
        LightingArea = 8,
        EmergencyUnit = 9,
        Door = 10,
        Turnstile = 11,
        AudioRenderer = 12,
        VideoRenderer = 13,
        Pool = 14,
        ColdWaterMeter = 15,
        HotWaterMeter = 16,
        WasteWaterMeter = 17,
        TemperatureSensor = 18,
        Thermoregulator = 19,
        Fan = 20,
        HeatedFloor = 21,
        Stove = 22,
        Panel = 23,
        Camera = 24,
        DoorPhone = 25,
        Scenario = 26,
        PushSensor = 27,
        FireSensor = 28,
        IntruderSensor = 29,
        LeakageSensor = 30,
        MotionSensor = 31,
        Shutter = 32,
        Curtain = 33,
        Blind = 34,
        Screen = 35,
        MeetingRoom = 36,
        Workplace = 37,
        VentilationUnit = 38,
        ElectricAirHeater = 39,
        WaterAirHeater = 40,
        WaterAirCooler = 41,
        PlateRecuperator = 42,
        RotorRecuperator = 43,
        CoolantRecuperator = 44,
        BypassRecuperator = 45,
        InflowDuctFan = 46,
        OutflowDuctFan = 47,
        InflowAirFilter = 48,
        OutflowAirFilter = 49,
        InflowAirValve = 50,
        OutflowAirValve = 51,
        HeaterWaterValve = 52,
        CoolerWaterValve = 53,
        HeaterWaterPump = 54,
        CoolerWaterPump = 55,
        DuctTemperatureSensor = 56,
        ImmersionTemperatureSensor = 57,
        DuctHumidifier = 58,
        DuctHumiditySensor = 59,
        AirDifferentialPressureSensor = 60,
        CapillaryThermostat = 61,
        InflowAirPipe = 62,
        OutflowAirPipe = 63,
        Dashboard = 64,
        Portal = 65,
        Button = 66,
        Selector = 67,
        Indicator = 68,
        Regulator = 69,
        Editor = 70,
        Unknown = -1,
    };
    Q_ENUM(Enum)
};

class DuvovodazType
{
    Q_GADGET
public:
    // A fixed int so that -1, the value of an undefined key, is a valid value.
    enum Enum : int {
        Lighting = 0,
        Access = 1,
        Multiroom = 2,
        Water = 3,
        Climate = 4,
        Handling = 5,
        Alarm = 6,
        Mechanics = 7,
        Coworking = 8,
        Air = 9,
        Shading = 10,
        Generics = 11,
        Heating = 12,
        Cooling = 13,
        Electricity = 14,
        Gas = 15,
        Unknown = 16,
    };
    Q_ENUM(Enum)
};

class RecipeType
{
    Q_GADGET
public:
    // A fixed int so that -1, the value of an undefined key, is a valid value.
    enum Enum : int {
        Simple = 0,
        Rgb = 1,
        Rgbw = 2,
        Bridge = 3,
        Trigger = 4,
        Piecemeal = 5,
        Double = 6,
        Measurable = 7,
        Manageable = 8,
    };
    Q_ENUM(Enum)
};

class IngredientType
{
    Q_GADGET
public:
    // A fixed int so that -1, the value of an undefined key, is a valid value.
    enum Enum : int {
        Solid = 0,
        Red = 1,
        Green = 2,
        Blue = 3,
        White = 4,
        Cool = 5,
        Warm = 6,
        Master = 7,
        Slave = 8,
        IsTriggered = 9,
        IsGuarded = 10,
        Closeness = 11,
        Angle = 12,
        Switch = 13,
        Sensor = 14,
        Actuation = 15,
        Luminosity = 16,
        Presence = 17,
        Button = 18,
        On = 19,
        TargetTemperature = 20,
        Preset = 21,
        Mode = 22,
        FanSpeedMode = 23,
        LouverMode = 24,
    };
    Q_ENUM(Enum)
};

class FirmwareType
{
    Q_GADGET
public:
    // A fixed int so that -1, the value of an undefined key, is a valid value.
    enum Enum : int {
        Commercial = 0,
        Demo = 1,
    };
    Q_ENUM(Enum)
};

} // namespace Vesk::Orvel::Zir

Q_DECLARE_OPERATORS_FOR_FLAGS(Vesk::Orvel::Zir::EntityType::Flags)

namespace Vesk::Orvel {

// Non-string values read as the enumerations' Unknown, which is not 0 for these two.
template<>
struct JsonEnumFallback<Zir::EngineryType::Enum>
{
    static constexpr int value = Zir::EngineryType::Unknown;
};

template<>
struct JsonEnumFallback<Zir::DuvovodazType::Enum>
{
    static constexpr int value = Zir::DuvovodazType::Unknown;
};

} // namespace Vesk::Orvel
