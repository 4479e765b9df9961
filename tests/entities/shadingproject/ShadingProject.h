#pragma once

// Shading projects built by the real live registry over the program's own registrations, the
// registry test's generic classes under every name no family adds.

#include "entities/core/registry/OVLEntities.h"
#include "entities/registry/RegistryProject.h"

#include <QSharedPointer>
#include <QVector>

namespace Vesk::Orvel::Logic {
class IAlertController;
}
namespace Vesk::Orvel::Synchronizer {
class INavoManager;
}

namespace ShadingTest {

namespace O = Vesk::Orvel;

// The location both groups sit in, and the ids of the group records.
constexpr int kLocation = 4;
constexpr int kShading = 105;
constexpr int kMechanics = 106;

// One device of each kind (blind 30, shutter 34, curtain 33), the shading group and the
// mechanics group of those three.
RegistryTest::ProjectJson shadingProject();

// Built on the given session manager: the recording one, or a real session; with the events
// bar when given. Any family's project builds here.
QSharedPointer<O::Logic::Entities::OVLEntities> buildProject(const RegistryTest::ProjectJson& project,
                                                             O::Synchronizer::INavoManager* manager,
                                                             O::Logic::IAlertController* events = nullptr);

} // namespace ShadingTest
