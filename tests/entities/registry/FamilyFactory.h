#pragma once

// A live factory of real entity classes with the registry test's generic classes under every
// other name, for the tests and benchmarks that build projects through the real live registry.

#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/registry/GenericEntities.h"
#include "entities/registry/RegistryProject.h"

namespace RegistryTest {

// The classes a registration function adds (a family's, or the program's composition point) and
// a generic class under every other name; made once per function. The caller links the
// registration's library.
template<void (*registerClasses)(E::EntityFactory& live, E::EntityFactory& simulated)>
const E::EntityFactory& liveFactoryWith()
{
    static const auto* made = [] {
        auto* live = new E::EntityFactory(E::FactorySide::Live);
        E::EntityFactory simulated(E::FactorySide::Simulated);
        registerClasses(*live, simulated);
        addGenericClasses(*live);
        return live;
    }();
    return *made;
}

// A project built over those classes by the real live registry on a loader thread, handed to
// the calling thread as the UI session's load hands it over.
template<void (*registerClasses)(E::EntityFactory& live, E::EntityFactory& simulated)>
QSharedPointer<E::OVLEntities> liveProjectWith(Vesk::Orvel::Synchronizer::INavoManager* manager, int projectId,
                                               const QSharedDataPointer<Vesk::Orvel::Zir::Root>& root)
{
    return onLoaderThread<E::OVLEntities>([&] {
        auto registry = QSharedPointer<E::OVLEntities>::create(manager, nullptr, nullptr, projectId,
                                                                liveFactoryWith<registerClasses>());
        build(*registry, root);
        return registry;
    });
}

} // namespace RegistryTest
