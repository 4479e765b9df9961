/*
 * Presents the rows of an alarms map object as a list model in which each column of values is a
 * role. The row pointers are copied in the constructor, extended by rowsChanged() and dropped in
 * objectDestroyed(). Values are not cached: data() reads them from the row at each call, so
 * cellsChanged() only has to announce that a row should be read again.
 */
#include "ui/views/alarms/AlarmsMapGrid.h"

#include "entities/core/alerts/AlarmsMapObject.h"
#include "ui/shell/language/MessageController.h"
#include "ui/views/alarms/AlarmsMapModel.h"

namespace Vesk::Orvel::Engine {

using Logic::Entities::AlarmsMapObject;
using Logic::Entities::AlarmsMapRow;
using Logic::Entities::AlarmsMapRowPrivate;
using Logic::Entities::AlarmsMapStatus;

namespace {

// Read at every call, so that a change of language shows at the next refresh.
QString text(const char* key)
{
    const MessageController* controller = MessageController::m_current;
    // Without a controller the key itself is shown, so the cell is not left blank.
    return controller ? controller->langString(key) : QString::fromLatin1(key);
}

} // namespace

AlarmsMapGrid::AlarmsMapGrid(AlarmsMapModel* parent, AlarmsMapObject* object)
    : QAbstractListModel(parent)
    , m_object(object)
{
    // These are the names delegates read the values by. columnCount() is the size of this table,
    // so an entry added here also adds a column.
    m_roleNames.insert(EntityRole, "ENTITY");
    m_roleNames.insert(LocationRole, "LOCATION");
    m_roleNames.insert(EngineryTypeRole, "ENGINERYTYPE");
    m_roleNames.insert(EntityNameRole, "ENTITYNAME");
    m_roleNames.insert(UnitRole, "UNIT");
    m_roleNames.insert(AlarmStatusRole, "ALARMSTATUS");
    m_roleNames.insert(AlarmTimestampRole, "ALARMTIMESTAMP");
    m_roleNames.insert(AlarmDisplayNameRole, "ALARMDISPLAYNAME");
    m_roleNames.insert(AcceptStatusRole, "ACCEPTSTATUS");
    m_roleNames.insert(AcceptTimestampRole, "ACCEPTTIMESTAMP");
    m_roleNames.insert(AcceptDisplayNameRole, "ACCEPTDISPLAYNAME");
    m_roleNames.insert(StatusRole, "STATUS");
    // A grid made without an object stays empty.
    if (!object)
        return;
    // The object's destroyed() comes before its children, the rows, are deleted: the grid is
    // empty before any row goes.
    connect(object, &QObject::destroyed, this, &AlarmsMapGrid::objectDestroyed);
    const QVector<AlarmsMapRow*> rows = object->rows();
    if (rows.isEmpty())
        return;
    // The last index is inclusive, 0 to 4 for five rows. With no rows it would be -1, which is no
    // valid range, hence the return above.
    beginInsertRows(QModelIndex(), 0, rows.size() - 1);
    m_rows = rows;
    endInsertRows();
}

AlarmsMapGrid::~AlarmsMapGrid() = default;

AlarmsMapObject* AlarmsMapGrid::object() const
{
    return m_object.data();
}

int AlarmsMapGrid::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row of this flat list, and rows have no children.
    return parent.isValid() ? 0 : m_rows.size();
}

int AlarmsMapGrid::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_roleNames.size();
}

AlarmsMapRow* AlarmsMapGrid::getRow(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : nullptr;
}

QString AlarmsMapGrid::alarmStatusText(int status)
{
    switch (status) {
    case AlarmsMapStatus::Alarmed:
    case AlarmsMapStatus::Accepted:
        // An accepted alarm still reads as alarmed in this column; acceptStatusText() tells the
        // two apart.
        return text("enumAlertStatusAlarmed");
    case AlarmsMapStatus::Invalid:
        return text("generalValueStatusInvalid");
    case AlarmsMapStatus::Empty:
        return text("generalValueStatusEmpty");
    case AlarmsMapStatus::Unaccepted:
    case AlarmsMapStatus::Normal:
        return text("enumAlertStatusNormal");
    default:
        return QString();
    }
}

QString AlarmsMapGrid::acceptStatusText(int status, qint64 alarmCount)
{
    switch (status) {
    case AlarmsMapStatus::Alarmed:
        return text("acceptStatusNotAccepted");
    case AlarmsMapStatus::Accepted:
        return text("acceptStatusAccepted");
    case AlarmsMapStatus::Unaccepted:
        // The count is of repeats, so the alarm was missed one time more than it says.
        if (alarmCount <= 0)
            return text("acceptStatusMissed");
        // An alarmCount of 2 gives the missed text followed by ": 3".
        return QStringLiteral("%1: %2").arg(text("acceptStatusMissed")).arg(alarmCount + 1);
    // Normal, invalid and empty rows have nothing to accept, so their cell stays blank.
    default:
        return QString();
    }
}

QVariant AlarmsMapGrid::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const AlarmsMapRow* row = getRow(index.row());
    if (!row)
        return {};
    const AlarmsMapRowPrivate& d = row->data();
    switch (role) {
    case EntityRole:
        return QVariant::fromValue(row->entity());
    case LocationRole:
        return d.location;
    case EngineryTypeRole:
        return d.engineryType;
    case EntityNameRole:
        return d.entityName;
    case UnitRole:
        return d.unit;
    case AlarmStatusRole:
        return alarmStatusText(d.status);
    case AlarmTimestampRole:
        return d.alarmTimestamp;
    case AlarmDisplayNameRole:
        return d.alarmDisplayName;
    case AcceptStatusRole:
        return acceptStatusText(d.status, d.alarmCount);
    case AcceptTimestampRole:
        return d.acceptTimestamp;
    case AcceptDisplayNameRole:
        return d.acceptDisplayName;
    case StatusRole:
        // The bare number does not depend on the language and, unlike the text of AlarmStatusRole,
        // keeps accepted apart from alarmed.
        return d.status;
    default:
        return {};
    }
}

void AlarmsMapGrid::rowsChanged()
{
    if (!m_object)
        return;
    const QVector<AlarmsMapRow*> rows = m_object->rows();
    const int shown = m_rows.size();
    // Rows are taken only when the object has more than are shown. Those already held are not
    // compared, so this relies on the object adding rows at its end.
    if (rows.size() <= shown)
        return;
    // With 3 rows shown and 5 in the object, rows 3 to 4 are announced and mid(3) appends just
    // those two. Views must hear of the insertion before m_rows grows.
    beginInsertRows(QModelIndex(), shown, rows.size() - 1);
    m_rows += rows.mid(shown);
    endInsertRows();
}

void AlarmsMapGrid::cellsChanged(int row, const QSet<int>& cells)
{
    Q_UNUSED(cells)
    // A row the grid does not hold (the object's signal queued past a reset) is no index.
    if (row < 0 || row >= m_rows.size())
        return;
    const QModelIndex at = index(row, 0);
    QVector<int> roles;
    // The whole row is announced whichever cells changed, since one status number feeds three
    // roles. The loop runs from 257 to 267, 11 roles, and relies on the enum staying contiguous
    // with these two at its ends.
    roles.reserve(StatusRole - LocationRole + 1);
    for (int role = LocationRole; role <= StatusRole; ++role)
        roles.append(role);
    Q_EMIT dataChanged(at, at, roles);
}

void AlarmsMapGrid::objectDestroyed()
{
    // A reset makes the views drop their indexes along with the rows. By now the guarded m_object
    // reads null, so a later rowsChanged() returns at once and cannot bring rows back.
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

} // namespace Vesk::Orvel::Engine
