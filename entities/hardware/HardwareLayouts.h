#pragma once

#include "model/ZirEnums.h"
#include "packets/classid/ClassId.h"

#include <array>

// The hardware tiers' one wire layout: the class id of every function, per provider kind, that the
// live providers and their twins both read.
namespace Vesk::Orvel::Logic::Entities::HardwareLayout {

using ClassId = Rozodu::ClassId::Enum;
using C = Rozodu::ClassId;

// A DALI bus manager: the family its topics and class ids hang from, and its one bus function.
struct DaliManager
{
    ClassId family;
    ClassId bus;
};

inline constexpr DaliManager daliManager{C::Dali, C::Dali_Bus};
inline constexpr DaliManager vintraManager{C::Vintra, C::Vintra_Bus};
inline constexpr DaliManager kestraDaliManager{C::KestraDali, C::KestraDali_Bus};

// The topic tail a DALI manager's bus state arrives under.
inline constexpr const char* daliBusTail = "Bus";

// A kind with one family: the root of its functions' class ids and its level in the topics.
template<ClassId f>
struct Family
{
    static constexpr ClassId family = f;
};

// A class that serves two record types, each with a family of its own; another type has none
// (0), which never subscribes.
template<auto firstType, ClassId firstFamily, auto secondType, ClassId secondFamily>
struct TwoFamilies
{
    static constexpr ClassId familyOf(decltype(firstType) type)
    {
        return type == firstType ? firstFamily : type == secondType ? secondFamily : C::Unknown;
    }
};

using M = Zir::ManagerType;
using P = Zir::ProviderType;

// The managers without functions: the family their providers write at the manager's place in
// their topics. One class serves the KNX and the relay-controller managers.
using MqttManager = TwoFamilies<M::Knx, C::Knx, M::KestraRelay, C::KestraRelay>;
using AnimeoManager = Family<C::Animeo>;
using UbroManager = Family<C::Ubro>;
using ModbusManager = Family<C::Modbus>;

// The KNX providers carry group addresses only: no function of theirs is on the wire.
using KnxDimmerRelay = TwoFamilies<P::KnxDimmer, C::KnxDimmer, P::KnxRelay, C::KnxRelay>;
using KnxMotor = Family<C::KnxMotor>;
using KnxTemperatureSensor = Family<C::KnxTemperatureSensor>;

// The street-light dimmer reports ten read-only values; its readers are registered and removed
// in this order. Its brightness level (UbroDimmer_BrightnessLevel) is not one of them.
struct UbroDimmer
{
    static constexpr ClassId family = C::UbroDimmer;
    static constexpr ClassId time = C::UbroDimmer_Time;
    static constexpr ClassId operTime = C::UbroDimmer_OperTime;
    static constexpr ClassId latitude = C::UbroDimmer_Latitude;
    static constexpr ClassId longitude = C::UbroDimmer_Longitude;
    static constexpr ClassId altitude = C::UbroDimmer_Altitude;
    static constexpr ClassId tilt = C::UbroDimmer_Tilt;
    static constexpr ClassId illumination = C::UbroDimmer_Illumination;
    static constexpr ClassId temp = C::UbroDimmer_Temp;
    static constexpr ClassId tempMin = C::UbroDimmer_TempMin;
    static constexpr ClassId tempMax = C::UbroDimmer_TempMax;
    static constexpr std::array<ClassId, 10> channels{time, operTime, latitude, longitude, altitude,
                                                       tilt, illumination, temp, tempMin, tempMax};
};

// The attribute-only providers: a family for their topics, nothing on the wire.
using AnimeoRemote = Family<C::AnimeoRemote>;
using ModbusGeneric = Family<C::ModbusGeneric>;
using KestraIOChannel = TwoFamilies<P::KestraRelaySingle, C::KestraRelaySingle, P::KestraRelayGroup, C::KestraRelayGroup>;

// DALI control gear: a channel's class id is the device's class id plus the number its function
// keeps in both families. The relays carry every channel, like the dimmers.
namespace DaliGearFunction {
enum : int {
    Types = 12,
    Discovery = 13,
    CurrentLevelRaw = 14,
    PhysicalMinLevelRaw = 16,
    MinLevelRaw = 18,
    MaxLevelRaw = 20,
    PowerOnLevelRaw = 22,
    SystemFailureLevelRaw = 24,
    SceneLevelsRaw = 26,
    Groups = 28,
    FadeTime = 29,
    FadeRate = 30,
    DimmingCurve = 31,
    Gtin = 41,
    Serial = 42,
    GtinOem = 43,
    SerialOem = 44,
    FirmwareVersion = 45,
    HardwareVersion = 46,
    Binding = 81,
    BindingDevice = 82,
    BindingGroup = 83,
};
} // namespace DaliGearFunction

// The device-type part a gear owns besides its own channels.
enum class DaliExtension { None, Emergency, TunableWhite, Rgbwaf };

struct DaliGear
{
    P::Enum type;
    ClassId device;
    DaliExtension extension;

    constexpr ClassId of(int function) const { return ClassId(int(device) + function); }
};

inline constexpr std::array<DaliGear, 8> daliGears{{
    {P::DaliDimmer, C::DaliDimmer, DaliExtension::None},
    {P::DaliRelay, C::DaliRelay, DaliExtension::None},
    {P::DaliTunableWhite, C::DaliTunableWhite, DaliExtension::TunableWhite},
    {P::DaliRgbwaf, C::DaliRgbwaf, DaliExtension::Rgbwaf},
    {P::DaliEmergency, C::DaliEmergency, DaliExtension::Emergency},
    {P::KestraDaliDimmer, C::KestraDaliDimmer, DaliExtension::None},
    {P::KestraDaliRelay, C::KestraDaliRelay, DaliExtension::None},
    {P::KestraDaliTunableWhite, C::KestraDaliTunableWhite, DaliExtension::TunableWhite},
}};

// The row of a provider type; null for a type that is no control gear.
constexpr const DaliGear* daliGear(int type)
{
    for (const DaliGear& gear : daliGears)
        if (int(gear.type) == type)
            return &gear;
    return nullptr;
}

// The order a first reference registers a gear's readers in: the identity texts, the thirteen
// lighting channels, the extension's, the binding channels. A last release removes them in the
// same order. The gateway family's gear has its version text before the lighting channels.
inline constexpr std::array<int, 6> daliGearIdentityListen{
    DaliGearFunction::Gtin, DaliGearFunction::GtinOem, DaliGearFunction::Serial, DaliGearFunction::SerialOem,
    DaliGearFunction::HardwareVersion, DaliGearFunction::FirmwareVersion};
inline constexpr std::array<int, 13> daliLightingListen{
    DaliGearFunction::Types, DaliGearFunction::Discovery, DaliGearFunction::CurrentLevelRaw,
    DaliGearFunction::PhysicalMinLevelRaw, DaliGearFunction::MinLevelRaw, DaliGearFunction::MaxLevelRaw,
    DaliGearFunction::PowerOnLevelRaw, DaliGearFunction::SystemFailureLevelRaw, DaliGearFunction::SceneLevelsRaw,
    DaliGearFunction::Groups, DaliGearFunction::FadeRate, DaliGearFunction::FadeTime, DaliGearFunction::DimmingCurve};
inline constexpr std::array<int, 3> daliGearBindingListen{DaliGearFunction::Binding, DaliGearFunction::BindingGroup,
                                                          DaliGearFunction::BindingDevice};

// The gateway family's dimmer and relay: the lighting channels and a version text, no
// identity, binding or extension. The relay's ids are the dimmer's plus 100.
inline constexpr int vintraVersionFunction = 11;
using VintraGear = TwoFamilies<P::VintraDimmer, C::VintraDimmer, P::VintraRelay, C::VintraRelay>;
static_assert(VintraGear::familyOf(P::VintraRelay) + DaliGearFunction::MaxLevelRaw == C::VintraRelay_MaxLevelRaw);
static_assert(VintraGear::familyOf(P::VintraDimmer) + vintraVersionFunction == C::VintraDimmer_Version);

static_assert(daliGears[0].of(DaliGearFunction::CurrentLevelRaw) == C::DaliDimmer_CurrentLevelRaw);
static_assert(daliGears[6].of(DaliGearFunction::MaxLevelRaw) == C::KestraDaliRelay_MaxLevelRaw);
static_assert(daliGears[4].of(DaliGearFunction::BindingGroup) == C::DaliEmergency_BindingGroup);

// The emergency part keeps the emergency device's ids whatever the gear's type, in member order.
inline constexpr std::array<ClassId, 14> daliEmergencyChannels{
    C::DaliEmergency_ChargeLevelRaw, C::DaliEmergency_EmergencyMode, C::DaliEmergency_EmergencyLevelRaw,
    C::DaliEmergency_EmergencyMinLevelRaw, C::DaliEmergency_EmergencyMaxLevelRaw,
    C::DaliEmergency_DaysBetweenFunctionTest, C::DaliEmergency_WeeksBetweenDurationTest,
    C::DaliEmergency_EmergencyStatus, C::DaliEmergency_HardwiredSettings, C::DaliEmergency_FailureStatus,
    C::DaliEmergency_DurationTestResult, C::DaliEmergency_RatedDuration, C::DaliEmergency_UntilNextFunctionTest,
    C::DaliEmergency_UntilNextDurationTest};

// Temperature, warmest, coolest: the two families number them differently (91-93, 96-98); no
// ids for another type.
constexpr std::array<ClassId, 3> daliTunableWhiteChannels(int type)
{
    if (type == P::DaliTunableWhite)
        return {C::DaliTunableWhite_Temperature, C::DaliTunableWhite_Warmest, C::DaliTunableWhite_Coolest};
    if (type == P::KestraDaliTunableWhite)
        return {C::KestraDaliTunableWhite_Temperature, C::KestraDaliTunableWhite_Warmest,
                C::KestraDaliTunableWhite_Coolest};
    return {C::Unknown, C::Unknown, C::Unknown};
}

inline constexpr ClassId daliRgbwafChannelsCount = C::DaliRgbwaf_ChannelsCount;


// The combined light and presence sensors of both families: as with the gear, a channel's id is
// the sensor's class id plus its function's number, and the ids are the class's whatever the
// record's type. The controller family's sensors carry the gear's identity and binding channels
// under the same numbers and register them in the gear's lists around their own seven.
namespace DaliCombiFunction {
enum : int {
    Version = vintraVersionFunction,
    Types = 12,
    Discovery = 13,
    TargetGroup = 14,
    // The light sensor's regulation.
    Mode = 15,
    TuningSpeed = 16,
    TargetLuminosity = 17,
    CurrentLuminosity = 18,
    // The presence sensor's switching.
    Delay = 15,
    Sensitivity = 16,
    TargetLevelRaw = 17,
    TargetLevel = 18,
    // The presence sensor's test command: a run that nobody answers.
    TestTarget = 19,
};
} // namespace DaliCombiFunction

// A sensor's own seven channels, in member order, which is also the order they are registered in
// between the family's channels. The presence sensor's four settings have the light sensor's
// numbers: delay, sensitivity, raw and decimal target level.
inline constexpr std::array<int, 7> daliCombiSensorListen{
    DaliCombiFunction::Types,       DaliCombiFunction::Discovery,        DaliCombiFunction::TargetGroup,
    DaliCombiFunction::Mode,        DaliCombiFunction::TuningSpeed,      DaliCombiFunction::TargetLuminosity,
    DaliCombiFunction::CurrentLuminosity};

constexpr ClassId daliCombiChannel(ClassId sensor, int function)
{
    return ClassId(int(sensor) + function);
}

static_assert(daliCombiChannel(C::VintraCombiLight, DaliCombiFunction::Version) == C::VintraCombiLight_Version);
static_assert(daliCombiChannel(C::KestraDaliCombiLight, DaliCombiFunction::CurrentLuminosity)
              == C::KestraDaliCombiLight_CurrentLuminosity);
static_assert(daliCombiChannel(C::VintraCombiPresence, DaliCombiFunction::TargetLevel) == C::VintraCombiPresence_TargetLevel);
static_assert(daliCombiChannel(C::KestraDaliCombiPresence, DaliCombiFunction::Delay) == C::KestraDaliCombiPresence_Delay);
static_assert(daliCombiChannel(C::VintraCombiPresence, DaliCombiFunction::TestTarget)
              == C::VintraCombiPresence_TestTarget);
static_assert(daliCombiChannel(C::KestraDaliCombiLight, DaliGearFunction::BindingGroup) == C::KestraDaliCombiLight_BindingGroup);
static_assert(daliCombiChannel(C::KestraDaliCombiPresence, DaliGearFunction::HardwareVersion)
              == C::KestraDaliCombiPresence_HardwareVersion);

// DALI-2 input devices: a channel's class id is the instance's family plus the number its
// function keeps in every kind. Function 21 (the address) has no live channel: a live instance
// is placed by its binding; only the twins' shared header answers it.
namespace Dali2Function {
enum : int {
    On = 1,
    Discovery = 2,
    Binding = 11,
    BindingDevice = 12,
    BindingGroup = 13,
    Address = 21,
    OperationMode = 22,
    Groups = 23,
    Group0 = 24,
    Group1 = 25,
    Group2 = 26,
    EventScheme = 27,
    EventPriority = 28,
    EventFilter = 29,
    // The instance kinds' own settings from 30 upward, the last measured value or event at 62.
    DeadTime = 30,
    ReportTime = 31,
    Hysteresis = 32,
    HysteresisMin = 33,
    HoldTime = 32,
    ShortTime = 30,
    ShortTimeMin = 31,
    DoubleTime = 32,
    DoubleTimeMin = 33,
    RepeatTime = 34,
    StuckTime = 35,
    Gtin = 41,
    Serial = 42,
    GtinOem = 43,
    SerialOem = 44,
    FirmwareVersion = 45,
    HardwareVersion = 46,
    InstancesNumber = 47,
    InstanceIndex = 48,
    InstanceType = 49,
    FeatureTypes = 50,
    Resolution = 51,
    RawEvent = 61,
    Current = 62,
};
} // namespace Dali2Function

// The push button has one family: the controller has no push button of its own.
using Dali2PushButton = Family<C::DaliPushButton>;
using Dali2LightSensor =
    TwoFamilies<P::DaliLightSensor, C::DaliLightSensor, P::KestraDaliLightSensor, C::KestraDaliLightSensor>;
using Dali2PresenceSensor = TwoFamilies<P::DaliPresenceSensor, C::DaliPresenceSensor, P::KestraDaliPresenceSensor,
                                        C::KestraDaliPresenceSensor>;

// What a DALI-2 twin registers, in this order: the instance units, then its kind's own, then the
// binding; the header units under the instance's ids, hardware before firmware version.
inline constexpr std::array<int, 12> dali2InstanceListen{
    Dali2Function::Discovery,     Dali2Function::Group0,        Dali2Function::Group1,
    Dali2Function::Group2,        Dali2Function::Resolution,    Dali2Function::On,
    Dali2Function::RawEvent,      Dali2Function::EventScheme,   Dali2Function::EventPriority,
    Dali2Function::InstanceIndex, Dali2Function::InstanceType,  Dali2Function::FeatureTypes};
inline constexpr std::array<int, 3> dali2BindingListen{Dali2Function::Binding, Dali2Function::BindingGroup,
                                                       Dali2Function::BindingDevice};
inline constexpr std::array<int, 10> dali2HeaderListen{
    Dali2Function::Gtin,          Dali2Function::GtinOem,        Dali2Function::Serial,
    Dali2Function::SerialOem,     Dali2Function::HardwareVersion, Dali2Function::FirmwareVersion,
    Dali2Function::Address,       Dali2Function::OperationMode,  Dali2Function::Groups,
    Dali2Function::InstancesNumber};

static_assert(Dali2PushButton::family + Dali2Function::On == C::DaliPushButton_On);
static_assert(Dali2PushButton::family + Dali2Function::Address == C::DaliPushButton_Address);
static_assert(Dali2PushButton::family + Dali2Function::Current == C::DaliPushButton_LastEvent);
static_assert(Dali2PushButton::family + Dali2Function::StuckTime == C::DaliPushButton_StuckTime);
static_assert(Dali2LightSensor::familyOf(P::DaliLightSensor) + Dali2Function::DeadTime == C::DaliLightSensor_DeadTime);
static_assert(Dali2LightSensor::familyOf(P::KestraDaliLightSensor) + Dali2Function::Current
              == C::KestraDaliLightSensor_CurrentLuminosity);
static_assert(Dali2PresenceSensor::familyOf(P::KestraDaliPresenceSensor) + Dali2Function::HoldTime
              == C::KestraDaliPresenceSensor_HoldTime);
static_assert(Dali2PresenceSensor::familyOf(P::DaliPresenceSensor) + Dali2Function::Current
              == C::DaliPresenceSensor_CurrentPresence);
static_assert(Dali2PresenceSensor::familyOf(P::DaliLightSensor) == C::Unknown);

} // namespace Vesk::Orvel::Logic::Entities::HardwareLayout
