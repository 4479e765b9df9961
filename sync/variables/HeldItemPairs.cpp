/*
 * Keeps held pairs in two indexes that must change together: m_byKey finds a pair by key and tag,
 * m_byArrival orders the pairs by their last change. Both hold overloads go through place, which
 * renews or creates the entry and makes room first when the store is full. take and dropOldest
 * remove from both indexes.
 */
#include "sync/variables/HeldItemPairs.h"

#include <QDebug>

#include "sync/SyncLog.h"

namespace Vesk::Orvel::Synchronizer {

HeldItemPairs::HeldItemPairs(int cap)
    : m_cap(cap)
{
}

HeldItemPairs::Entry& HeldItemPairs::place(const Key& key, const QString& tag)
{
    auto tags = m_byKey.find(key);
    if (tags != m_byKey.end()) {
        const auto entry = tags->find(tag);
        if (entry != tags->end()) {
            // Changed now: it is the newest pair from here on.
            m_byArrival.remove(entry->arrival);
            // With a cap of 2, pairs A (0) and B (1) are held; a change to A renumbers it 2, so a
            // new pair C pushes out B.
            entry->arrival = m_next++;
            m_byArrival.insert(entry->arrival, qMakePair(key, tag));
            return *entry;
        }
    }
    if (m_byArrival.size() >= m_cap)
        dropOldest();
    // Looked up afresh, because dropOldest may have erased this key's whole map.
    Entry& entry = m_byKey[key][tag];
    entry.arrival = m_next++;
    m_byArrival.insert(entry.arrival, qMakePair(key, tag));
    return entry;
}

void HeldItemPairs::hold(const Key& key, const QString& tag, const Rozodu::SynItem& item)
{
    Pair& pair = place(key, tag).pair;
    // A state and then an acknowledgement share the pair; a second state clears that
    // acknowledgement, which belonged to the earlier one.
    if (pair.syn)
        pair.ack = nullptr;
    pair.syn = new Rozodu::SynItem(item);
}

void HeldItemPairs::hold(const Key& key, const QString& tag, const Rozodu::AckItem& item)
{
    Pair& pair = place(key, tag).pair;
    if (pair.ack)
        pair.syn = nullptr;
    pair.ack = new Rozodu::AckItem(item);
}

HeldItemPairs::Tags HeldItemPairs::take(const Key& key)
{
    Tags taken;
    const QMap<QString, Entry> tags = m_byKey.take(key);
    for (auto it = tags.constBegin(); it != tags.constEnd(); ++it) {
        m_byArrival.remove(it->arrival);
        taken.insert(it.key(), it->pair);
    }
    return taken;
}

void HeldItemPairs::clear()
{
    m_byKey.clear();
    m_byArrival.clear();
    // After a clear, reaching the cap is logged again.
    m_capLogged = false;
}

void HeldItemPairs::dropOldest()
{
    if (!m_capLogged) {
        m_capLogged = true;
        qCWarning(lcSync).noquote() << QStringLiteral("held item pairs reached %1, dropping the oldest").arg(m_cap);
    }
    // Needs at least one held pair, so the cap must be 1 or more.
    const QPair<Key, QString> oldest = m_byArrival.take(m_byArrival.firstKey());
    auto tags = m_byKey.find(oldest.first);
    tags->remove(oldest.second);
    // Keys without pairs are removed, so that contains() and keys() report only keys that hold
    // something.
    if (tags->isEmpty())
        m_byKey.erase(tags);
}

} // namespace Vesk::Orvel::Synchronizer
