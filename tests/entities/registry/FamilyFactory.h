#pragma once

// A live factory of real entity classes with the registry test's generic classes under every
// other name, for the tests and benchmarks that build projects through the real live registry.

#include "entities/core/registry/EntityFactory.h"
#include "entities/registry/GenericEntities.h"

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

} // namespace RegistryTest
