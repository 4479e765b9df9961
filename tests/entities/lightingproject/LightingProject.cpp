/*
 * Builds a registry of live entities from a test's JSON project, and lists what a recording
 * manager holds for one entity id. buildProject hands each registry the same factory, made on
 * first use. The two other functions probe the manager id by id, so their answers come in the
 * order asked.
 */
#include "LightingProject.h"

#include "entities/core/registry/EntityFactory.h"
#include "entities/lighting/LightingEntities.h"
#include "entities/registry/GenericEntities.h"
#include "sync/variables/VariableManager.h"

namespace LightTest {

namespace E = O::Logic::Entities;

namespace {

const E::EntityFactory& factory()
{
    // Never deleted, as the registries are given a reference to it.
    static const auto* made = [] {
        auto* live = new E::EntityFactory(E::FactorySide::Live);
        E::EntityFactory simulated(E::FactorySide::Simulated);
        // Registration fills both sides; the simulated one is thrown away.
        E::registerLightingEntities(*live, simulated);
        RegistryTest::addGenericClasses(*live);
        return live;
    }();
    return *made;
}

} // namespace

QSharedPointer<E::OVLEntities> buildProject(const RegistryTest::ProjectJson& project,
                                            BelvoTest::RecordingNavoManager& manager)
{
    auto registry = QSharedPointer<E::OVLEntities>::create(&manager, nullptr, nullptr, 17, factory());
    RegistryTest::build(*registry, project.root());
    return registry;
}

QList<int> listenedClasses(BelvoTest::RecordingNavoManager& manager, int id, const QList<int>& classes)
{
    QList<int> found;
    for (int cls : classes)
        if (manager.variableManager().classIdReader(qMakePair(id, cls)))
            found.append(cls);
    return found;
}

QList<int> listenedIndices(BelvoTest::RecordingNavoManager& manager, int id)
{
    QList<int> found;
    // Index 21 of entity 3 is variable 3 * 256 + 21 = 789.
    for (uint index = 0; index < 256; ++index)
        if (manager.variableManager().variableProcessor(uint(id) * 256u + index))
            found.append(int(index));
    return found;
}

} // namespace LightTest
