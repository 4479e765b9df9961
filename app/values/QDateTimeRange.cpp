/*
 * Implements the date-time range on top of the generic range, passing the null test as its
 * open-bound check.
 */
#include "app/values/QDateTimeRange.h"

#include "app/values/ValueTypesInit.h"

BELVO_REGISTER_VALUE_TYPES_AT_START

namespace Vesk::Orvel {

QDateTimeRange::QDateTimeRange() : m_range(QDateTime(), QDateTime(), &isOpenBound) {}

QDateTimeRange::QDateTimeRange(const QDateTime& from, const QDateTime& to) : m_range(from, to, &isOpenBound) {}

// Ignores this object's own bounds; it lets QML build a range from an existing value.
QDateTimeRange QDateTimeRange::createNew(const QDateTime& from, const QDateTime& to) const
{
    return QDateTimeRange(from, to);
}

bool QDateTimeRange::inRange(const QDateTime& v) const
{
    // Without the validity check, a fully open range would accept an invalid date-time.
    return v.isValid() && m_range.contains(v);
}

bool QDateTimeRange::operator==(const QDateTimeRange& other) const
{
    return from() == other.from() && to() == other.to();
}

} // namespace Vesk::Orvel
