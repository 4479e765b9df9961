/*
 * Filters and orders the rows of the history grid for the table. A setter or remover changes one
 * filter and emits its signal only if the content really changed. The constructor ties those
 * signals to invalidate(), which makes the proxy ask filterAcceptsRow() and lessThan() again. Both
 * go straight to the source HistoryGrid for the row or sort key, while roleAt() and the methods
 * built on it take row numbers of this proxy, in the order shown.
 */
#include "ui/views/history/HistoryGridSFModel.h"

#include "ui/views/history/HistoryGrid.h"

#include <QDateTime>

#include <cmath>

namespace Vesk::Orvel::Engine {

namespace {

// Ids order with a negative v as its complement, so that -1 sits next to 0.
qint64 idKey(qint64 v)
{
    // ~v equals -v - 1, so -1 gives 0 and -5 gives 4. Unlike negation it cannot overflow for the
    // smallest qint64.
    return v < 0 ? ~v : v;
}

qint64 idKey(const QModelIndex& index)
{
    return idKey(index.data(HistoryGrid::IdRole).toLongLong());
}

bool idLess(const QModelIndex& left, const QModelIndex& right)
{
    return idKey(left) < idKey(right);
}

// Tells whether the set changed, so that assigning an equal set costs no signal and no new pass
// over the rows.
template<typename S>
bool replaceSet(S& current, const S& value)
{
    if (current == value)
        return false;
    current = value;
    return true;
}

} // namespace

HistoryGridSFModel::HistoryGridSFModel(QObject* parent) : GridSFModel(parent)
{
    // The setters rely on these connections to refresh the table; a filter whose signal is not
    // connected here would change without any visible effect.
    connect(this, &HistoryGridSFModel::filterEventTypeChanged, this, &QSortFilterProxyModel::invalidate);
    connect(this, &HistoryGridSFModel::filterLocationsChanged, this, &QSortFilterProxyModel::invalidate);
    connect(this, &HistoryGridSFModel::filterEntityNamesChanged, this, &QSortFilterProxyModel::invalidate);
    connect(this, &HistoryGridSFModel::filterEngineryTypesChanged, this, &QSortFilterProxyModel::invalidate);
    connect(this, &HistoryGridSFModel::filterDuvovodazTypesChanged, this, &QSortFilterProxyModel::invalidate);
    setSortRole(HistoryGrid::TimestampRole);
    // The column only has to exist, since lessThan() goes by the sort role. Descending order puts
    // the newest first, and among equal times the higher id.
    sort(2, Qt::DescendingOrder);
}

void HistoryGridSFModel::setFilterEventType(int type)
{
    if (m_filterEventType == type)
        return;
    m_filterEventType = type;
    Q_EMIT filterEventTypeChanged();
}

void HistoryGridSFModel::setFilterLocations(const QSet<qint32>& ids)
{
    if (replaceSet(m_filterLocations, ids))
        Q_EMIT filterLocationsChanged();
}

void HistoryGridSFModel::setFilterEntityNames(const QSet<QString>& names)
{
    if (replaceSet(m_filterEntityNames, names))
        Q_EMIT filterEntityNamesChanged();
}

void HistoryGridSFModel::setFilterEngineryTypes(const QSet<qint32>& types)
{
    if (replaceSet(m_filterEngineryTypes, types))
        Q_EMIT filterEngineryTypesChanged();
}

void HistoryGridSFModel::setFilterDuvovodazTypes(const QSet<qint32>& types)
{
    if (replaceSet(m_filterDuvovodazTypes, types))
        Q_EMIT filterDuvovodazTypesChanged();
}

void HistoryGridSFModel::removeFilterLocation(int id)
{
    // remove() is true only if the id was in the set, so removing an absent one stays silent.
    if (m_filterLocations.remove(id))
        Q_EMIT filterLocationsChanged();
}

void HistoryGridSFModel::removeFilterEntityNames(const QString& name)
{
    if (m_filterEntityNames.remove(name))
        Q_EMIT filterEntityNamesChanged();
}

void HistoryGridSFModel::removeFilterEngineryTypes(int type)
{
    if (m_filterEngineryTypes.remove(type))
        Q_EMIT filterEngineryTypesChanged();
}

void HistoryGridSFModel::removeFilterDuvovodazTypes(int type)
{
    if (m_filterDuvovodazTypes.remove(type))
        Q_EMIT filterDuvovodazTypesChanged();
}

bool HistoryGridSFModel::roleAt(int row, int role) const
{
    // An out-of-range row gives an invalid index and thus false, so QML may ask about a row that
    // has just gone.
    const QModelIndex i = index(row, 0);
    return i.isValid() && i.data(role).toBool();
}

bool HistoryGridSFModel::isHidden(int row) const
{
    return roleAt(row, HistoryGrid::IsHiddenRole);
}

bool HistoryGridSFModel::isDuvovodaz(int row) const
{
    return roleAt(row, HistoryGrid::IsDuvovodazRole);
}

bool HistoryGridSFModel::isInvalid(int row) const
{
    return roleAt(row, HistoryGrid::InvalidRole);
}

QSet<qint32> HistoryGridSFModel::intSetFromList(const QVariantList& list)
{
    QSet<qint32> out;
    for (const QVariant& v : list) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        // The range test must come before the cast, which is undefined for a double outside
        // qint32. So 3.0 is taken, while 3.5, NaN and 2147483648 are skipped.
        if (ok && std::isfinite(d) && d == std::trunc(d) && d >= -2147483648.0 && d <= 2147483647.0)
            out.insert(static_cast<qint32>(d));
    }
    return out;
}

QSet<QString> HistoryGridSFModel::stringSetFromList(const QVariantList& list)
{
    QSet<QString> out;
    for (const QVariant& v : list)
        out.insert(v.toString());
    return out;
}

// The filters combine with AND, and an empty set places no restriction. The cheap event type test
// comes first.
bool HistoryGridSFModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    Q_UNUSED(sourceParent)
    const auto* grid = qobject_cast<const HistoryGrid*>(sourceModel());
    // A slot without a row, or a source that is no HistoryGrid, is rejected here, so the tests
    // below can use the row freely.
    const HistoryGridRow* row = grid ? grid->getRow(sourceRow) : nullptr;
    if (!row)
        return false;
    const HistoryGridRowPrivate& d = row->d;
    if (m_filterEventType != ALL) {
        // COMMANDS is -1 and takes both command types: a row of type -2 passes under filter -1 or
        // -2, but a row of type -1 fails under -2. Other rows need an exact match, so type 2
        // passes only under ALARMS.
        const bool command = d.eventType == -1 || d.eventType == -2;
        if (command ? !(m_filterEventType == COMMANDS || m_filterEventType == d.eventType)
                    : m_filterEventType != d.eventType)
            return false;
    }
    // One shared id is enough: a row with locations 3 and 7 passes the filter {7, 9}. A row
    // without locations fails as soon as this filter is set.
    if (!m_filterLocations.isEmpty()) {
        bool any = false;
        for (int id : d.locationIds)
            any = any || m_filterLocations.contains(id);
        if (!any)
            return false;
    }
    if (!m_filterEntityNames.isEmpty() && !m_filterEntityNames.contains(d.entityName))
        return false;
    if (!m_filterEngineryTypes.isEmpty() && !m_filterEngineryTypes.contains(d.engineryType))
        return false;
    if (!m_filterDuvovodazTypes.isEmpty() && !m_filterDuvovodazTypes.contains(d.duvovodazType))
        return false;
    return true;
}

// Must stay a strict order, false for equal rows in both directions. The indexes belong to the
// source model, so their rows can be handed to the grid directly.
bool HistoryGridSFModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const int role = sortRole();
    // The table's usual orders read the grid's list of times and ids: through data() every
    // comparison copied two date-times and, at equal times, two ids into variants, and reached
    // them in rows scattered over the heap, several times the comparison itself.
    if (role == HistoryGrid::TimestampRole || role == HistoryGrid::IdRole) {
        const auto* grid = qobject_cast<const HistoryGrid*>(sourceModel());
        const HistoryGrid::SortKey* l = grid ? grid->sortKey(left.row()) : nullptr;
        const HistoryGrid::SortKey* r = grid ? grid->sortKey(right.row()) : nullptr;
        // If either key is missing, both sides go through data() below, which applies the same
        // rule of time first and id second.
        if (l && r) {
            if (role == HistoryGrid::TimestampRole && l->time != r->time)
                return l->time < r->time;
            // At equal times ids 7 and 8 order as 7 before 8, which the descending default turns
            // round. Without this step rows of the same instant would have no defined order among
            // themselves.
            return idKey(l->id) < idKey(r->id);
        }
    }
    const QVariant l = left.data(role);
    const QVariant r = right.data(role);
    // A role the table does not sort by, or a row without a value, keeps the journal's order.
    if (!l.isValid() || !r.isValid())
        return idLess(left, right);
    switch (role) {
    case HistoryGrid::TimestampRole: {
        const QDateTime lt = l.toDateTime();
        const QDateTime rt = r.toDateTime();
        if (lt != rt)
            return lt < rt;
        return idLess(left, right);
    }
    case HistoryGrid::EventTypeRole:
    case HistoryGrid::DuvovodazTypeRole:
        return l.toInt() < r.toInt();
    case HistoryGrid::UnitRole:
    case HistoryGrid::ValueRole:
    case HistoryGrid::LocationRole:
    case HistoryGrid::EntityNameRole:
    case HistoryGrid::DisplayNameRole:
        // Values are compared as text too, so "10" comes before "9".
        return QString::localeAwareCompare(l.toString(), r.toString()) < 0;
    case HistoryGrid::EngineryTypeRole: {
        // Groups follow the device types of the same number, ahead of the custom types.
        const int lk = l.toInt() + (left.data(HistoryGrid::IsDuvovodazRole).toBool() ? 128 : 0);
        // Both sides need the same shift: a device of type 5 keeps 5 and a group of type 5 becomes
        // 133, so the group sorts after every device type below 133.
        const int rk = r.toInt() + (right.data(HistoryGrid::IsDuvovodazRole).toBool() ? 128 : 0);
        return lk < rk;
    }
    default:
        return idLess(left, right);
    }
}

} // namespace Vesk::Orvel::Engine
