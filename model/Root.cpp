/*
 * Loads a project into Root and answers questions about its locations. loadEntity picks the list
 * and array name for a kind; append then tries fillByElement, which builds one element's JSON
 * object at a time, and parses the text as one document only if that fails. Loading appends, so
 * giving the same text twice doubles the records. The tree of locations is not stored:
 * locationParents derives it from the transitions on each call, and rootLocationID and
 * userLocation build on it.
 */
#include "model/Root.h"

#include "app/json/JsonElement.h"
#include "app/json/JsonText.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>

#include "model/ModelLog.h"
#include "model/ZirRead.h"

namespace Vesk::Orvel::Zir {

namespace {

// Fills the records one element of the text at a time, each built and freed before the next;
// false, with the list as it was, for a text that has to be read as one document.
template<class T>
bool fillByElement(QVector<QSharedDataPointer<T>>& target, const QByteArray& json, const char* key)
{
    QVector<JsonSpan> elements;
    if (!jsonArrayElements(json, key, &elements))
        return false;
    const int before = target.size();
    target.reserve(before + elements.size());
    JsonElementReader reader(json);
    for (const JsonSpan& element : elements) {
        // An empty span stands for a null element. The null entry keeps later positions in step
        // with the archive, and readers such as indexById skip it.
        if (element.length == 0) {
            target.append(QSharedDataPointer<T>());
            continue;
        }
        QJsonObject object;
        // The scan accepts only what Qt reads; should the two ever part, the whole text decides.
        if (!reader.object(element, &object)) {
            // Dropping the records added so far keeps the whole-document path from adding them
            // twice: with 3 before and 2 added, the list returns to 3.
            target.resize(before);
            return false;
        }
        QSharedDataPointer<T> entry(new T());
        entry->fill(object);
        target.append(std::move(entry));
    }
    return true;
}

// The text as one document; a text that is no object is logged and gives false.
bool readWhole(const QByteArray& json, EntityType::Enum type, QJsonObject* object)
{
    QJsonParseError error;
    const QJsonDocument document = parseJson(json, &error);
    if (!document.isObject()) {
        qCCritical(lcModel).noquote() << "error loading entry type:" << QMetaEnum::fromType<EntityType::Enum>().valueToKey(type)
                                      << "parse error:" << error.errorString() << "input len:" << json.size();
        return false;
    }
    *object = document.object();
    return true;
}

template<class T>
void append(QVector<QSharedDataPointer<T>>& target, const QByteArray& json, EntityType::Enum type, const char* key)
{
    if (fillByElement(target, json, key))
        return;
    QJsonObject object;
    if (readWhole(json, type, &object))
        fillJsonObjects<T>(&target, object, key);
}

} // namespace

void Root::loadHeader(const QByteArray& json)
{
    const QJsonDocument document = parseJson(json);
    if (!document.isObject())
        return;
    const QJsonValue header = document.object().value(QLatin1String("header"));
    if (header.isUndefined() || header.isNull())
        return;
    // Filled completely before it replaces the old header, which stays in place on the early
    // returns above, so m_header is never null. The assignment below hands ownership to m_header.
    auto* filled = new Header;
    filled->fill(getValue<QJsonObject>(header));
    m_header = filled;
}

void Root::loadEntity(const QByteArray& json, EntityType::Enum type)
{
    switch (type) {
    case EntityType::Server: append(m_servers, json, type, "servers"); break;
    case EntityType::Manager: append(m_managers, json, type, "managers"); break;
    case EntityType::Provider: append(m_providers, json, type, "providers"); break;
    case EntityType::Enginery: append(m_engineries, json, type, "engineries"); break;
    case EntityType::Duvovodaz: append(m_subgineries, json, type, "subgineries"); break;
    case EntityType::Model: append(m_models, json, type, "models"); break;
    case EntityType::Location: append(m_locations, json, type, "locations"); break;
    case EntityType::User: append(m_users, json, type, "users"); break;
    case EntityType::CustomType: append(m_customTypes, json, type, "customTypes"); break;
    case EntityType::CustomValue: append(m_customValues, json, type, "customValues"); break;
    // Other kinds hold no records here; a text that is no object is still reported.
    default: {
        QJsonObject ignored;
        readWhole(json, type, &ignored);
        break;
    }
    }
}

void Root::loadResource(QByteArray& data, EntityType::Enum type)
{
    // QByteArray shares its bytes on assignment, so they are copied only if one side later writes
    // to them. Other kinds are ignored.
    if (type == EntityType::Vertex)
        m_vertices = data;
    else if (type == EntityType::Index)
        m_indices = data;
}

int Root::projectID() const
{
    return m_header->get_project().get_id();
}

QString Root::caption() const
{
    const Project& project = m_header->get_project();
    return project.get_title().isEmpty() ? project.get_name() : project.get_title();
}

QString Root::pin() const
{
    return m_header->get_project().get_pin();
}

QHash<int, int> locationParents(const Root& root)
{
    // All ids are gathered first because a transition may lead to a location that comes later in
    // the list.
    QSet<int> known;
    for (const auto& location : root.locations())
        if (location)
            known.insert(location->get_id());
    QHash<int, int> parents;
    for (const auto& location : root.locations()) {
        if (!location)
            continue;
        const int parent = location->get_id();
        for (const auto& model : location->get_models()) {
            if (!model)
                continue;
            for (const auto& transition : model->get_transitions()) {
                if (!transition || transition->get_sameLevel())
                    continue;
                const int child = transition->get_locationID();
                // Ids that name no location are ignored, and the first parent found wins, so
                // project order decides between two.
                if (!known.contains(child) || parents.contains(child))
                    continue;
                bool cycle = false;
                // Walks up from the parent and looks for the child. With 1 above 2 and 2 above 3,
                // a transition from 3 to 1 visits 3, 2, 1 and finds the child. Testing before the
                // step up also catches a location that leads to itself. The walk ends because the
                // links kept so far hold no cycle.
                for (int up = parent;; up = parents.value(up)) {
                    if (up == child) {
                        cycle = true;
                        break;
                    }
                    if (!parents.contains(up))
                        break;
                }
                if (cycle) {
                    qCWarning(lcModel, "location %d would become its own ancestor through location %d", child, parent);
                    continue;
                }
                parents.insert(child, parent);
            }
        }
    }
    return parents;
}

int Root::rootLocationID() const
{
    const QHash<int, int> parents = locationParents(*this);
    // Links without cycles always leave a location with no parent, so -1 comes back only when the
    // list holds no record.
    for (const auto& location : m_locations)
        if (location && !parents.contains(location->get_id()))
            return location->get_id();
    return -1;
}

int Root::userLocation(int userId, bool home) const
{
    // Worked out first because every failed step below returns it; it is itself -1 when there are
    // no locations.
    const int fallback = rootLocationID();
    if (userId < 0)
        return fallback;
    for (const auto& user : m_users) {
        if (!user || user->get_id() != userId)
            continue;
        const auto& box = home ? user->get_homeLocationID() : user->get_rootLocationID();
        if (!box)
            return fallback;
        const int id = Read::boxValue(box);
        // The user's id is returned only when a location has it, so a stale link gives the
        // fallback.
        for (const auto& location : m_locations)
            if (location && location->get_id() == id)
                return id;
        return fallback;
    }
    return fallback;
}

int Root::homeLocationID(int userId) const
{
    return userLocation(userId, true);
}

int Root::userLocationID(int userId) const
{
    return userLocation(userId, false);
}

} // namespace Vesk::Orvel::Zir
