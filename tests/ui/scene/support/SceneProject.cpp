/*
 * Helpers turn plain values into JSON records, and a builder gathers such records and makes a
 * working project of them. Enginery and location records go into m_json and 3D model records into
 * m_models, and build() reads them all. There they become the root, on which the linker, the
 * registry and the project are made, the registry sending through the recording manager. root(),
 * project(), registry() and manager() are null until then, and sceneModels() needs both the root
 * and the registry.
 */
#include "SceneProject.h"

#include <QJsonDocument>

#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/registry/GenericEntities.h"
#include "model/Linker.h"
#include "support/MeshJson.h"
#include "support/RecordingNavoManager.h"
#include "ui/scene/models/DadodModel.h"

namespace BelvoSceneTest {

namespace E = Vesk::Orvel::Logic::Entities;
namespace Zir = Vesk::Orvel::Zir;

namespace {

QJsonObject point(const QVector3D& v)
{
    return QJsonObject{{"x", v.x()}, {"y", v.y()}, {"z", v.z()}};
}

QByteArray document(const char* key, const QJsonArray& records)
{
    return QJsonDocument(QJsonObject{{key, records}}).toJson(QJsonDocument::Compact);
}

} // namespace

QJsonObject emptySubsurface()
{
    return BelvoTest::meshSubsurface({}, {}, {});
}

QJsonObject construction(const QString& colour, const QJsonArray& subsurfaces)
{
    return QJsonObject{{"color", colour}, {"subsurfaces", subsurfaces}};
}

QJsonObject navigation(int locationId, const QJsonArray& subsurfaces)
{
    return QJsonObject{{"LocationId", locationId}, {"subsurfaces", subsurfaces}};
}

QJsonObject enginerySurface(int deviceId, char signature, const QJsonArray& subsurfaces)
{
    // The signature is stored as a string of one character, so 'T' becomes "T"; a bare char would
    // end up in the JSON as a number.
    return QJsonObject{{"DeviceId", deviceId}, {"Signature", QString(QChar::fromLatin1(signature))}, {"subsurfaces", subsurfaces}};
}

QJsonObject label(int deviceId, const QVector3D& at)
{
    // The coordinates lie flat in the record, not nested under a key of their own as point() has
    // them for a view or a placed model.
    return QJsonObject{{"DeviceId", deviceId}, {"x", at.x()}, {"y", at.y()}, {"z", at.z()}};
}

QJsonObject model(int id, const QJsonArray& constructions, const QJsonArray& navigations, const QJsonArray& engineries,
                  const QJsonArray& labels)
{
    return QJsonObject{{"id", id}, {"constructions", constructions}, {"navigations", navigations},
                       {"engineries", engineries}, {"labels", labels}};
}

QJsonObject placed(int modelId, bool visible, const QVector3D& position)
{
    return QJsonObject{{"id", modelId}, {"visibility", visible}, {"position", point(position)}};
}

QJsonObject view(const QString& title, const QVector3D& eye, const QVector3D& centre, const QJsonArray& models)
{
    return QJsonObject{{"title", title}, {"position", point(eye)}, {"center", point(centre)}, {"models", models},
                       {"widget", QJsonArray()}};
}

QJsonObject transition(int locationId, bool sameLevel)
{
    // JSON keys are case-sensitive: "locationID" here and "LocationId" in navigation() are two
    // different keys, as are "engineryID" in device() and "DeviceId" in label().
    return QJsonObject{{"locationID", locationId}, {"sameLevel", sameLevel}};
}

QJsonObject device(int engineryId, bool clickable)
{
    return QJsonObject{{"engineryID", engineryId}, {"clickable", clickable}};
}

QJsonObject locationModel(int modelId, const QJsonArray& transitions, const QJsonArray& devices)
{
    return QJsonObject{{"id", modelId}, {"transitions", transitions}, {"controls", devices}};
}

QJsonObject location(int id, const QString& name, const QJsonArray& views, const QJsonArray& models)
{
    return QJsonObject{{"id", id}, {"name", name}, {"label", QString::number(id)}, {"statusBar", QJsonArray()},
                       {"arrangements", views}, {"models", models}};
}

SceneProject::SceneProject() = default;

SceneProject::~SceneProject()
{
    // The project's locations refer to the registry's devices; the registry to the manager.
    m_project.reset();
    // Copies taken from registry() must be gone by now: one still held would keep the registry
    // alive after the manager, which it knows by a bare pointer, is deleted.
    m_registry.reset();
    m_manager.reset();
}

SceneProject& SceneProject::enginery(int id, const char* type, const QVector<int>& recipe)
{
    m_json.enginery(id, type, recipe);
    return *this;
}

SceneProject& SceneProject::location(const QJsonObject& record)
{
    m_json.location(record);
    return *this;
}

SceneProject& SceneProject::model(const QJsonObject& record)
{
    m_models.append(record);
    return *this;
}

QMap<QString, QJsonArray> SceneProject::members() const
{
    // Works on a copy, so adding the models leaves m_json as it is. The header is not among the
    // members; headerRecord() gives it.
    QMap<QString, QJsonArray> all = m_json.members();
    all.insert(QStringLiteral("models"), m_models);
    return all;
}

SceneProject& SceneProject::classes(std::function<void(E::EntityFactory&)> add)
{
    // A second call replaces the function of the first, so all classes must be added by one
    // function.
    m_classes = std::move(add);
    return *this;
}

SceneProject& SceneProject::header(const QJsonObject& project)
{
    m_header = project;
    return *this;
}

SceneProject& SceneProject::build()
{
    m_root = m_json.root();
    if (!m_header.isEmpty())
        m_root->loadHeader(QJsonDocument(QJsonObject{{"header", QJsonObject{{"project", m_header}}}}).toJson());
    // The models are loaded apart because m_json does not hold them. All loading comes before the
    // root is handed on: non-const access through a QSharedDataPointer copies data that is shared,
    // so a later load could change m_root alone.
    m_root->loadEntity(document("models", m_models), Zir::EntityType::Model);
    m_linker = QSharedPointer<Zir::Linker>::create(m_root);
    m_manager = std::make_unique<BelvoTest::RecordingNavoManager>(true);
    m_factory = std::make_unique<E::EntityFactory>(E::FactorySide::Live);
    if (m_classes)
        m_classes(*m_factory);
    RegistryTest::addGenericClasses(*m_factory);
    m_registry = QSharedPointer<E::OVLEntities>::create(m_manager.get(), nullptr, nullptr, 1, *m_factory);
    RegistryTest::build(*m_registry, m_root);
    m_project = std::make_unique<E::Project>(nullptr, true, m_root);
    m_project->assignEntities(m_registry);
    m_project->updateUserLocations(m_project->rootLocId(), m_root, m_linker);
    // Full rights on every device, as a source without sign-in gives them.
    for (const auto& enginery : m_registry->engineries()) {
        enginery->invalidateAccessRights(false);
        enginery->invalidateAccessRights(-1);
    }
    return *this;
}

Vesk::Orvel::Engine::DadodModels SceneProject::sceneModels() const
{
    Vesk::Orvel::Engine::DadodModels made;
    // In a const method m_root gives const access, so reading the models never detaches the root.
    // Each call makes new scene models.
    for (const auto& record : m_root->models())
        made.push_back(std::make_shared<Vesk::Orvel::Engine::DadodModel>(record.constData(), m_registry));
    return made;
}

} // namespace BelvoSceneTest
