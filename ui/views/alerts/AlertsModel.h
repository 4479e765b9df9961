#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Vesk::Orvel::Logic::Entities {
class IAlertNode;
}

namespace Vesk::Orvel::Engine {

// One alert of a bar, owned by its model.
struct AlertsModelRow
{
    // The pair is matched by the address the source had when the row was made, so a row whose
    // source is gone can still be removed; the guarded pointer is what QML sees.
    const void* identity = nullptr;
    QPointer<Logic::Entities::IAlertNode> node;
    QString funit;
    bool isAlarmed = false;
    QString key;
    QString text;
    QDateTime date;
    QDateTime eventDate;
    // Taken once at the insert, so that ordering never reads through a node that may be gone: the
    // device id of the node's entity (fixed for the entity's life; -1 without one), and eventDate
    // in ms since the epoch (an invalid date is the earliest).
    int devId = -1;
    qint64 eventMs = 0;
};

// The rows of one alert bar, alarmed rows first, then the newest first, then by device id and
// key. A source and its key have at most one row: a second insert of the pair replaces the
// first, at the place its new data sorts to; a row tied with others on all of that goes after
// them. GUI thread only: the text of a keyed row is looked up in the language pack when it is
// read, so a language change shows at once.
class AlertsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        ObjectRole = Qt::UserRole,
        FunitRole,
        IsAlarmedRole,
        KeyRole,
        TextRole,
        DateRole,
        EventDateRole,
    };

    explicit AlertsModel(QObject* parent = nullptr);
    ~AlertsModel() override;

    Q_INVOKABLE void insert(Vesk::Orvel::Logic::Entities::IAlertNode* node, const QString& funit, bool isAlarmed,
                            const QString& key, const QString& text, const QDateTime& date,
                            const QDateTime& eventDate);
    Q_INVOKABLE void remove(Vesk::Orvel::Logic::Entities::IAlertNode* node, const QString& funit);
    Q_INVOKABLE void clear();

    // The row of the pair, -1 when it has none.
    int position(const Vesk::Orvel::Logic::Entities::IAlertNode* node, const QString& funit) const;

    // A list: the rows have no children.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Whether row a stands before row b.
    static bool before(const AlertsModelRow& a, const AlertsModelRow& b);

private:
    using Pair = std::pair<const void*, QString>;
    struct PairLess
    {
        bool operator()(const Pair& a, const Pair& b) const
        {
            if (a.first != b.first)
                return std::less<const void*>()(a.first, b.first);
            return a.second < b.second;
        }
    };

    // Where a row of the list stands: its place in the order, then among the rows it ties with.
    int positionOf(const AlertsModelRow* row) const;

    // Owned; plain pointers, so that an insert or remove shifts the list as one block move.
    std::vector<AlertsModelRow*> m_rows;
    // Every row by its pair. A row's position follows from its order, so an insert or remove
    // renumbers nothing.
    std::map<Pair, AlertsModelRow*, PairLess> m_index;
};

} // namespace Vesk::Orvel::Engine
