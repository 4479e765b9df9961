#pragma once

#include "packets/classid/ClassId.h"

#include <QMap>
#include <QObject>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVector>

namespace Vesk::Orvel::Rozodu {
class Address;
class JIItemReader;
class SynDataBase;
class SynItem;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Synchronizer {
class INavoManager;
} // namespace Vesk::Orvel::Synchronizer

namespace Vesk::Orvel::Logic::Entities {

// One entity of the loaded project as the client sees it: identity, place in the hardware
// tree, and everything it exchanges with the building through its session manager.
//
// Subscriptions follow a reference count: a class that receives data overrides addRef() and
// release() and registers on 0 -> 1, undoes on 1 -> 0. Virtuals do not reach a derived class
// from a destructor, so the base remembers every reader and topic it registered and undoes
// what is left when the entity dies still subscribed.
class IEntity : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int devId READ devId CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString entityName READ entityName CONSTANT)
    Q_PROPERTY(QString projectName READ projectName CONSTANT)
    Q_PROPERTY(int devOwnerId READ devOwnerId)

public:
    IEntity(int id, const QUuid& key, const QString& name, Synchronizer::INavoManager* manager);
    ~IEntity() override;

    // The topics of this entity for a project id and topic tails; none by default.
    virtual QStringList buildTopics(int projectId, const QStringList& tails) const;
    // Returns the new count.
    virtual int addRef();
    // Returns the new count. A release at 0 is a caller's fault: it is logged, the count stays
    // 0 and -1 is returned, so an override never undoes its registrations twice.
    virtual int release();
    virtual int entityType() const = 0;
    virtual QString entityName() const;
    // The id under which the entity's functions are addressed and registered.
    virtual int devClassId() const;

    int refCount() const { return m_refCount; }
    const QUuid& key() const { return m_key; }
    int devId() const { return m_id; }
    const QString& name() const { return m_name; }
    const QString& projectName() const { return m_projectName; }
    int devOwnerId() const { return m_ownerId; }
    void setDevOwnerId(int id) { m_ownerId = id; }
    Synchronizer::INavoManager* navoManager() const { return m_manager; }

    QSharedPointer<IEntity> zirParent() const { return m_zirParent; }
    void setZirParent(const QSharedPointer<IEntity>& parent) { m_zirParent = parent; }
    // devClassId() of each hardware ancestor, nearest first.
    QVector<int> makePath() const;

    // The caller hands the address to an item, which owns it from then on.
    Rozodu::Address* makeAddress(Rozodu::ClassId::Enum cls, bool withPath) const;
    Rozodu::Address* makeAddress(Rozodu::ClassId::Enum cls, const QString& tag, bool withPath) const;

    // Readers are keyed by (devClassId(), class id) in the session's variable manager.
    void listen(int cls, Rozodu::JIItemReader* reader);
    void listen(Rozodu::JIItemReader* reader);
    // Only a registration this entity made, and still holds, is removed.
    void shutdown(int cls);
    void shutdown(Rozodu::JIItemReader* reader);

    // The session manager takes the items over.
    void sendBundle(const QVector<Rozodu::SynItem*>& items);
    void getBundle(const Rozodu::ClassId::Enum* classes, int count) const;
    void replyAck(Rozodu::ClassId::Enum cls, const QUuid& key, long long delayMs);
    // Takes the holder over; inconsistent sets the inconsistent action flag.
    void replySyn(Rozodu::ClassId::Enum cls, const QUuid& key, long long delayMs, Rozodu::SynDataBase* data,
                  bool inconsistent);

    // Nothing without a broker topic manager, nor for an empty topic list.
    void mqttSubsribe(const QStringList& tails);
    // Only topics this entity subscribed are unsubscribed.
    void mqttUnsubsribe(const QStringList& tails);

protected:
    // The first reference of an entity that is subscribed from birth: the very last step of
    // its most-derived constructor, under the variable manager's lock so that no delivery
    // interleaves with its registrations.
    void referenceFromBirth();
    // addRef() and release() under the variable manager's lock (without a session manager,
    // without a lock).
    int addRefUnderLock();
    int releaseUnderLock();

private:
    using ItemKey = QPair<int, int>;

    int m_refCount = 0;
    QUuid m_key;
    int m_id;
    QString m_name;
    QString m_projectName;
    int m_ownerId = -1;
    QSharedPointer<IEntity> m_zirParent;
    Synchronizer::INavoManager* m_manager;
    QMap<ItemKey, Rozodu::JIItemReader*> m_listening;
    QStringList m_topics;
};

} // namespace Vesk::Orvel::Logic::Entities
