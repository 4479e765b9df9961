/*
 * Receives the current value and the journal of the live history and passes them on to a storage
 * that views read through assistants. The first reference starts the readers and then subscribes
 * at the broker; the last release undoes this, broker first. Each permanent value of the current
 * channel is copied into the storage together with its time.
 */
#include "entities/core/history/HistoryObject.h"

#include "entities/core/history/HistoryMakers.h"
#include "entities/core/history/IJournalAssistantStorage.h"
#include "model/ZirEnums.h"
#include "sync/session/INavoManager.h"
#include "sync/session/PendingSession.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

const QString kTail = QStringLiteral("History");

} // namespace

HistoryObject::HistoryObject(int id, const QString& name, Synchronizer::INavoManager* manager)
    : IEntity(id, QUuid::createUuid(), name, manager)
    , m_current(new Rozodu::OVLFUnit<QJsonObject, 1>)
{
    m_current->setParent(this);
    m_current->setClsId(Rozodu::ClassId::History_Current);
    // There may be no maker, or it may return null; m_storage then stays null, which is why its
    // later uses test it.
    if (const HistoryMakers& makers = historyMakers(); makers.storage) {
        m_storage = makers.storage(this);
        if (m_storage)
            m_storage->setClsId(Rozodu::ClassId::History_Journal);
    }
    // A direct connection runs the slot within the emit, so stored() is read before control
    // returns to the channel.
    connect(m_current, &IStoredChannel::permanent, this, &HistoryObject::onCurrentPermanent, Qt::DirectConnection);
}

HistoryObject::~HistoryObject() = default;

Rozodu::OVLFUnit<QJsonObject, 1>* HistoryObject::current()
{
    return m_current;
}

JournalAssistant* HistoryObject::assistant(QObject* view)
{
    return m_storage ? m_storage->update(view, this, QString()) : nullptr;
}

JournalAssistant* HistoryObject::createAssistant(QObject* view)
{
    const HistoryMakers& makers = historyMakers();
    if (!makers.assistant)
        return nullptr;
    // The cast gives null when the manager is not a PendingSession, and the maker receives that
    // null.
    return makers.assistant(view, this, dynamic_cast<Synchronizer::PendingSession*>(navoManager()),
                            Rozodu::ClassId::History_Journal);
}

QStringList HistoryObject::buildTopics(int projectId, const QStringList& tails) const
{
    QStringList topics;
    // Project 7 with the tail History gives Ferro/State/7/History/#, where # is the MQTT wildcard
    // for all levels below.
    for (const QString& tail : tails)
        topics.append(QStringLiteral("Ferro/State/%1/%2/#").arg(projectId).arg(tail));
    return topics;
}

int HistoryObject::addRef()
{
    const int count = IEntity::addRef();
    if (count == 1) {
        // The readers listen before the broker subscription, so that the first message finds them
        // ready.
        listen(m_current);
        if (m_storage)
            listen(m_storage);
        mqttSubsribe({kTail});
    }
    return count;
}

int HistoryObject::release()
{
    const int count = IEntity::release();
    if (count == 0) {
        // Off the broker first, so that nothing arrives for readers about to go.
        mqttUnsubsribe({kTail});
        shutdown(m_current);
        if (m_storage)
            shutdown(m_storage);
    }
    return count;
}

int HistoryObject::entityType() const
{
    return Zir::EntityType::History;
}

void HistoryObject::onCurrentPermanent(bool, const QDateTime& t)
{
    if (m_storage)
        m_storage->updateCurrent(m_current->stored(), t, QString());
}

} // namespace Vesk::Orvel::Logic::Entities
