#pragma once

// Lighting projects built by the real live registry: the family's classes, and the registry
// test's generic classes under every other name (the DALI providers among them).

#include "entities/core/registry/OVLEntities.h"
#include "packets/classid/ClassId.h"
#include "entities/registry/RegistryProject.h"
#include "support/RecordingNavoManager.h"

#include <QSharedPointer>
#include <QVector>

namespace LightTest {

namespace O = Vesk::Orvel;

QSharedPointer<O::Logic::Entities::OVLEntities> buildProject(const RegistryTest::ProjectJson& project,
                                                             BelvoTest::RecordingNavoManager& manager);

// What the variable manager holds for an entity now: the class ids among those given that have
// a reader under the id, and the legacy indices (0..255) registered for the entity id.
QList<int> listenedClasses(BelvoTest::RecordingNavoManager& manager, int id, const QList<int>& classes);
QList<int> listenedIndices(BelvoTest::RecordingNavoManager& manager, int id);

} // namespace LightTest
