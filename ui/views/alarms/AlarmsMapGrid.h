#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QMetaType>
#include <QPointer>
#include <QSet>
#include <QVector>

namespace Vesk::Orvel::Logic::Entities {
class AlarmsMapObject;
class AlarmsMapRow;
} // namespace Vesk::Orvel::Logic::Entities

namespace Vesk::Orvel::Engine {

class AlarmsMapModel;

// The alarms map's rows as a list model: always the first rowCount rows of the map object, in
// its order. The rows belong to the object; the grid holds the object guarded and lets go of
// every row the moment the object is destroyed, so a page left open over a project that went
// reads nothing of it.
class AlarmsMapGrid : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        EntityRole = 256,
        LocationRole = 257,
        EngineryTypeRole = 258,
        EntityNameRole = 259,
        UnitRole = 260,
        AlarmStatusRole = 261,
        AlarmTimestampRole = 262,
        AlarmDisplayNameRole = 263,
        AcceptStatusRole = 264,
        AcceptTimestampRole = 265,
        AcceptDisplayNameRole = 266,
        StatusRole = 267,
    };

    AlarmsMapGrid(AlarmsMapModel* parent, Logic::Entities::AlarmsMapObject* object);
    ~AlarmsMapGrid() override;

    // Null once the object is gone.
    Logic::Entities::AlarmsMapObject* object() const;

    QHash<int, QByteArray> roleNames() const override { return m_roleNames; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Null for a row outside the grid.
    Logic::Entities::AlarmsMapRow* getRow(int row) const;

    // The language texts of the two status columns.
    static QString alarmStatusText(int status);
    static QString acceptStatusText(int status, qint64 alarmCount);

public Q_SLOTS:
    // Takes the rows the object gained since the last look, at the end.
    void rowsChanged();
    // One row's values changed: that row is refreshed, every role but the entity's.
    void cellsChanged(int row, const QSet<int>& cells);

private:
    void objectDestroyed();

    QHash<int, QByteArray> m_roleNames;
    QVector<Logic::Entities::AlarmsMapRow*> m_rows;
    QPointer<Logic::Entities::AlarmsMapObject> m_object;
};

} // namespace Vesk::Orvel::Engine

Q_DECLARE_METATYPE(Vesk::Orvel::Engine::AlarmsMapGrid*)
