#pragma once

// Ventilation projects built by the real live registry: the air-handling family's classes, and
// the registry test's generic classes under every other name.

#include "entities/core/registry/OVLEntities.h"
#include "entities/registry/RegistryProject.h"
#include "support/RecordingNavoManager.h"

#include <QSharedPointer>

namespace Vesk::Orvel::Logic {
class IAlertController;
}

namespace VentTest {

namespace O = Vesk::Orvel;

QSharedPointer<O::Logic::Entities::OVLEntities> buildProject(const RegistryTest::ProjectJson& project,
                                                             BelvoTest::RecordingNavoManager& manager,
                                                             O::Logic::IAlertController* events = nullptr);

} // namespace VentTest
