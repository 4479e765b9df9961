/*
 * Keeps what entities send in memory so that a test can look at it afterwards. The item packets
 * arrive as raw pointers that this class takes over: each send either wraps them into a
 * time-stamped bundle or frees them at once. The flat item lists are built from the bundles on
 * request.
 */
#include "support/RecordingNavoManager.h"

#include "packets/items/AckItem.h"
#include "packets/items/SynItem.h"

using namespace Vesk::Orvel;

namespace BelvoTest {

namespace {

// Each pointer gets its first owner here, so the sender must not delete the items or send one
// twice.
template<typename Item>
QVector<QSharedPointer<Item>> takeItems(const QVector<Item*>& items)
{
    QVector<QSharedPointer<Item>> kept;
    kept.reserve(items.size());
    for (Item* item : items)
        kept.append(QSharedPointer<Item>(item));
    return kept;
}

// The pointers are borrowed from the bundles, so they can dangle once clear() drops them.
template<typename Item>
QVector<Item*> flatten(const QVector<RecordingNavoManager::Bundle<Item>>& bundles)
{
    QVector<Item*> items;
    for (const auto& bundle : bundles)
        for (const auto& item : bundle.items)
            items.append(item.data());
    return items;
}

} // namespace

RecordingNavoManager::RecordingNavoManager(bool withTopics)
{
    if (withTopics)
        m_topics = QSharedPointer<RecordingTopicManager>::create();
}

RecordingNavoManager::~RecordingNavoManager() = default;

void RecordingNavoManager::sendRozoduSynPacket(const QVector<Rozodu::SynItem*>& items)
{
    // Counted before the keep check, so the total also covers items that are freed unread.
    synItemCount += items.size();
    if (!m_keepItems) {
        qDeleteAll(items);
        return;
    }
    synBundles.append({QDateTime::currentDateTime(), takeItems(items)});
}

void RecordingNavoManager::sendRozoduAckPacket(const QVector<Rozodu::AckItem*>& items)
{
    ackItemCount += items.size();
    if (!m_keepItems) {
        qDeleteAll(items);
        return;
    }
    ackBundles.append({QDateTime::currentDateTime(), takeItems(items)});
}

void RecordingNavoManager::sendVariablesPacket(const QVector<Synchronizer::Variable>& vars, bool isRequest,
                                               bool isRawData)
{
    variableSends.append({vars, isRequest, isRawData});
}

QSharedPointer<Synchronizer::MQTTManagerObject> RecordingNavoManager::getMQTTManagerPtr()
{
    return m_topics;
}

QVector<Rozodu::SynItem*> RecordingNavoManager::synItems() const
{
    return flatten(synBundles);
}

QVector<Rozodu::AckItem*> RecordingNavoManager::ackItems() const
{
    return flatten(ackBundles);
}

void RecordingNavoManager::clear()
{
    synBundles.clear();
    ackBundles.clear();
    variableSends.clear();
    initPackets.clear();
    fileTransfers.clear();
    synItemCount = 0;
    ackItemCount = 0;
    // Registrations and the observer stay; only the recorded requests go.
    if (m_topics) {
        m_topics->subscribed.clear();
        m_topics->unsubscribed.clear();
    }
}

} // namespace BelvoTest
