#pragma once

#include <QObject>

#include <vector>

namespace Vesk::Orvel::Logic::Entities {
class ChartAssistant;
class EngineryShell;
class VentilationUnitObject;
} // namespace Vesk::Orvel::Logic::Entities

namespace Vesk::Orvel::Engine::Controls {

// The chart of a unit's member device, owned by the device itself and captioned by its kind
// (the device's name, the kind's caption, the measured value with its unit); null for a device
// that keeps no charts.
Logic::Entities::ChartAssistant* getAssistant(Logic::Entities::EngineryShell* shell);

// Every chart of the unit's members in member order: a generic indicator gives one per metric
// (owned by `owner`, captioned with the indicator's name and the metric's title and units), any
// other member its own chart when it keeps one.
std::vector<Logic::Entities::ChartAssistant*> unitCharts(const Logic::Entities::VentilationUnitObject& unit,
                                                         QObject* owner);

} // namespace Vesk::Orvel::Engine::Controls
