/*
 * Holds the period and the active flag of a history grid as edits that are applied together.
 * Setters change the visible value at once and remember the last applied one; apply() forgets the
 * remembered values and emits intervalChanged.
 */
#include "ui/views/history/HistoryGridPeriodLimiter.h"

namespace Vesk::Orvel::Engine {

namespace {

// Date-times compare as instants; two invalid ones are equal.
bool same(const QDateTime& a, const QDateTime& b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    return a == b;
}

// Sets field to value, keeping in saved the value of the last apply while they differ.
template<typename T, typename Same>
bool change(T& field, std::unique_ptr<T>& saved, const T& value, Same equal)
{
    if (equal(field, value))
        return false;
    // The first change saves the applied value and later ones leave it: from 1, setting 2 saves 1,
    // setting 3 keeps it, and setting 1 again drops it, as the field is back at its applied value.
    if (!saved)
        saved = std::make_unique<T>(field);
    else if (equal(*saved, value))
        saved.reset();
    field = value;
    return true;
}

} // namespace

HistoryGridPeriodLimiter::HistoryGridPeriodLimiter(QObject* parent)
    : QObject(parent)
{
    const QDateTimeRange initial = defaultRange();
    m_from = initial.from();
    m_to = initial.to();
    connect(this, &HistoryGridPeriodLimiter::toChanged, this, &HistoryGridPeriodLimiter::rangeChanged);
    connect(this, &HistoryGridPeriodLimiter::fromChanged, this, &HistoryGridPeriodLimiter::rangeChanged);
}

HistoryGridPeriodLimiter::~HistoryGridPeriodLimiter() = default;

QDateTimeRange HistoryGridPeriodLimiter::defaultRange()
{
    return defaultRangeAt(QDateTime::currentDateTime());
}

QDateTimeRange HistoryGridPeriodLimiter::defaultRangeAt(const QDateTime& now)
{
    // The end is the next whole second: 12:00:00.250 gets 750 ms added and becomes 12:00:01, and
    // the start, 3601 s earlier, is 11:00:00.
    const QDateTime to = now.addMSecs(1000 - now.time().msec());
    return QDateTimeRange(to.addMSecs(-3601000), to);
}

void HistoryGridPeriodLimiter::setFrom(const QDateTime& from)
{
    if (change(m_from, m_savedFrom, from, same))
        Q_EMIT fromChanged();
}

void HistoryGridPeriodLimiter::setTo(const QDateTime& to)
{
    if (change(m_to, m_savedTo, to, same))
        Q_EMIT toChanged();
}

void HistoryGridPeriodLimiter::setRange(const QDateTimeRange& range)
{
    if (same(range.from(), m_from) && same(range.to(), m_to))
        return;
    // When both ends change, rangeChanged fires twice, the first time with the new start and the
    // old end.
    setFrom(range.from());
    setTo(range.to());
}

void HistoryGridPeriodLimiter::setIsActive(bool isActive)
{
    if (change(m_isActive, m_savedIsActive, isActive, [](bool a, bool b) { return a == b; }))
        Q_EMIT isActiveChanged();
}

void HistoryGridPeriodLimiter::resetRange()
{
    const QDateTimeRange fresh = defaultRange();
    setFrom(fresh.from());
    setTo(fresh.to());
}

void HistoryGridPeriodLimiter::apply()
{
    if (!isPending())
        return;
    // Cleared before the signal, so a listener that calls a setter already starts from the new
    // applied state.
    m_savedFrom.reset();
    m_savedTo.reset();
    m_savedIsActive.reset();
    Q_EMIT intervalChanged();
}

} // namespace Vesk::Orvel::Engine
