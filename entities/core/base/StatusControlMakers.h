#pragma once

#include <functional>

class QObject;

namespace Vesk::Orvel::Engine {
class StatusControl;
}

namespace Vesk::Orvel::Logic::Entities {

// The status-bar controls of scenarios, portals and dashboards live in the layers of those
// devices; each registers a maker here from the composition point, before any load. A maker
// answers null for an entity that is not of its kind.
enum class StatusControlKind { Scenario = 0, Portal = 1, Dashboard = 2 };
using StatusControlMaker = std::function<Engine::StatusControl*(QObject* entity)>;

void setStatusControlMaker(StatusControlKind kind, StatusControlMaker maker);

// Tries the makers in the order scenario, portal, dashboard; null when none takes the entity
// (or none is registered). The control is made without parent.
Engine::StatusControl* makeStatusControl(QObject* entity);

} // namespace Vesk::Orvel::Logic::Entities
