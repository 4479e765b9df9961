#pragma once

#include "model/auth/AccessRights.h"

#include <QSharedPointer>

namespace Vesk::Orvel::Zir {
class Root;
}

namespace Vesk::Orvel::Logic {
class LNavoUISession;
namespace Entities {
class IEntity;
class OVLEntities;
class Project;
} // namespace Entities
} // namespace Vesk::Orvel::Logic

namespace Vesk::Orvel::Logic::HardwareControls {

// What the inspector reaches of the loaded project, through the UI session that owns the current
// configurator (ZirConfigurator::m_current): null or empty without one or without a project.
LNavoUISession* inspectorSession();
QSharedPointer<Entities::OVLEntities> inspectorRegistry();
Entities::Project* inspectorProject();
const Zir::Root* inspectorRoot();

// The right that editing the entity needs to hold Editor: an enginery's own absolute right; a
// server, manager or provider has none of its own and takes the project's root location's.
Auth::AccessRights::Enum editRights(const Entities::IEntity& entity, const Entities::Project* project);

// A subscription reference taken or given back under the lock the entity's session manager holds
// around subscriptions, so that no delivery interleaves with it.
void addRefUnderLock(Entities::IEntity& entity);
void releaseUnderLock(Entities::IEntity& entity);

} // namespace Vesk::Orvel::Logic::HardwareControls
