/*
 * Keeps the alerts of a bar as a sorted list model. The list m_rows owns the rows and holds their
 * order; m_index finds a row by its source and funit, and a binary search of the list then gives
 * its position. Insert, remove and clear change both containers between the model's begin and end
 * calls, so both hold the same rows when the end signal goes out. The ordering fields of a listed
 * row must not change: new data comes in through insert.
 */
#include "ui/views/alerts/AlertsModel.h"

#include "entities/core/alerts/IAlertNode.h"
#include "ui/shell/language/MessageController.h"

#include <algorithm>
#include <limits>

namespace Vesk::Orvel::Engine {

AlertsModel::AlertsModel(QObject* parent) : QAbstractListModel(parent) {}

AlertsModel::~AlertsModel()
{
    for (AlertsModelRow* row : m_rows)
        delete row;
}

bool AlertsModel::before(const AlertsModelRow& a, const AlertsModelRow& b)
{
    if (a.isAlarmed != b.isAlarmed)
        return a.isAlarmed;
    if (a.eventMs != b.eventMs)
        return a.eventMs > b.eventMs;
    if (a.devId != b.devId)
        return a.devId < b.devId;
    return a.funit < b.funit;
}

int AlertsModel::positionOf(const AlertsModelRow* row) const
{
    auto at = std::lower_bound(m_rows.begin(), m_rows.end(), row,
                               [](const AlertsModelRow* listed, const AlertsModelRow* sought) {
                                   return before(*listed, *sought);
                               });
    // Rows tied on the whole order share a place: two sources of one device with the same key.
    while (at != m_rows.end() && *at != row)
        ++at;
    Q_ASSERT(at != m_rows.end());
    return int(at - m_rows.begin());
}

int AlertsModel::position(const Logic::Entities::IAlertNode* node, const QString& funit) const
{
    const auto found = m_index.find(Pair(node, funit));
    return found == m_index.end() ? -1 : positionOf(found->second);
}

void AlertsModel::insert(Logic::Entities::IAlertNode* node, const QString& funit, bool isAlarmed,
                         const QString& key, const QString& text, const QDateTime& date, const QDateTime& eventDate)
{
    // Must come before the place is searched: the old row would shift the position and keep its
    // pair taken in m_index, where emplace does not overwrite.
    remove(node, funit);
    auto row = std::make_unique<AlertsModelRow>();
    row->identity = node;
    row->node = node;
    row->funit = funit;
    row->isAlarmed = isAlarmed;
    row->key = key;
    row->text = text;
    row->date = date;
    row->eventDate = eventDate;
    const Logic::Entities::IEntity* entity = node ? node->entity() : nullptr;
    row->devId = entity ? entity->devId() : -1;
    // Newest first puts the smallest value last: an undated alert goes to the end of its alarmed
    // or unalarmed group.
    row->eventMs = eventDate.isValid() ? eventDate.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();

    // upper_bound steps past the rows equal in order, so a newcomer tied with the rows at 2 and 3
    // goes to 4.
    const auto at = std::upper_bound(m_rows.begin(), m_rows.end(), row.get(),
                                     [](const AlertsModelRow* added, const AlertsModelRow* listed) {
                                         return before(*added, *listed);
                                     });
    const int p = int(at - m_rows.begin());
    beginInsertRows(QModelIndex(), p, p);
    m_index.emplace(Pair(node, funit), row.get());
    m_rows.insert(m_rows.begin() + p, row.get());
    // The list holds the pointer from here on; remove, clear or the destructor deletes it.
    row.release();
    endInsertRows();
}

void AlertsModel::remove(Logic::Entities::IAlertNode* node, const QString& funit)
{
    const auto found = m_index.find(Pair(node, funit));
    if (found == m_index.end())
        return;
    // Found before anything is taken out, since the search reads the row and needs it in the list.
    const int p = positionOf(found->second);
    beginRemoveRows(QModelIndex(), p, p);
    m_index.erase(found);
    delete m_rows[std::size_t(p)];
    m_rows.erase(m_rows.begin() + p);
    endRemoveRows();
}

void AlertsModel::clear()
{
    beginResetModel();
    for (AlertsModelRow* row : m_rows)
        delete row;
    m_rows.clear();
    m_index.clear();
    endResetModel();
}

int AlertsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int AlertsModel::columnCount(const QModelIndex& parent) const
{
    // Seven, one for each role; data() looks at the role and not the column, so the columns of a
    // row give the same values.
    return parent.isValid() ? 0 : EventDateRole - ObjectRole + 1;
}

QVariant AlertsModel::data(const QModelIndex& index, int role) const
{
    if (index.row() < 0 || index.row() >= rowCount())
        return {};
    const AlertsModelRow& row = *m_rows[std::size_t(index.row())];
    switch (role) {
    case ObjectRole:
        // Null once the source is destroyed; the row itself stays until it is removed.
        return QVariant::fromValue(row.node.data());
    case FunitRole:
        return row.funit;
    case IsAlarmedRole:
        return row.isAlarmed;
    case KeyRole:
        return row.key;
    case TextRole:
        // A key wins over the text; without a message controller the key itself is shown.
        if (row.key.isEmpty())
            return row.text;
        if (const MessageController* messages = MessageController::m_current)
            return messages->langString(row.key.toLocal8Bit().constData());
        return row.key;
    case DateRole:
        return row.date;
    case EventDateRole:
        return row.eventDate;
    default:
        return {};
    }
}

QHash<int, QByteArray> AlertsModel::roleNames() const
{
    return {
        {ObjectRole, "_object"}, {FunitRole, "_funit"}, {IsAlarmedRole, "_isAlarmed"}, {KeyRole, "_key"},
        {TextRole, "_text"},     {DateRole, "_date"},   {EventDateRole, "_eventDate"},
    };
}

} // namespace Vesk::Orvel::Engine
