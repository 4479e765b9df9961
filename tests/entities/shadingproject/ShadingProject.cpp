/*
 * Describes a small shading project as JSON and turns any such project into a live registry, which
 * is created over the program's own entity registrations first and filled from the project's root
 * after that.
 */
#include "ShadingProject.h"

#include "entities/registration/EntityRegistration.h"
#include "entities/registry/FamilyFactory.h"

#include <QJsonArray>

namespace ShadingTest {

namespace E = O::Logic::Entities;

RegistryTest::ProjectJson shadingProject()
{
    RegistryTest::ProjectJson json;
    json.enginery(30, "Blind").named(30, QStringLiteral("Blind 30"));
    json.enginery(34, "Shutter").named(34, QStringLiteral("Shutter 34"));
    json.enginery(33, "Curtain").named(33, QStringLiteral("Curtain 33"));
    // Both groups list the same three devices at the same location. A device declared above joins
    // a group only through its id here.
    json.subsystem(kShading, "Shading", kLocation, QJsonArray{30, 34, 33});
    json.subsystem(kMechanics, "Mechanics", kLocation, QJsonArray{30, 34, 33});
    return json;
}

QSharedPointer<E::OVLEntities> buildProject(const RegistryTest::ProjectJson& project,
                                            O::Synchronizer::INavoManager* manager, O::Logic::IAlertController* events)
{
    auto registry = QSharedPointer<E::OVLEntities>::create(manager, events, nullptr, 17,
                                                           RegistryTest::liveFactoryWith<E::registerEntityClasses>());
    RegistryTest::build(*registry, project.root());
    return registry;
}

} // namespace ShadingTest
