/*
 * Gives an entity its identity, its reference count and its traffic with the device. Incoming data
 * reaches readers registered with the variable manager under addressing id and class, while
 * outgoing items get addresses built from the entity and its parent chain and go to the manager.
 * The entity records its registrations and topics so that its destructor can undo them. Plain
 * addRef and release take no lock; the UnderLock variants wrap them in the variable manager's
 * mutex.
 */
#include "entities/core/base/IEntity.h"

#include "entities/core/EntitiesCoreLog.h"
#include "packets/items/AckItem.h"
#include "packets/items/Address.h"
#include "packets/items/JIItemReader.h"
#include "packets/items/SynItem.h"
#include "sync/session/INavoManager.h"
#include "sync/topics/MQTTManagerObject.h"

#include <QMutexLocker>

namespace Vesk::Orvel::Logic::Entities {

// An empty name with id 7 becomes "Id:7" for display, while m_projectName keeps the empty text.
IEntity::IEntity(int id, const QUuid& key, const QString& name, Synchronizer::INavoManager* manager)
    : m_key(key)
    , m_id(id)
    , m_name(name.isEmpty() ? QStringLiteral("Id:%1").arg(id) : name)
    , m_projectName(name)
    , m_manager(manager)
{
}

IEntity::~IEntity()
{
    if (!m_manager || (m_listening.isEmpty() && m_topics.isEmpty()))
        return;
    Synchronizer::VariableManager& vm = m_manager->variableManager();
    QMutexLocker lock(&vm.mutex());
    // A reader is removed only if the key still leads to it, so one that somebody else registered
    // under the same key stays.
    for (auto it = m_listening.constBegin(); it != m_listening.constEnd(); ++it)
        if (vm.classIdReader(it.key()) == it.value())
            vm.unregisterClassId(it.key());
    m_listening.clear();
    if (m_topics.isEmpty())
        return;
    if (const QSharedPointer<Synchronizer::MQTTManagerObject> topics = m_manager->getMQTTManagerPtr())
        topics->sendUnsubscribePacket(m_topics);
}

QStringList IEntity::buildTopics(int, const QStringList&) const
{
    // With no topics built here, the MQTT methods below do nothing for a class that does not
    // override this.
    return {};
}

int IEntity::addRef()
{
    return ++m_refCount;
}

int IEntity::release()
{
    // A count of 1 gives 0, the last release; one more call gives -1 and leaves the count at 0, so
    // callers can tell the two apart.
    if (m_refCount <= 0) {
        qCWarning(lcEntitiesCore, "%s", qPrintable(QStringLiteral("release of %1 without a reference").arg(m_name)));
        m_refCount = 0;
        return -1;
    }
    return --m_refCount;
}

QString IEntity::entityName() const
{
    return QString();
}

int IEntity::devClassId() const
{
    // Addresses, paths and reader keys in this class are all built from this id.
    return m_id;
}

QVector<int> IEntity::makePath() const
{
    QVector<int> path;
    // The nearest parent comes first and the entity itself is left out: parent 5 under grandparent
    // 2 gives 5, 2. The walk ends only at a null parent, so the chain must not loop.
    for (QSharedPointer<IEntity> parent = m_zirParent; parent; parent = parent->m_zirParent)
        path.append(parent->devClassId());
    return path;
}

Rozodu::Address* IEntity::makeAddress(Rozodu::ClassId::Enum cls, bool withPath) const
{
    // The caller owns the address until an item takes it over.
    auto* address = new Rozodu::Address;
    address->setId(devClassId());
    address->setCls(int(cls));
    address->setWithPath(withPath);
    if (withPath)
        for (int id : makePath())
            address->appendPath(id);
    return address;
}

Rozodu::Address* IEntity::makeAddress(Rozodu::ClassId::Enum cls, const QString& tag, bool withPath) const
{
    Rozodu::Address* address = makeAddress(cls, withPath);
    address->setTag(tag);
    return address;
}

void IEntity::listen(int cls, Rozodu::JIItemReader* reader)
{
    if (!m_manager || !reader)
        return;
    Synchronizer::VariableManager& vm = m_manager->variableManager();
    // The id is read at registration time, so a later change of devClassId does not move this key.
    const ItemKey key(devClassId(), cls);
    vm.registerClassId(key, reader);
    // The first reader of a key wins; a lost registration is not ours to undo later.
    if (vm.classIdReader(key) == reader)
        m_listening.insert(key, reader);
}

void IEntity::listen(Rozodu::JIItemReader* reader)
{
    if (reader)
        listen(reader->clsId(), reader);
}

void IEntity::shutdown(int cls)
{
    if (!m_manager)
        return;
    Synchronizer::VariableManager& vm = m_manager->variableManager();
    // Matched by class: the addressing id may have changed since the registration.
    for (auto it = m_listening.begin(); it != m_listening.end();) {
        if (it.key().second != cls) {
            ++it;
            continue;
        }
        if (vm.classIdReader(it.key()) == it.value())
            vm.unregisterClassId(it.key());
        // erase already returns the following entry, so advancing here as well would skip one. The
        // record goes even when the manager now holds another reader for the key.
        it = m_listening.erase(it);
    }
}

void IEntity::shutdown(Rozodu::JIItemReader* reader)
{
    if (reader)
        shutdown(reader->clsId());
}

void IEntity::sendBundle(const QVector<Rozodu::SynItem*>& items)
{
    if (m_manager) {
        // Sending hands the items over, and without a manager they are deleted below, so callers
        // must not use them after this call in either case.
        m_manager->sendRozoduSynPacket(items);
        return;
    }
    qDeleteAll(items);
}

void IEntity::getBundle(const Rozodu::ClassId::Enum* classes, int count) const
{
    QVector<Rozodu::SynItem*> items;
    // A null array or a count of zero builds no items, yet the empty bundle still goes to the
    // manager.
    for (int i = 0; classes && i < count; ++i) {
        auto* item = new Rozodu::SynItem(nullptr, 0LL);
        item->setAction(Rozodu::Action::get);
        item->set_address(makeAddress(classes[i], true));
        items.append(item);
    }
    // This repeats the body of sendBundle because that method is not const and cannot be called
    // from here.
    if (m_manager) {
        m_manager->sendRozoduSynPacket(items);
        return;
    }
    qDeleteAll(items);
}

void IEntity::replyAck(Rozodu::ClassId::Enum cls, const QUuid& key, long long delayMs)
{
    // The item reuses the key it was given, so the asker can match this acknowledgement to its
    // request.
    auto* item = new Rozodu::AckItem(&key, delayMs);
    item->set_address(makeAddress(cls, false));
    if (m_manager) {
        m_manager->sendRozoduAckPacket({item});
        return;
    }
    delete item;
}

void IEntity::replySyn(Rozodu::ClassId::Enum cls, const QUuid& key, long long delayMs, Rozodu::SynDataBase* data,
                       bool inconsistent)
{
    auto* item = new Rozodu::SynItem(&key, delayMs);
    // The answer is a state under the given key, addressed without a path; the item takes the data
    // over.
    item->setAction(Rozodu::Action::state);
    item->set_address(makeAddress(cls, false));
    item->set_data(data);
    if (inconsistent)
        item->setFlags(Rozodu::ActionMode::inconsistent);
    sendBundle({item});
}

void IEntity::mqttSubsribe(const QStringList& tails)
{
    if (!m_manager)
        return;
    const QSharedPointer<Synchronizer::MQTTManagerObject> topics = m_manager->getMQTTManagerPtr();
    // Nothing is recorded when there is no MQTT manager, so these tails are not subscribed later
    // by themselves.
    if (!topics)
        return;
    const QStringList list = buildTopics(topics->projectID(), tails);
    if (list.isEmpty())
        return;
    topics->sendSubscribePacket(list);
    // The full topics are kept, not the tails, so the destructor can unsubscribe without calling
    // the virtual buildTopics.
    m_topics += list;
}

void IEntity::mqttUnsubsribe(const QStringList& tails)
{
    if (!m_manager)
        return;
    const QSharedPointer<Synchronizer::MQTTManagerObject> topics = m_manager->getMQTTManagerPtr();
    if (!topics)
        return;
    QStringList list;
    // Only topics this entity recorded are sent, so tails it did not subscribe to cause no packet.
    for (const QString& topic : buildTopics(topics->projectID(), tails))
        if (m_topics.removeOne(topic))
            list.append(topic);
    if (!list.isEmpty())
        topics->sendUnsubscribePacket(list);
}

void IEntity::referenceFromBirth()
{
    // This reference belongs to no particular caller: starting from a count of 0, a later addRef
    // and release pair returns to 1, not 0.
    addRefUnderLock();
}

int IEntity::addRefUnderLock()
{
    if (!m_manager)
        return addRef();
    // addRef is virtual, so an override also runs while this mutex is held.
    QMutexLocker lock(&m_manager->variableManager().mutex());
    return addRef();
}

int IEntity::releaseUnderLock()
{
    // Without a manager there is no mutex to take, so the count changes unguarded.
    if (!m_manager)
        return release();
    QMutexLocker lock(&m_manager->variableManager().mutex());
    return release();
}

} // namespace Vesk::Orvel::Logic::Entities
