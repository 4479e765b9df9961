#pragma once

#include <QDateTime>
#include <QMap>
#include <QMetaType>
#include <QPointer>
#include <QSet>
#include <QSharedDataPointer>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include "entities/core/alerts/IAlertNode.h"
#include "entities/core/base/IEntity.h"
#include "packets/alerts/AlertStatus.h"

namespace Vesk::Orvel::Zir {
class Linker;
class Root;
} // namespace Vesk::Orvel::Zir

namespace Vesk::Orvel::Rozodu {
class NamedAlert;
class OVLGroupAlertFUnit;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Logic {
class IAlertController;
} // namespace Vesk::Orvel::Logic

namespace Vesk::Orvel::Logic::Entities {

class EngineryObject;
class EngineryShell;

// Where one alarm of the map stands.
class AlarmsMapStatus
{
    Q_GADGET
public:
    enum Enum : int {
        Alarmed = 0,     // raised, not yet accepted
        Invalid = 1,     // the device calls the alarm's value invalid
        Empty = 2,       // the device has said nothing of this alarm yet
        Accepted = 3,
        Unaccepted = 4,  // went away without being accepted
        Normal = 5,
    };
    Q_ENUM(Enum)
};

// The numbers of a row's values in cellsChanged: the alarms-map grid's role less 256.
namespace AlarmsMapCell {
enum : int {
    AlarmStatus = 5,
    AlarmTimestamp = 6,
    AlarmDisplayName = 7,
    AcceptStatus = 8,
    AcceptTimestamp = 9,
    AcceptDisplayName = 10,
    Status = 11,
};
} // namespace AlarmsMapCell

// The values of one row.
struct AlarmsMapRowPrivate
{
    // Guarded: the device may go before a view lets go of the row, and a gone device reads null.
    QPointer<IEntity> entity;
    QString location;
    QVector<int> locations;
    int engineryType = -1;
    QString entityName;
    int engineryId = 0;
    QString unit;
    int status = AlarmsMapStatus::Empty;
    QDateTime alarmTimestamp;
    QString alarmDisplayName;
    qint64 alarmCount = -1;
    QDateTime acceptTimestamp;
    QString acceptDisplayName;
};

// One alarm of one indicator: a row of the map and the alert source of that alarm in the
// alarms bar. Its parent is the map object.
class AlarmsMapRow : public IAlertNode
{
    Q_OBJECT
public:
    AlarmsMapRow(const AlarmsMapRowPrivate& data, const QString& key, const QString& text,
                 IAlertController* controller, QObject* parent);
    ~AlarmsMapRow() override;

    const AlarmsMapRowPrivate& data() const { return d; }
    // "Indicator_Alarms/<alarm name>", or "Indicator_Alarms" for an alarm without a name.
    const QString& key() const { return m_key; }
    // The text of the bar message; the same as unit().
    const QString& text() const { return m_text; }
    IAlertController* controller() const { return m_controller; }

    const QString& location() const { return d.location; }
    const QVector<int>& locations() const { return d.locations; }
    int engineryType() const { return d.engineryType; }
    const QString& entityName() const { return d.entityName; }
    int engineryId() const { return d.engineryId; }
    const QString& unit() const { return d.unit; }
    int status() const { return d.status; }
    const QDateTime& alarmTimestamp() const { return d.alarmTimestamp; }
    const QString& alarmDisplayName() const { return d.alarmDisplayName; }
    qint64 alarmCount() const { return d.alarmCount; }
    const QDateTime& acceptTimestamp() const { return d.acceptTimestamp; }
    const QString& acceptDisplayName() const { return d.acceptDisplayName; }

    // Messages to the alarms bar; nothing without a controller. An invalid eventDate becomes now.
    void addRawMessage(bool alarmed, const QDateTime& date, const QDateTime& eventDate);
    void addKeyMessage(bool alarmed, const QDateTime& date, const QDateTime& eventDate);
    void deleteMessage();

    // Sends the acceptance to the device; the bar message goes when the device reports it.
    void accept(const QString& key) override;
    // Null once the device is gone.
    IEntity* entity() const override;

    // The row's values; the map object changes them as the device reports.
    AlarmsMapRowPrivate d;

private:
    QString m_key;
    QString m_text;
    IAlertController* m_controller;
};

// Every alarm of the project's indicators in one table, one row per alarm description, in the
// order the registry builds the indicators. Rows only grow while the project is loaded.
class AlarmsMapObject : public IEntity
{
    Q_OBJECT
    Q_PROPERTY(QVector<Vesk::Orvel::Logic::Entities::AlarmsMapRow*> rows READ rows NOTIFY rowsChanged)
public:
    AlarmsMapObject(int projectId, const QString& name, Synchronizer::INavoManager* manager);
    ~AlarmsMapObject() override;

    // Only counted: the map subscribes to nothing.
    int addRef() override;
    int release() override;
    int entityType() const override;

    QVector<AlarmsMapRow*> rows() const { return m_rows; }
    // The row number of a row of this map, -1 for any other.
    int rowIndex(AlarmsMapRow* row) const { return m_rowIndex.value(row, -1); }

    // Appends a row made with this object as parent and announces it; returns its row number.
    int appendRow(AlarmsMapRow* row);

    // Adds the rows of one indicator device and follows its alarms and access rights.
    virtual void initHandling(const QSharedPointer<EngineryObject>& indicator, const QSharedDataPointer<Zir::Root>& root,
                              const QSharedPointer<Zir::Linker>& linker, IAlertController* alarms);

    // The row status of an alarm from its invalid flag and its alert status.
    static AlarmsMapStatus::Enum buildStatus(bool invalid, Rozodu::AlertStatus::Enum status);

Q_SIGNALS:
    void rowsChanged();
    // row: its number in rows(); cells: the AlarmsMapCell values that changed.
    void cellsChanged(int row, const QSet<int>& cells);

private:
    using NameRows = QMap<QString, AlarmsMapRow*>;

    void alarmChanged(EngineryShell* device, Rozodu::OVLGroupAlertFUnit* alarms, const NameRows& rows);
    static void accessChanged(EngineryShell* device, Rozodu::OVLGroupAlertFUnit* alarms, const NameRows& rows);
    // What the bar shows of one alarm after a change.
    static void updateMessage(EngineryShell* device, AlarmsMapRow* row, const Rozodu::NamedAlert& alert);

    QVector<AlarmsMapRow*> m_rows;
    QMap<AlarmsMapRow*, int> m_rowIndex;
};

} // namespace Vesk::Orvel::Logic::Entities
