#pragma once

#include "packets/classid/ClassId.h"

class QDateTime;
class QObject;

namespace Vesk::Orvel::Synchronizer {
class Value;
} // namespace Vesk::Orvel::Synchronizer

namespace Vesk::Orvel::Logic::Entities {

class ChartAssistant;
class ChartAssistantStorage;
class EquipmentShell;

// The temperature charts of the climate entities, which the sensor and the subsystem make alike.
namespace ClimateCharts {

// A chart of hundredths of a kelvin shown in degrees Celsius with one decimal, requested through
// the legacy variable requestIndex or as items of chartClass, child of parent.
ChartAssistant* temperatureChart(QObject* parent, EquipmentShell& entity, int requestIndex,
                                 Rozodu::ClassId::Enum chartClass);

// A legacy chart answer for the assistant under the empty key; nothing without one. An answer
// that is no text is dropped with a warning.
void takeAnswer(ChartAssistantStorage* storage, const Synchronizer::Value& value, const QDateTime& time);

} // namespace ClimateCharts

} // namespace Vesk::Orvel::Logic::Entities
