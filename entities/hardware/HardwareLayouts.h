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

} // namespace Vesk::Orvel::Logic::Entities::HardwareLayout
