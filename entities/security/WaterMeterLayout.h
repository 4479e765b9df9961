#pragma once

#include "model/ZirEnums.h"
#include "packets/classid/ClassId.h"

#include <QObject>

namespace Vesk::Orvel::Logic::Entities {

// The kind of a water meter, which follows from its record's type alone.
class WaterMeterType
{
    Q_GADGET
public:
    enum Enum : int {
        Cold = 0,
        Hot = 1,
        Waste = 2,
        Unknown = -1,
    };
    Q_ENUM(Enum)
};

// Where a water meter keeps its one function, the metered volume, on the wire: the live meter
// and its demo twin both read it. A meter has no legacy variables.
namespace WaterMeterLayout {

constexpr WaterMeterType::Enum kindOf(Zir::EngineryType::Enum type)
{
    switch (type) {
    case Zir::EngineryType::ColdWaterMeter:
        return WaterMeterType::Cold;
    case Zir::EngineryType::HotWaterMeter:
        return WaterMeterType::Hot;
    case Zir::EngineryType::WasteWaterMeter:
        return WaterMeterType::Waste;
    default:
        return WaterMeterType::Unknown;
    }
}

// The class id of the volume; 0 for a kind that has none.
constexpr Rozodu::ClassId::Enum volumeClass(WaterMeterType::Enum kind)
{
    switch (kind) {
    case WaterMeterType::Cold:
        return Rozodu::ClassId::ColdWaterMeter_Volume;
    case WaterMeterType::Hot:
        return Rozodu::ClassId::HotWaterMeter_Volume;
    case WaterMeterType::Waste:
        return Rozodu::ClassId::WasteWaterMeter_Volume;
    case WaterMeterType::Unknown:
        break;
    }
    return Rozodu::ClassId::Enum(0);
}

} // namespace WaterMeterLayout

} // namespace Vesk::Orvel::Logic::Entities
