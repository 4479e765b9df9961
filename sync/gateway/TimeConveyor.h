#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVector>

#include <map>

namespace Vesk::Orvel::Synchronizer {

// The gateway's delay conveyor: entries wait by their time stamp and leave, oldest first, once
// it has come; entries with equal stamps leave in the order they were handed over. An entry is
// placed in logarithmic time whatever the number waiting.
//
// Entries handed over with append() (the first values of a start) keep their hand-over order
// until the next insert() sorts them in with the rest; until then they leave behind the sorted
// entries, as far as their own order lets them.
//
// While merging (nobody takes entries out for a while), an entry that names what it is the
// latest value of replaces the waiting one of the same name: of the two, the one that would
// leave last stays, so the conveyor holds at most one entry per name, whatever the time it
// waits. Entries without a name (answers, records) are never merged. append() is not used
// while merging.
template<typename T>
class TimeConveyor
{
public:
    using StampOf = QDateTime (*)(const T&);
    // A null name: the entry stands for itself.
    using NameOf = QString (*)(const T&);

    explicit TimeConveyor(StampOf stamp, NameOf name = nullptr) : m_stamp(stamp), m_name(name) {}

    int size() const { return int(m_sorted.size()) + m_unsorted.size(); }
    bool isEmpty() const { return size() == 0; }

    // Returns the entries merged away (none unless merging), which the conveyor no longer holds.
    QVector<T> insert(const QVector<T>& added)
    {
        QVector<T> merged;
        if (added.isEmpty())
            return merged;
        sortIn();
        for (const T& entry : added) {
            if (!m_merging) {
                place(entry);
                continue;
            }
            const QString name = nameOf(entry);
            if (name.isNull()) {
                place(entry);
                continue;
            }
            const auto held = m_named.find(name);
            if (held == m_named.end()) {
                m_named.insert(name, place(entry));
                continue;
            }
            // An equal stamp leaves behind the held one: the newcomer is the later.
            if (held.value()->first > m_stamp(entry)) {
                merged.append(entry);
                continue;
            }
            merged.append(held.value()->second);
            m_sorted.erase(held.value());
            held.value() = place(entry);
        }
        return merged;
    }

    void append(const QVector<T>& added) { m_unsorted += added; }

    // Starting merges what already waits; the entries merged away are returned.
    QVector<T> setMerging(bool on)
    {
        QVector<T> merged;
        m_named.clear();
        m_merging = on && m_name;
        if (!m_merging)
            return merged;
        sortIn();
        for (auto it = m_sorted.begin(); it != m_sorted.end();) {
            const QString name = nameOf(it->second);
            if (name.isNull()) {
                ++it;
                continue;
            }
            // Walked in leaving order: a later entry of a name replaces the earlier one.
            const auto held = m_named.find(name);
            if (held != m_named.end()) {
                merged.append(held.value()->second);
                m_sorted.erase(held.value());
            }
            m_named.insert(name, it);
            ++it;
        }
        return merged;
    }
    bool isMerging() const { return m_merging; }

    // The entries at the front whose time has come, removed from the conveyor.
    QVector<T> takeDue(const QDateTime& now)
    {
        QVector<T> taken;
        auto it = m_sorted.begin();
        while (it != m_sorted.end() && !(it->first > now)) {
            taken.append(it->second);
            if (m_merging)
                forget(it);
            it = m_sorted.erase(it);
        }
        if (it != m_sorted.end())
            return taken;
        int due = 0;
        while (due < m_unsorted.size() && !(m_stamp(m_unsorted.at(due)) > now))
            ++due;
        if (due > 0) {
            taken += m_unsorted.mid(0, due);
            m_unsorted.erase(m_unsorted.begin(), m_unsorted.begin() + due);
        }
        return taken;
    }

    // Every entry, in the order they would leave.
    QVector<T> entries() const
    {
        QVector<T> all;
        all.reserve(size());
        for (const auto& entry : m_sorted)
            all.append(entry.second);
        all += m_unsorted;
        return all;
    }

    void clear()
    {
        m_sorted.clear();
        m_unsorted.clear();
        m_named.clear();
    }

private:
    using Sorted = std::multimap<QDateTime, T>;

    typename Sorted::iterator place(const T& entry)
    {
        // A multimap puts an entry behind those with an equal key: the hand-over order holds.
        return m_sorted.emplace(m_stamp(entry), entry);
    }

    void sortIn()
    {
        for (const T& entry : qAsConst(m_unsorted))
            place(entry);
        m_unsorted.clear();
    }

    QString nameOf(const T& entry) const { return m_name ? m_name(entry) : QString(); }

    void forget(typename Sorted::iterator it)
    {
        const QString name = nameOf(it->second);
        if (name.isNull())
            return;
        const auto held = m_named.find(name);
        if (held != m_named.end() && held.value() == it)
            m_named.erase(held);
    }

    StampOf m_stamp;
    NameOf m_name;
    Sorted m_sorted;
    QVector<T> m_unsorted;
    bool m_merging = false;
    // While merging: where the entry of each name waits.
    QHash<QString, typename Sorted::iterator> m_named;
};

} // namespace Vesk::Orvel::Synchronizer
