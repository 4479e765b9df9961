#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

namespace Vesk::Orvel::Logic::Entities {
class IAlertNode;
}

namespace Vesk::Orvel::Engine {

// The rows of one alert bar. A source and its key have at most one row: a second insert of the
// pair replaces the first. The latest insert stands first. GUI thread only: the text of a keyed
// row is looked up in the language pack when it is read, so a language change shows at once.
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

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Row
    {
        // The pair is matched by the address the source had when the row was made, so a row
        // whose source is gone can still be removed; the guarded pointer is what QML sees.
        const void* identity;
        QPointer<Logic::Entities::IAlertNode> node;
        QString funit;
        bool isAlarmed;
        QString key;
        QString text;
        QDateTime date;
        QDateTime eventDate;
    };

    int find(const void* identity, const QString& funit) const;

    std::vector<Row> m_rows;
};

} // namespace Vesk::Orvel::Engine
