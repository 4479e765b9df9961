#include "ui/views/alarms/AlarmsMapGridSFModel.h"

#include "entities/core/alerts/AlarmsMapObject.h"
#include "ui/views/alarms/AlarmsMapGrid.h"
#include "ui/views/history/DateTimeRangeFilter.h"

#include <QDateTime>
#include <QQmlEngine>

namespace Vesk::Orvel::Engine {

using Logic::Entities::AlarmsMapRow;
using Logic::Entities::AlarmsMapStatus;
using Logic::Entities::IEntity;

namespace {

int textCompare(const QModelIndex& left, const QModelIndex& right, int role)
{
    return QString::localeAwareCompare(left.data(role).toString(), right.data(role).toString());
}

// The order of every case the columns do not settle (a role no column sorts by, a row without
// a value): by status, then by the grid's order. A strict order, so that no two rows are each
// less than the other.
bool fallbackLess(const QModelIndex& left, const QModelIndex& right)
{
    const int ls = left.data(AlarmsMapGrid::StatusRole).toInt();
    const int rs = right.data(AlarmsMapGrid::StatusRole).toInt();
    if (ls != rs)
        return ls < rs;
    return left.row() < right.row();
}

// A null time stands before every real one.
bool timeLess(const QDateTime& left, const QDateTime& right)
{
    if (!left.isValid() || !right.isValid())
        return !left.isValid() && right.isValid();
    return left < right;
}

} // namespace

AlarmsMapGridSFModel::AlarmsMapGridSFModel(QObject* parent)
    : GridSFModel(parent)
    , m_filterStatuses{AlarmsMapStatus::Alarmed, AlarmsMapStatus::Accepted}
    , m_filterDateTime(new DateTimeRangeFilter(this))
{
    connect(this, &AlarmsMapGridSFModel::filterStatusesChanged, this, &QSortFilterProxyModel::invalidate);
    connect(m_filterDateTime, &DateTimeRangeFilter::stateChanged, this, &QSortFilterProxyModel::invalidate);
    // A row's change hides it when its status is no longer checked and moves it to its place.
    // Only when the dynamic sort is off: switching it on sorts every row again.
    connect(
        this, &QAbstractItemModel::dataChanged, this,
        [this] {
            if (!dynamicSortFilter())
                setDynamicSortFilter(true);
        },
        Qt::DirectConnection);
    setSortRole(AlarmsMapGrid::AlarmStatusRole);
    sort(4, Qt::AscendingOrder);
}

AlarmsMapGridSFModel::~AlarmsMapGridSFModel() = default;

void AlarmsMapGridSFModel::setFilterStatuses(const QSet<qint32>& statuses)
{
    if (m_filterStatuses == statuses)
        return;
    m_filterStatuses = statuses;
    Q_EMIT filterStatusesChanged();
}

void AlarmsMapGridSFModel::sort(int column, Qt::SortOrder order)
{
    m_sortColumn = column < 0 ? -1 : column;
    GridSFModel::sort(column < 0 ? -1 : 0, order);
}

void AlarmsMapGridSFModel::removeDateTime()
{
    m_filterDateTime->setEnabled(false);
}

IEntity* AlarmsMapGridSFModel::entity(int row) const
{
    const QModelIndex at = index(row, 0);
    IEntity* found = at.isValid() ? at.data(AlarmsMapGrid::EntityRole).value<IEntity*>() : nullptr;
    // The devices have no QObject parent (the registry holds them); an object without one that
    // an invokable hands to QML is the script engine's to collect, unless told otherwise.
    if (found)
        QQmlEngine::setObjectOwnership(found, QQmlEngine::CppOwnership);
    return found;
}

int AlarmsMapGridSFModel::status(int row) const
{
    const QModelIndex at = index(row, 0);
    return at.isValid() ? at.data(AlarmsMapGrid::StatusRole).toInt() : 0;
}

void AlarmsMapGridSFModel::accept(int row)
{
    const auto* grid = qobject_cast<const AlarmsMapGrid*>(sourceModel());
    const QModelIndex at = index(row, 0);
    if (!grid || !at.isValid())
        return;
    // The row checks the user's rights and sends to its device; a gone device hears nothing.
    if (AlarmsMapRow* source = grid->getRow(mapToSource(at).row()))
        source->acceptMessage(source->key());
}

void AlarmsMapGridSFModel::invertFilter(int status)
{
    if (!m_filterStatuses.remove(status))
        m_filterStatuses.insert(status);
    Q_EMIT filterStatusesChanged();
}

bool AlarmsMapGridSFModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    Q_UNUSED(sourceParent)
    const auto* grid = qobject_cast<const AlarmsMapGrid*>(sourceModel());
    const AlarmsMapRow* row = grid ? grid->getRow(sourceRow) : nullptr;
    return row && m_filterStatuses.contains(row->status());
}

bool AlarmsMapGridSFModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const int role = sortRole();
    // The status column orders by the status number, not by its text.
    const int read = role == AlarmsMapGrid::AlarmStatusRole ? int(AlarmsMapGrid::StatusRole) : role;
    const QVariant l = left.data(read);
    const QVariant r = right.data(read);
    if (!l.isValid() || !r.isValid())
        return fallbackLess(left, right);
    switch (role) {
    case AlarmsMapGrid::LocationRole:
    case AlarmsMapGrid::EngineryTypeRole:
    case AlarmsMapGrid::EntityNameRole:
    case AlarmsMapGrid::UnitRole:
    case AlarmsMapGrid::AlarmDisplayNameRole:
    case AlarmsMapGrid::AcceptStatusRole:
    case AlarmsMapGrid::AcceptDisplayNameRole:
        return QString::localeAwareCompare(l.toString(), r.toString()) < 0;
    case AlarmsMapGrid::AlarmTimestampRole:
    case AlarmsMapGrid::AcceptTimestampRole:
        return timeLess(l.toDateTime(), r.toDateTime());
    case AlarmsMapGrid::AlarmStatusRole: {
        const int ls = l.toInt();
        const int rs = r.toInt();
        if (ls != rs)
            return ls < rs;
        for (int tie : {int(AlarmsMapGrid::LocationRole), int(AlarmsMapGrid::EngineryTypeRole),
                        int(AlarmsMapGrid::EntityNameRole)}) {
            const int c = textCompare(left, right, tie);
            if (c != 0)
                return c < 0;
        }
        return false;
    }
    default:
        return fallbackLess(left, right);
    }
}

} // namespace Vesk::Orvel::Engine
