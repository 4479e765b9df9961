/*
 * Holds the state of one loaded project and keeps its set of visible locations in step with the
 * user's place in the location tree. Assigning the registry also registers the project as reader
 * of its preset topic, and ProcessItem() then turns incoming payloads into the preset map.
 * updateUserLocations() walks parent links to decide which location objects to create or delete.
 * Rights are a separate optional map that locations query by id. The registry has to be relieved
 * while it is still held, because the topic manager is reached through it.
 */
#include "entities/core/project/Project.h"

#include "app/json/JsonText.h"
#include "entities/core/EntitiesCoreLog.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/IModel.h"
#include "entities/core/registry/OVLEntities.h"
#include "model/Linker.h"
#include "model/Location.h"
#include "model/Root.h"
#include "sync/session/INavoManager.h"
#include "sync/topics/MQTTManagerObject.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QMutexLocker>
#include <QSet>

namespace Vesk::Orvel::Logic::Entities {

namespace {

QSharedPointer<Synchronizer::MQTTManagerObject> topicManager(const QSharedPointer<OVLEntities>& entities)
{
    if (!entities || !entities->navoManager())
        return {};
    return entities->navoManager()->getMQTTManagerPtr();
}

} // namespace

// A null root gives a project whose ids are all -1.
Project::Project(QObject* parent, bool forceInit, const QSharedDataPointer<Zir::Root>& root)
    : QObject(parent)
    , forceInit(forceInit)
    , m_pin(root ? root->pin() : QString())
    , m_hasRoot(bool(root))
    , m_id(root ? root->projectID() : -1)
    , m_rootLocId(root ? root->rootLocationID() : -1)
{
}

Project::~Project()
{
    // QObject would delete these children as well, but only after members such as m_entities are
    // gone.
    qDeleteAll(m_locations);
}

QString Project::presetTopic() const
{
    return QStringLiteral("Project/%1/Local/Preset/ButtonPreset").arg(m_id);
}

void Project::assignEntities(const QSharedPointer<OVLEntities>& entities)
{
    m_entities = entities;
    if (const auto manager = topicManager(m_entities)) {
        // The manager's mutex is held around the change of its topics, here and when
        // unregistering.
        QMutexLocker lock(&manager->mutex());
        manager->registerTopic(presetTopic(), this);
    }
}

// The manager was given a plain pointer to this project and the destructor does not unregister it,
// so this belongs before deletion.
void Project::relieveEntities()
{
    if (const auto manager = topicManager(m_entities)) {
        QMutexLocker lock(&manager->mutex());
        manager->unregisterTopic(presetTopic());
    }
    // Comes last: the manager above is found through this pointer.
    m_entities.reset();
}

bool Project::isUserLocation(int id, const QSharedPointer<Zir::Linker>& linker) const
{
    // Parent links come from the archive; a cycle among them must end the walk, not hang it.
    QSet<int> seen;
    // With user location 5 and parents 9 to 7 to 5, id 9 is accepted after two steps. The
    // comparison comes before the root test, so the root itself is accepted when it is the user's
    // location.
    while (id != m_userLocId) {
        if (id < 0 || id == m_rootLocId || !linker || seen.contains(id))
            return false;
        seen.insert(id);
        id = linker->findParentLocation(id);
    }
    return true;
}

void Project::updateUserLocations(int userLocId, const QSharedDataPointer<Zir::Root>& root,
                                  const QSharedPointer<Zir::Linker>& linker)
{
    m_userLocId = userLocId;
    // Needs the new m_userLocId, which isUserLocation() compares against. A home outside the
    // user's branch falls back to the user's location.
    if (!isUserLocation(m_homeLocId, linker))
        setHomeLocationId(m_userLocId);
    // Only the difference is applied: a location that stays visible keeps its object, so pointers
    // to it remain valid. A null root leaves the set as it is.
    if (root) {
        for (const auto& record : root->locations()) {
            if (!record)
                continue;
            const int id = record->get_id();
            const bool mine = isUserLocation(id, linker);
            const auto it = m_locations.find(id);
            if (mine && it == m_locations.end()) {
                const int parentId = linker ? linker->findParentLocation(id) : -1;
                m_locations.insert(id, new ILocation(this, record.constData(), parentId));
            } else if (!mine && it != m_locations.end()) {
                ILocation* gone = it.value();
                // The entry leaves the map first, so location() cannot hand out an object that is
                // being torn down.
                m_locations.erase(it);
                gone->detach();
                delete gone;
            }
        }
    }
    // Sent last, so slots see the finished set; homeLocIdChanged may have gone out above, before
    // the set was changed.
    emit userLocIdChanged();
}

void Project::setHomeLocationId(int id)
{
    if (id == m_homeLocId)
        return;
    m_homeLocId = id;
    emit homeLocIdChanged();
}

Auth::AccessRights::Enum Project::getAccessRights(int locationId) const
{
    // No map at all means full rights. An installed map, even an empty one, gives None for
    // whatever it does not list.
    if (!m_accessRights)
        return Auth::AccessRights::Editor;
    return m_accessRights->value(locationId, Auth::AccessRights::None);
}

// No signal goes out from here: each location keeps its old right until its
// invalidateAccessRights() runs.
void Project::initAR(QMap<int, Auth::AccessRights::Enum>&& rights)
{
    if (!m_accessRights)
        m_accessRights = std::make_unique<QMap<int, Auth::AccessRights::Enum>>();
    *m_accessRights = std::move(rights);
}

void Project::releaseAR()
{
    m_accessRights.reset();
}

QVariantMap Project::getPresetsMap() const
{
    QVariantMap map;
    // Keys become text, so in the result "10" sorts before "2".
    for (auto it = m_presets.cbegin(); it != m_presets.cend(); ++it)
        map.insert(QString::number(it.key()), it.value());
    return map;
}

void Project::ProcessItem(const QString& topic, const QByteArray& payload, int)
{
    bool ok = false;
    // The last topic part is the preset's number: a topic ending in "/3" addresses preset 3.
    // Without a number there, as in the bare presetTopic(), the message is ignored.
    const int index = topic.split(QLatin1Char('/')).constLast().toInt(&ok, 10);
    if (!ok)
        return;
    // An empty payload deletes the preset, and the signal goes out even when there was none.
    if (payload.isEmpty()) {
        m_presets.remove(index);
        emit presetsChanged();
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = parseJson(payload, &error);
    // Covers text that does not parse as well as valid JSON of another kind, such as an array. The
    // preset received earlier stays.
    if (!document.isObject()) {
        const QString reason = error.error == QJsonParseError::NoError ? QStringLiteral("not an object")
                                                                       : error.errorString();
        qCCritical(lcEntitiesCore).noquote() << "error loading payload," << "topic:" << topic << "parse error:" << reason
                                             << "payload len:" << payload.size();
        return;
    }
    // A missing or non-text name is kept as an empty string, so the preset still appears in the
    // map.
    m_presets.insert(index, document.object().value(QLatin1String("name")).toString());
    emit presetsChanged();
}

std::vector<int> Project::locationIds() const
{
    const QList<int> keys = m_locations.keys();
    return std::vector<int>(keys.cbegin(), keys.cend());
}

ILocation* Project::location(int id) const
{
    return m_locations.value(id, nullptr);
}

int Project::locationIdWithActiveControl(int controlId) const
{
    // The map is walked by ascending id, so the lowest matching location wins; 0 stands for no
    // match.
    for (auto it = m_locations.cbegin(); it != m_locations.cend(); ++it) {
        for (IModel* model : it.value()->models()) {
            if (model->controlIsActive(static_cast<unsigned int>(controlId)))
                return it.key();
        }
    }
    return 0;
}

QString Project::locationName(int id) const
{
    const ILocation* found = location(id);
    return found ? found->objectName() : QString();
}

EngineryShell* Project::engineryById(int devId) const
{
    // Null before the registry is assigned and after it is relieved; the pointer returned carries
    // no ownership.
    if (!m_entities)
        return nullptr;
    return m_entities->getEnginery(devId).data();
}

} // namespace Vesk::Orvel::Logic::Entities
