#pragma once

#include "packets/items/AckItem.h"
#include "packets/items/SynItem.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QSharedDataPointer>
#include <QString>

namespace Vesk::Orvel::Synchronizer {

// Items kept for a function (entity id, class id) that has no reader yet: per address tag one
// acknowledgement and one state item, copies of the incoming ones. A newer item of a kind whose
// place is taken replaces the whole pair. At most `cap` pairs; when full, the pair that changed
// least recently goes first, and the first time that happens it is logged.
class HeldItemPairs
{
public:
    using Key = QPair<int, int>;

    struct Pair
    {
        QSharedDataPointer<Rozodu::AckItem> ack;
        QSharedDataPointer<Rozodu::SynItem> syn;
    };
    using Tags = QMap<QString, Pair>;

    explicit HeldItemPairs(int cap);

    void hold(const Key& key, const QString& tag, const Rozodu::SynItem& item);
    void hold(const Key& key, const QString& tag, const Rozodu::AckItem& item);

    bool contains(const Key& key) const { return m_byKey.contains(key); }
    // Removes and returns every pair of the key, in tag order.
    Tags take(const Key& key);
    QList<Key> keys() const { return m_byKey.keys(); }

    int size() const { return m_byArrival.size(); }
    int cap() const { return m_cap; }
    void clear();

private:
    struct Entry
    {
        Pair pair;
        quint64 arrival = 0;
    };

    Entry& place(const Key& key, const QString& tag);
    void dropOldest();

    int m_cap;
    bool m_capLogged = false;
    quint64 m_next = 0;
    QMap<Key, QMap<QString, Entry>> m_byKey;
    QMap<quint64, QPair<Key, QString>> m_byArrival;
};

} // namespace Vesk::Orvel::Synchronizer
