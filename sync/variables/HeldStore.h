#pragma once

#include <QDebug>
#include <QHash>
#include <QMap>
#include <QString>
#include <QtGlobal>

#include "sync/SyncLog.h"

namespace Vesk::Orvel::Synchronizer {

// Values kept for receivers that have not registered yet: the latest one per key, in the
// order of their last arrival, at most `cap` of them. When full, the oldest goes first; the
// first time that happens it is logged.
template<typename Key, typename T>
class HeldStore
{
public:
    HeldStore(int cap, const char* what)
        : m_cap(cap)
        , m_what(what)
    {
    }

    void put(const Key& key, const T& value)
    {
        const auto previous = m_byKey.constFind(key);
        if (previous != m_byKey.constEnd())
            m_byArrival.remove(previous.value());
        else if (m_byArrival.size() >= m_cap)
            dropOldest();
        m_byKey.insert(key, m_next);
        m_byArrival.insert(m_next, qMakePair(key, value));
        ++m_next;
    }

    // Arrival numbers in order, to walk the store while receivers may change it.
    QList<quint64> arrivals() const { return m_byArrival.keys(); }
    bool contains(quint64 arrival) const { return m_byArrival.contains(arrival); }
    const Key& keyAt(quint64 arrival) const { return m_byArrival.find(arrival)->first; }

    T take(quint64 arrival)
    {
        const QPair<Key, T> entry = m_byArrival.take(arrival);
        m_byKey.remove(entry.first);
        return entry.second;
    }

    int size() const { return m_byArrival.size(); }
    int cap() const { return m_cap; }
    void clear()
    {
        m_byArrival.clear();
        m_byKey.clear();
        m_capLogged = false;
    }

private:
    void dropOldest()
    {
        if (!m_capLogged) {
            m_capLogged = true;
            qCWarning(lcSync).noquote() << QStringLiteral("held %1 reached %2, dropping the oldest").arg(QLatin1String(m_what)).arg(m_cap);
        }
        take(m_byArrival.firstKey());
    }

    int m_cap;
    const char* m_what;
    bool m_capLogged = false;
    quint64 m_next = 0;
    QMap<quint64, QPair<Key, T>> m_byArrival;
    QHash<Key, quint64> m_byKey;
};

} // namespace Vesk::Orvel::Synchronizer
