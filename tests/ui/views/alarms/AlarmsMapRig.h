#pragma once

// A real alarms map object with rows made the way the map makes them, over real indicator
// devices whose access rights come from a real session manager's rights map.
#include "entities/core/alerts/AlarmsMapObject.h"
#include "entities/core/tiers/EngineryObject.h"
#include "model/Enginery.h"
#include "model/auth/AccessRights.h"

#include "support/RecordingNavoManager.h"

#include <QDateTime>
#include <QJsonObject>
#include <QSet>
#include <QUuid>

#include <memory>
#include <vector>

namespace AlarmsMapTest {

using Vesk::Orvel::Auth::AccessRights;
using Vesk::Orvel::Logic::Entities::AlarmsMapObject;
using Vesk::Orvel::Logic::Entities::AlarmsMapRow;
using Vesk::Orvel::Logic::Entities::AlarmsMapRowPrivate;
using Vesk::Orvel::Logic::Entities::AlarmsMapStatus;
using Vesk::Orvel::Logic::Entities::EngineryObject;

inline QDateTime at(int minutes)
{
    return QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC).addSecs(minutes * 60);
}

// What a test says of one row; the rest keeps the values a fresh row has.
struct RowValues
{
    RowValues(const QString& unit, int status = AlarmsMapStatus::Empty, const QString& location = QStringLiteral("Hall"),
            int engineryType = 68, const QString& entityName = QStringLiteral("Detector"))
        : unit(unit)
        , status(status)
        , location(location)
        , engineryType(engineryType)
        , entityName(entityName)
    {
    }

    QString unit;   // the event text; also names the row in the tests
    int status;
    QString location;
    int engineryType;
    QString entityName;
    QString alarm = QStringLiteral("Smoke");   // the alarm name in the key; empty: the bare key
    qint64 alarmCount = -1;
    QDateTime alarmTimestamp;
    QDateTime acceptTimestamp;
};

class Rig
{
public:
    // Every device gets its own rights entry; without one a device is an editor.
    explicit Rig(int projectId = 1) : object(new AlarmsMapObject(projectId, QStringLiteral("AlarmsMap"), &manager)) {}

    ~Rig()
    {
        delete object.data();
    }

    // A new indicator device with these rights.
    EngineryObject* device(AccessRights::Enum rights = AccessRights::Editor)
    {
        const int id = 100 + int(m_devices.size());
        m_rights.insert(id, rights);
        auto record = std::make_unique<Vesk::Orvel::Zir::Enginery>();
        record->fill(QJsonObject{{"id", id},
                                 {"key", QUuid::createUuid().toString()},
                                 {"name", QStringLiteral("indicator%1").arg(id)},
                                 {"type", QStringLiteral("Indicator")}});
        auto made = std::make_unique<EngineryObject>(record.get(), EngineryObject::Providers{}, &manager);
        m_records.push_back(std::move(record));
        m_devices.push_back(std::move(made));
        installRights();
        return m_devices.back().get();
    }

    void setRights(EngineryObject* device, AccessRights::Enum rights)
    {
        m_rights.insert(device->devId(), rights);
        installRights();
    }

    // Drops the device; its rows stay and read a null entity.
    void dropDevice(EngineryObject* device)
    {
        for (auto& d : m_devices)
            if (d.get() == device)
                d.reset();
    }

    // Appends a row of the device (a new editor device when none is given).
    AlarmsMapRow* add(const RowValues& values, EngineryObject* device = nullptr)
    {
        if (!device)
            device = this->device();
        AlarmsMapRowPrivate d;
        d.entity = device;
        d.location = values.location;
        d.locations = {1};
        d.engineryType = values.engineryType;
        d.entityName = values.entityName;
        d.engineryId = device->devId();
        d.unit = values.unit;
        d.status = values.status;
        d.alarmCount = values.alarmCount;
        d.alarmTimestamp = values.alarmTimestamp;
        d.acceptTimestamp = values.acceptTimestamp;
        const QString key = values.alarm.isEmpty() ? QStringLiteral("Indicator_Alarms")
                                                 : QStringLiteral("Indicator_Alarms/%1").arg(values.alarm);
        auto* row = new AlarmsMapRow(d, key, values.unit, nullptr, object.data());
        object->appendRow(row);
        return row;
    }

    // What the map's alarm handler does when a device reports a new status for a row.
    void setStatus(AlarmsMapRow* row, int status)
    {
        row->d.status = status;
        Q_EMIT object->cellsChanged(object->rowIndex(row), QSet<int>{5, 8, 11});
    }

    BelvoTest::RecordingNavoManager manager;
    QPointer<AlarmsMapObject> object;

private:
    void installRights()
    {
        auto rights = m_rights;
        manager.initAR(std::move(rights));
        for (auto& d : m_devices)
            if (d)
                d->invalidateAccessRights(true);
    }

    Vesk::Orvel::Synchronizer::INavoManager::AbsRights m_rights;
    std::vector<std::unique_ptr<Vesk::Orvel::Zir::Enginery>> m_records;
    std::vector<std::unique_ptr<EngineryObject>> m_devices;
};

} // namespace AlarmsMapTest
