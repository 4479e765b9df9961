#include "ui/views/history/DateTimeRangeFilter.h"

namespace Vesk::Orvel::Engine {

template<typename T>
TRangeFilter<T>::TRangeFilter(QObject* parent) : TFilter<T>(parent), m_isOpen(&QRange<T>::neverOpen)
{
}

template<typename T>
bool TRangeFilter<T>::accepted(const T& value)
{
    return !m_isOpen(value) && (m_isOpen(m_from) || value == m_from || m_from < value)
        && (m_isOpen(m_to) || value == m_to || value < m_to);
}

template class TRangeFilter<QDateTime>;

DateTimeRangeFilter::DateTimeRangeFilter(QObject* parent) : TRangeFilter<QDateTime>(parent)
{
    // Before any range is set both bounds are null: take them as open, as a range from QML
    // does, so that a fresh filter lets every real time through rather than none.
    m_isOpen = &QDateTimeRange::isOpenBound;
}

QDateTimeRange DateTimeRangeFilter::selectedDateRange() const
{
    return QDateTimeRange(m_from, m_to);
}

void DateTimeRangeFilter::setSelectedDateRange(const QDateTimeRange& range)
{
    if (range.from() == m_from && range.to() == m_to)
        return;
    m_from = range.from();
    m_to = range.to();
    m_isOpen = range.range().openTest();
    Q_EMIT stateChanged();
}

void DateTimeRangeFilter::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    Q_EMIT stateChanged();
}

bool DateTimeRangeFilter::accepted(const QDateTime& value)
{
    // A time that is none (an impossible date) lies in no range, not even between open bounds.
    return value.isValid() && TRangeFilter<QDateTime>::accepted(value);
}

} // namespace Vesk::Orvel::Engine
