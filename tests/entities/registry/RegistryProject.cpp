/*
 * Collects project records as JSON through chained calls and turns them into a model that a
 * registry can be built from. Each call appends to the array of its tier; root() wraps every array
 * in a document and loads it into a new Root, and the build() overloads hand that Root to a
 * registry. One registry takes the project whole, the other record by record, in an order its
 * links depend on.
 */
#include "RegistryProject.h"

#include <QJsonDocument>
#include <QUuid>

#include "entities/core/registry/LbkEntities.h"
#include "entities/core/registry/OVLEntities.h"
#include "model/Linker.h"

namespace RegistryTest {

namespace Zir = Vesk::Orvel::Zir;

namespace {

QJsonObject record(int id, const char* type)
{
    // The key is random for each record, so two records that share an id still differ by key.
    return QJsonObject{{"id", id},
                       {"key", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                       {"name", QStringLiteral("record %1").arg(id)},
                       {"type", QLatin1String(type)}};
}

QByteArray document(const char* name, const QJsonArray& list)
{
    // The array becomes the only member of an object, such as {"servers":[...]}, in compact form.
    return QJsonDocument(QJsonObject{{QLatin1String(name), list}}).toJson(QJsonDocument::Compact);
}

} // namespace

ProjectJson& ProjectJson::server(int id, const char* type)
{
    m_servers.append(record(id, type));
    return *this;
}

ProjectJson& ProjectJson::manager(int id, const char* type, int serverId, const QJsonObject& attributes)
{
    QJsonObject object = record(id, type);
    object.insert("serverID", serverId);
    // Empty attributes leave the member out instead of writing an empty object.
    if (!attributes.isEmpty())
        object.insert("attributes", attributes);
    m_managers.append(object);
    return *this;
}

ProjectJson& ProjectJson::provider(int id, const char* type, int managerId, const QJsonObject& attributes)
{
    QJsonObject object = record(id, type);
    object.insert("managerID", managerId);
    if (!attributes.isEmpty())
        object.insert("attributes", attributes);
    m_providers.append(object);
    return *this;
}

ProjectJson& ProjectJson::enginery(int id, const char* type, const QVector<int>& recipe, const QJsonObject& attributes)
{
    QJsonObject object = record(id, type);
    if (!recipe.isEmpty()) {
        QJsonArray ingredients;
        // The position in the list becomes the index: a recipe of {1, 2} gives id 1 index 0 and id
        // 2 index 1.
        for (int i = 0; i < recipe.size(); ++i)
            ingredients.append(QJsonObject{{"id", recipe[i]}, {"type", "Solid"}, {"index", i}});
        object.insert("recipe", QJsonObject{{"type", "Simple"}, {"ingredients", ingredients}});
    }
    if (!attributes.isEmpty())
        object.insert("attributes", attributes);
    m_engineries.append(object);
    return *this;
}

ProjectJson& ProjectJson::subsystem(int id, const char* type, int locationId, const QJsonArray& members,
                                    const QJsonObject& attributes)
{
    QJsonObject object = record(id, type);
    object.insert("locationID", locationId);
    // Members go in unchecked, so a case can list ids that have no device.
    object.insert("engineries", members);
    if (!attributes.isEmpty())
        object.insert("attributes", attributes);
    m_subgineries.append(object);
    return *this;
}

ProjectJson& ProjectJson::named(int id, const QString& name)
{
    // No stop at the first match: with duplicate ids every such device is renamed, and an unknown
    // id changes nothing.
    for (auto it = m_engineries.begin(); it != m_engineries.end(); ++it) {
        QJsonObject object = it->toObject();
        if (object.value(QLatin1String("id")).toInt() == id) {
            object.insert(QLatin1String("name"), name);
            *it = object;
        }
    }
    return *this;
}

ProjectJson& ProjectJson::location(const QJsonObject& record)
{
    // Taken as given: unlike the other tiers, a location gets no generated id, key or name.
    m_locations.append(record);
    return *this;
}

QSharedDataPointer<Zir::Root> ProjectJson::root() const
{
    // Each call loads a new Root from the same arrays, so the keys stay the same from one call to
    // the next.
    QSharedDataPointer<Zir::Root> root(new Zir::Root);
    root->loadEntity(document("servers", m_servers), Zir::EntityType::Server);
    root->loadEntity(document("managers", m_managers), Zir::EntityType::Manager);
    root->loadEntity(document("providers", m_providers), Zir::EntityType::Provider);
    root->loadEntity(document("engineries", m_engineries), Zir::EntityType::Enginery);
    root->loadEntity(document("subgineries", m_subgineries), Zir::EntityType::Duvovodaz);
    root->loadEntity(document("locations", m_locations), Zir::EntityType::Location);
    return root;
}

QMap<QString, QJsonArray> ProjectJson::members() const
{
    return QMap<QString, QJsonArray>{{"servers", m_servers},         {"managers", m_managers},
                                     {"providers", m_providers},     {"engineries", m_engineries},
                                     {"subgineries", m_subgineries}, {"locations", m_locations}};
}

void build(Vesk::Orvel::Logic::Entities::OVLEntities& registry, const QSharedDataPointer<Zir::Root>& root)
{
    registry.appendProject(root, {});
}

void build(Vesk::Orvel::Logic::Entities::LbkEntities& registry, const QSharedDataPointer<Zir::Root>& root)
{
    QVector<int> ids;
    // Children go before parents here, because a manager is built with the providers already
    // there, and a server with its managers.
    for (const auto& r : root->providers())
        registry.append(r.constData(), ids);
    for (const auto& r : root->managers())
        registry.append(r.constData(), ids);
    for (const auto& r : root->servers())
        registry.append(r.constData(), ids);
    for (const auto& r : root->engineries())
        registry.append(r.constData(), ids);
    // Both link passes need the devices in place, and areas go first because a ventilation unit
    // may have an area as a member. Subsystems follow last, as they look up their members among
    // the devices built so far.
    registry.processLightingAreaLinks();
    registry.processVentilationUnitLinks();
    for (const auto& r : root->subgineries())
        registry.append(r.constData(), ids);
}

} // namespace RegistryTest
