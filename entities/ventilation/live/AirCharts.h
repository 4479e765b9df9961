#pragma once

#include "app/channels/StoredValue.h"
#include "packets/classid/ClassId.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <type_traits>

class QObject;

namespace Vesk::Orvel::Logic::Entities {

class ChartAssistant;
class ChartAssistantStorage;
class EquipmentShell;

// The charts of the air path's sensors and valves: one assistant per device, requested only as
// items of the device's chart function (no legacy request index), and fed the device's live
// value as it is stored.
namespace AirCharts {

// How a raw value is charted: pressures in pascals as they come (two decimals), humidity and
// positions from hundredths to percent, temperatures from hundredths of a kelvin to degrees
// Celsius (one decimal), an on/off state as 0 (off) or 100 (on).
enum class Kind {
    Pressure,
    Level,
    Temperature,
    OnOff,
};

// A new assistant of the kind, child of parent, for the entity's chart function.
ChartAssistant* make(Kind kind, QObject* parent, EquipmentShell& entity, Rozodu::ClassId::Enum chartClass);

// The stored value as the chart's current point: its number, its validity, the time of the
// change, and whether it was emptied. Nothing while no assistant is kept.
template<typename T>
void feed(ChartAssistantStorage& storage, const StoredValue<T>& stored, const QDateTime& time);

// Every charted value of the family is a number: it goes to the chart as one, without a
// variant's run-time conversion at every state item.
void feedNumber(ChartAssistantStorage& storage, double value, bool valid, const QDateTime& time, bool empty);

template<typename T>
void feed(ChartAssistantStorage& storage, const StoredValue<T>& stored, const QDateTime& time)
{
    static_assert(std::is_arithmetic<T>::value, "the family charts numbers only");
    feedNumber(storage, double(stored.value()), stored.isValid(), time, stored.isEmpty());
}

} // namespace AirCharts

} // namespace Vesk::Orvel::Logic::Entities
