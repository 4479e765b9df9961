#pragma once

// Project builds the benchmarks time against the registry test's generic classes: each built by
// the real live registry on a loader thread and moved here, as the UI session builds it.

#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/registry/FamilyFactory.h"
#include "entities/registry/RegistryProject.h"
#include "support/RecordingNavoManager.h"

#include <QSharedDataPointer>
#include <QSharedPointer>

#include <malloc.h>

namespace Vesk::Orvel::Logic {
class IAlertController;
}

namespace BelvoBench {

namespace E = Vesk::Orvel::Logic::Entities;

// A family's classes, the generic ones under every other name.
using RegistryTest::liveFactoryWith;

inline const E::EntityFactory& genericFactory()
{
    static const auto* made = [] {
        auto* live = new E::EntityFactory(E::FactorySide::Live);
        RegistryTest::addGenericClasses(*live);
        return live;
    }();
    return *made;
}

inline QSharedPointer<E::OVLEntities> buildOnLoader(const QSharedDataPointer<Vesk::Orvel::Zir::Root>& root,
                                                    BelvoTest::RecordingNavoManager& manager,
                                                    Vesk::Orvel::Logic::IAlertController* events,
                                                    const E::EntityFactory& factory)
{
    return RegistryTest::onLoaderThread<E::OVLEntities>([&] {
        auto registry = QSharedPointer<E::OVLEntities>::create(&manager, events, nullptr, 17, factory);
        registry->appendProject(root, {});
        return registry;
    });
}

// Drops a build and hands the freed memory back, so that the next build on a fresh loader
// thread does not pay for merging the chunks this teardown left in its arena.
inline void drop(QSharedPointer<E::OVLEntities>& registry)
{
    registry.reset();
    malloc_trim(0);
}

} // namespace BelvoBench
