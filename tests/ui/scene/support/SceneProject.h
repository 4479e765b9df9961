#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QSharedDataPointer>
#include <QSharedPointer>
#include <QVector3D>

#include <functional>
#include <memory>

#include "entities/registry/RegistryProject.h"
#include "model/Root.h"
#include "support/MeshJson.h"
#include "ui/scene/DadodPrivate.h"

namespace Vesk::Orvel::Logic::Entities {
class EntityFactory;
class OVLEntities;
class Project;
} // namespace Vesk::Orvel::Logic::Entities

namespace Vesk::Orvel::Zir {
class Linker;
}

namespace BelvoTest {
class RecordingNavoManager;
}

namespace BelvoSceneTest {

// Mesh records as the archive writes them (tests/support/MeshJson.h), and a subsurface without
// vertices or indices.
using BelvoTest::boxSubsurface;
using BelvoTest::quadSubsurface;
QJsonObject emptySubsurface();

QJsonObject construction(const QString& colour, const QJsonArray& subsurfaces);
QJsonObject navigation(int locationId, const QJsonArray& subsurfaces);
QJsonObject enginerySurface(int deviceId, char signature, const QJsonArray& subsurfaces);
QJsonObject label(int deviceId, const QVector3D& at);
// A 3D model record.
QJsonObject model(int id, const QJsonArray& constructions, const QJsonArray& navigations = {},
                  const QJsonArray& engineries = {}, const QJsonArray& labels = {});

// Location records: a view (eye, centre, the models it places), a model of the location with its
// transitions and devices, and the location itself.
QJsonObject placed(int modelId, bool visible = true, const QVector3D& position = {});
QJsonObject view(const QString& title, const QVector3D& eye, const QVector3D& centre, const QJsonArray& models);
QJsonObject transition(int locationId, bool sameLevel);
QJsonObject device(int engineryId, bool clickable = true);
QJsonObject locationModel(int modelId, const QJsonArray& transitions, const QJsonArray& devices = {});
QJsonObject location(int id, const QString& name, const QJsonArray& views, const QJsonArray& models = {});

// A small project for the scene's tests, read by the project model's own readers from the records
// the test writes; its live registry, built on the generic entity classes (a device of any type
// gets one) over a recording session manager; and the project QML sees, with every location the
// user's and full rights on every device.
class SceneProject
{
public:
    SceneProject();
    ~SceneProject();

    RegistryTest::ProjectJson& records() { return m_json; }
    SceneProject& enginery(int id, const char* type, const QVector<int>& recipe = {});
    SceneProject& location(const QJsonObject& record);
    SceneProject& model(const QJsonObject& record);

    // Every record list by the name of the archive member that carries it, the 3D models'
    // "models" among them: what a test writes as an archive for the UI session to load.
    QMap<QString, QJsonArray> members() const;

    // The project header's "project" record (id, name, PIN, ...) that the project is built with;
    // call before build().
    SceneProject& header(const QJsonObject& project);
    const QJsonObject& headerRecord() const { return m_header; }

    // Classes the registry builds before the generic ones (a family's real classes, stand-ins of
    // its providers); call before build().
    SceneProject& classes(std::function<void(Vesk::Orvel::Logic::Entities::EntityFactory&)> add);

    // Reads the records and builds the registry and the project; call once, after the records.
    SceneProject& build();

    const QSharedDataPointer<Vesk::Orvel::Zir::Root>& root() const { return m_root; }
    Vesk::Orvel::Logic::Entities::Project* project() const { return m_project.get(); }
    const QSharedPointer<Vesk::Orvel::Logic::Entities::OVLEntities>& registry() const { return m_registry; }
    // Where everything the registry's entities send is kept.
    BelvoTest::RecordingNavoManager* manager() const { return m_manager.get(); }

    // The scene models of every model record, in record order, built as the scene builds each
    // one, on this thread.
    Vesk::Orvel::Engine::DadodModels sceneModels() const;

private:
    RegistryTest::ProjectJson m_json;
    QJsonArray m_models;
    QJsonObject m_header;
    QSharedDataPointer<Vesk::Orvel::Zir::Root> m_root;
    QSharedPointer<Vesk::Orvel::Zir::Linker> m_linker;
    std::unique_ptr<BelvoTest::RecordingNavoManager> m_manager;
    std::unique_ptr<Vesk::Orvel::Logic::Entities::EntityFactory> m_factory;
    std::function<void(Vesk::Orvel::Logic::Entities::EntityFactory&)> m_classes;
    QSharedPointer<Vesk::Orvel::Logic::Entities::OVLEntities> m_registry;
    std::unique_ptr<Vesk::Orvel::Logic::Entities::Project> m_project;
};

} // namespace BelvoSceneTest
