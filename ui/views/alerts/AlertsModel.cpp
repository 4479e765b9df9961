#include "ui/views/alerts/AlertsModel.h"

#include "entities/core/alerts/IAlertNode.h"
#include "ui/shell/language/MessageController.h"

namespace Vesk::Orvel::Engine {

AlertsModel::AlertsModel(QObject* parent) : QAbstractListModel(parent) {}

AlertsModel::~AlertsModel() = default;

int AlertsModel::find(const void* identity, const QString& funit) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].identity == identity && m_rows[i].funit == funit)
            return int(i);
    }
    return -1;
}

void AlertsModel::insert(Logic::Entities::IAlertNode* node, const QString& funit, bool isAlarmed,
                         const QString& key, const QString& text, const QDateTime& date, const QDateTime& eventDate)
{
    remove(node, funit);
    beginInsertRows(QModelIndex(), 0, 0);
    m_rows.insert(m_rows.begin(), Row{node, node, funit, isAlarmed, key, text, date, eventDate});
    endInsertRows();
}

void AlertsModel::remove(Logic::Entities::IAlertNode* node, const QString& funit)
{
    const int at = find(node, funit);
    if (at < 0)
        return;
    beginRemoveRows(QModelIndex(), at, at);
    m_rows.erase(m_rows.begin() + at);
    endRemoveRows();
}

void AlertsModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int AlertsModel::rowCount(const QModelIndex&) const
{
    return int(m_rows.size());
}

int AlertsModel::columnCount(const QModelIndex&) const
{
    return EventDateRole - ObjectRole + 1;
}

QVariant AlertsModel::data(const QModelIndex& index, int role) const
{
    if (index.row() < 0 || index.row() >= rowCount())
        return {};
    const Row& row = m_rows[std::size_t(index.row())];
    switch (role) {
    case ObjectRole:
        return QVariant::fromValue(row.node.data());
    case FunitRole:
        return row.funit;
    case IsAlarmedRole:
        return row.isAlarmed;
    case KeyRole:
        return row.key;
    case TextRole:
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
