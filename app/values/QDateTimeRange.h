#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QObject>

#include <utility>

namespace Vesk::Orvel {

// A range from..to whose bounds may stand for "open" as told by a plain test function. Built
// from two bounds of which neither is open, a to earlier than from is swapped.
template<typename T>
class QRange
{
public:
    using OpenTest = bool (*)(const T&);

    QRange() = default;
    QRange(const T& from, const T& to, OpenTest isOpen = &neverOpen)
        : m_from(from), m_to(to), m_isOpen(isOpen ? isOpen : &neverOpen)
    {
        if (!m_isOpen(m_from) && !m_isOpen(m_to) && m_to < m_from)
            std::swap(m_from, m_to);
    }

    const T& from() const { return m_from; }
    const T& to() const { return m_to; }
    void setFrom(const T& from) { m_from = from; }
    void setTo(const T& to) { m_to = to; }
    bool isOpen(const T& bound) const { return m_isOpen(bound); }
    OpenTest openTest() const { return m_isOpen; }

    // Inclusive bounds; an open bound accepts everything.
    bool contains(const T& v) const
    {
        return (m_isOpen(m_from) || !(v < m_from)) && (m_isOpen(m_to) || !(m_to < v));
    }

    static bool neverOpen(const T&) { return false; }

private:
    T m_from = T();
    T m_to = T();
    OpenTest m_isOpen = &neverOpen;
};

// The QML value type of a date-time range; a null date-time is an open bound.
class QDateTimeRange
{
    Q_GADGET
    Q_PROPERTY(QDateTime from READ from WRITE setDateFrom)
    Q_PROPERTY(QDateTime to READ to WRITE setDateTo)

public:
    QDateTimeRange();
    QDateTimeRange(const QDateTime& from, const QDateTime& to);

    QDateTime from() const { return m_range.from(); }
    QDateTime to() const { return m_range.to(); }
    Q_INVOKABLE void setDateFrom(const QDateTime& from) { m_range.setFrom(from); }
    Q_INVOKABLE void setDateTo(const QDateTime& to) { m_range.setTo(to); }
    Q_INVOKABLE Vesk::Orvel::QDateTimeRange createNew(const QDateTime& from, const QDateTime& to) const;
    // False for an invalid v; otherwise inclusive, an open bound accepting everything.
    Q_INVOKABLE bool inRange(const QDateTime& v) const;

    const QRange<QDateTime>& range() const { return m_range; }

    bool operator==(const QDateTimeRange& other) const;
    bool operator!=(const QDateTimeRange& other) const { return !(*this == other); }

    static bool isOpenBound(const QDateTime& bound) { return bound.isNull(); }

private:
    QRange<QDateTime> m_range;
};

} // namespace Vesk::Orvel

Q_DECLARE_METATYPE(Vesk::Orvel::QDateTimeRange)
