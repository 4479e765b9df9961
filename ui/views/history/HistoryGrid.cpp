/*
 * Keeps the history table's rows in step with the journal writer's records. updateData() turns a
 * change of that list into new rows or removals, and insert(), append(), remove() and clear() then
 * change the slots and the sort keys together inside Qt's begin and end calls, so that views and
 * proxies follow. Reads go through getRow(), which gives null for an index out of range as well as
 * for an empty slot. remove() and clear() free no rows; updateData() schedules that before it
 * calls them.
 */
#include "ui/views/history/HistoryGrid.h"

#include "history/journal/JournalDSrcWriter.h"
#include "ui/views/history/HistoryGridPeriodLimiter.h"
#include "ui/views/history/HistoryModel.h"

#include <algorithm>

namespace Vesk::Orvel::Engine {

HistoryGrid::HistoryGrid(HistoryModel* model, Logic::Entities::JournalAssistant* assistant)
    : QAbstractListModel(model)
    , m_assistant(assistant)
    , m_periodLimiter(new HistoryGridPeriodLimiter(this))
{
    // The invalid flag (263) has no name: only the sort-filter proxy reads it, by number.
    m_roleNames.insert(IsHiddenRole, "ISHIDDEN");
    m_roleNames.insert(IsDuvovodazRole, "ISDUVOVODAZ");
    m_roleNames.insert(IdRole, "ID");
    m_roleNames.insert(EventTypeRole, "EVENTTYPE");
    m_roleNames.insert(TimestampRole, "TIMESTAMP");
    m_roleNames.insert(UnitRole, "UNIT");
    m_roleNames.insert(ValueRole, "VALUE");
    m_roleNames.insert(LocationRole, "LOCATION");
    m_roleNames.insert(EntityNameRole, "ENTITYNAME");
    m_roleNames.insert(EngineryTypeRole, "ENGINERYTYPE");
    m_roleNames.insert(DuvovodazTypeRole, "DUVOVODAZTYPE");
    m_roleNames.insert(DisplayNameRole, "DISPLAYNAME");
}

HistoryGrid::~HistoryGrid() = default;

// A row has no children: counted under a row, the slots would make every row a parent of all
// rows again for item views and the model checks.
int HistoryGrid::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int HistoryGrid::columnCount(const QModelIndex& parent) const
{
    // One column per named role, twelve here; data() goes by the role alone and ignores the
    // column.
    return parent.isValid() ? 0 : m_roleNames.size();
}

QVariant HistoryGrid::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const HistoryGridRow* row = getRow(index.row());
    if (!row)
        return {};
    const HistoryGridRowPrivate& d = row->d;
    switch (role) {
    case IsHiddenRole:
        return d.isHidden;
    case IsDuvovodazRole:
        return d.isDuvovodaz;
    case IdRole:
        return d.id;
    case TimestampRole:
        return d.timestamp;
    case EventTypeRole:
        return d.eventType;
    case UnitRole:
        return d.unit;
    case ValueRole:
        return d.value;
    case InvalidRole:
        return d.invalid;
    case LocationRole:
        return d.location;
    case EntityNameRole:
        return d.entityName;
    case EngineryTypeRole:
        // One type column serves both kinds of row.
        return d.isDuvovodaz ? d.duvovodazType : d.engineryType;
    case DuvovodazTypeRole:
        return d.duvovodazType;
    case DisplayNameRole:
        return d.displayName;
    default:
        return {};
    }
}

namespace {

HistoryGrid::SortKey keyOf(const HistoryGridRow* row)
{
    // A null row gets a default key, an invalid time and id 0, to keep both lists the same length.
    return row ? HistoryGrid::SortKey{row->d.timestamp, row->d.id} : HistoryGrid::SortKey{};
}

} // namespace

void HistoryGrid::insert(const QVector<HistoryGridRow*>& rows, int at)
{
    if (rows.isEmpty())
        return;
    beginInsertRows(QModelIndex(), at, at + rows.size() - 1);
    // The gap is opened in one step and then filled, so the rows behind it move once and not once
    // per new row.
    m_rows.insert(at, rows.size(), nullptr);
    std::copy(rows.begin(), rows.end(), m_rows.begin() + at);
    m_keys.insert(at, rows.size(), SortKey{});
    std::transform(rows.begin(), rows.end(), m_keys.begin() + at, keyOf);
    endInsertRows();
}

void HistoryGrid::append(const QVector<HistoryGridRow*>& rows)
{
    if (rows.isEmpty())
        return;
    beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size() + rows.size() - 1);
    m_rows += rows;
    for (const HistoryGridRow* row : rows)
        m_keys.append(keyOf(row));
    endInsertRows();
}

void HistoryGrid::remove(int first, int count)
{
    // A count of 0 would announce a last row before the first.
    if (count <= 0)
        return;
    beginRemoveRows(QModelIndex(), first, first + count - 1);
    m_rows.remove(first, count);
    m_keys.remove(first, count);
    endRemoveRows();
}

void HistoryGrid::clear()
{
    beginResetModel();
    m_rows.clear();
    m_keys.clear();
    endResetModel();
}

HistoryGridRow* HistoryGrid::getRow(int i) const
{
    return i >= 0 && i < m_rows.size() ? m_rows.at(i) : nullptr;
}

void HistoryGrid::updateData(Logic::Entities::JournalDSrcWriter* writer, int first, int count)
{
    if (writer) {
        const QSharedPointer<Logic::Entities::JournalDSrcWriter::Records> records = writer->getRecords();
        if (!records)
            return;
        // A change the list does not hold (a stale signal) is left alone rather than misaligning
        // the slots.
        if (first < 0 || count < 0 || first > m_rows.size() || first + count > records->size())
            return;
        // A record that gives no row still puts a null in the list, which keeps later slots on the
        // index of their record.
        QVector<HistoryGridRow*> rows;
        rows.reserve(count);
        for (int i = first; i < first + count; ++i)
            rows.append(buildRowData(records->at(i)));
        // The writer's list already holds the new records. With 10 records in it, first 4 and
        // count 2 have records behind them and go in at slot 4; first 8 and count 2 reach the end
        // and are appended.
        if (first + count < records->size())
            insert(rows, first);
        else
            append(rows);
        return;
    }
    if (first < 0) {
        // deleteLater() leaves the objects alive until control returns to the event loop, so row
        // pointers still held while the reset is announced do not dangle.
        for (HistoryGridRow* row : qAsConst(m_rows))
            if (row)
                row->deleteLater();
        clear();
        return;
    }
    // A removal that reaches past the last slot is ignored as a whole, not cut down to fit.
    if (count <= 0 || first + count > m_rows.size())
        return;
    for (int i = first; i < first + count; ++i)
        if (HistoryGridRow* row = m_rows.at(i))
            row->deleteLater();
    remove(first, count);
}

} // namespace Vesk::Orvel::Engine
