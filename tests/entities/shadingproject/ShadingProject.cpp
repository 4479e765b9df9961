#include "ShadingProject.h"

#include "entities/core/registry/EntityFactory.h"
#include "entities/registration/EntityRegistration.h"
#include "entities/registry/GenericEntities.h"

#include <QJsonArray>

namespace ShadingTest {

namespace E = O::Logic::Entities;

namespace {

const E::EntityFactory& projectFactory()
{
    static const auto* made = [] {
        auto* live = new E::EntityFactory(E::FactorySide::Live);
        E::EntityFactory simulated(E::FactorySide::Simulated);
        E::registerEntityClasses(*live, simulated);
        RegistryTest::addGenericClasses(*live);
        return live;
    }();
    return *made;
}

} // namespace

RegistryTest::ProjectJson shadingProject()
{
    RegistryTest::ProjectJson json;
    json.enginery(30, "Blind").named(30, QStringLiteral("Blind 30"));
    json.enginery(34, "Shutter").named(34, QStringLiteral("Shutter 34"));
    json.enginery(33, "Curtain").named(33, QStringLiteral("Curtain 33"));
    json.subsystem(kShading, "Shading", kLocation, QJsonArray{30, 34, 33});
    json.subsystem(kMechanics, "Mechanics", kLocation, QJsonArray{30, 34, 33});
    return json;
}

QSharedPointer<E::OVLEntities> buildProject(const RegistryTest::ProjectJson& project,
                                            O::Synchronizer::INavoManager* manager, O::Logic::IAlertController* events)
{
    auto registry = QSharedPointer<E::OVLEntities>::create(manager, events, nullptr, 17, projectFactory());
    RegistryTest::build(*registry, project.root());
    return registry;
}

} // namespace ShadingTest
