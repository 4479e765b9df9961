/*
 * Builds test projects from JSON. The calls share one entity factory, filled on first use, so
 * projects differ only in their JSON, session manager and events controller.
 */
#include "VentilationProject.h"

#include "entities/core/registry/EntityFactory.h"
#include "entities/registry/GenericEntities.h"
#include "entities/ventilation/VentilationEntities.h"

namespace VentTest {

namespace E = O::Logic::Entities;

namespace {

const E::EntityFactory& projectFactory()
{
    // Nothing deletes this factory, so the returned reference stays valid until the process ends.
    static const auto* made = [] {
        auto* live = new E::EntityFactory(E::FactorySide::Live);
        // Registration takes both sides; this one is dropped when the lambda returns.
        E::EntityFactory simulated(E::FactorySide::Simulated);
        E::registerVentilationEntities(*live, simulated);
        RegistryTest::addGenericClasses(*live);
        return live;
    }();
    return *made;
}

} // namespace

QSharedPointer<E::OVLEntities> buildProject(const RegistryTest::ProjectJson& project,
                                            BelvoTest::RecordingNavoManager& manager, O::Logic::IAlertController* events)
{
    auto registry = QSharedPointer<E::OVLEntities>::create(&manager, events, nullptr, 17, projectFactory());
    RegistryTest::build(*registry, project.root());
    return registry;
}

} // namespace VentTest
