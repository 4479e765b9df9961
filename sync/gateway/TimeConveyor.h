#pragma once

#include <QDateTime>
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
template<typename T>
class TimeConveyor
{
public:
    using StampOf = QDateTime (*)(const T&);

    explicit TimeConveyor(StampOf stamp) : m_stamp(stamp) {}

    int size() const { return int(m_sorted.size()) + m_unsorted.size(); }
    bool isEmpty() const { return size() == 0; }

    void insert(const QVector<T>& added)
    {
        if (added.isEmpty())
            return;
        sortIn();
        for (const T& entry : added)
            place(entry);
    }

    void append(const QVector<T>& added) { m_unsorted += added; }

    // The entries at the front whose time has come, removed from the conveyor.
    QVector<T> takeDue(const QDateTime& now)
    {
        QVector<T> taken;
        auto it = m_sorted.begin();
        while (it != m_sorted.end() && !(it->first > now)) {
            taken.append(it->second);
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
    }

private:
    void place(const T& entry)
    {
        // A multimap puts an entry behind those with an equal key: the hand-over order holds.
        m_sorted.emplace(m_stamp(entry), entry);
    }

    void sortIn()
    {
        for (const T& entry : qAsConst(m_unsorted))
            place(entry);
        m_unsorted.clear();
    }

    StampOf m_stamp;
    std::multimap<QDateTime, T> m_sorted;
    QVector<T> m_unsorted;
};

} // namespace Vesk::Orvel::Synchronizer
