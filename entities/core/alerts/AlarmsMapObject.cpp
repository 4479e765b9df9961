/*
 * Builds the table of alarms and keeps it and the alarm messages in step with the devices.
 * initHandling makes one row for each alarm described in an indicator's project record, fills it
 * from the channel's stored alerts and connects to the device. After that alarmChanged compares
 * one alarm with its row and reports the cells that differ, while accessChanged only reconsiders
 * messages. Rows pass their messages to the alert controller, if there is one.
 */
#include "entities/core/alerts/AlarmsMapObject.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QMetaEnum>
#include <QThread>
#include <QUuid>

#include "entities/core/alerts/IAlertController.h"
#include "entities/core/tiers/EngineryObject.h"
#include "model/Enginery.h"
#include "model/Linker.h"
#include "model/Root.h"
#include "model/Sender.h"
#include "model/ZirEnums.h"
#include "model/ZirFunctions.h"
#include "model/attributes/IndicatorAttributes.h"
#include "packets/alerts/Alarm.h"
#include "packets/alerts/AlertStateValue.h"
#include "packets/alerts/NamedAlert.h"
#include "packets/classid/ClassId.h"
#include "packets/interfaces/live/generic/JIOVLGenericIndicator.h"
#include "packets/units/live/OVLGroupAlertFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using Rozodu::NamedAlert;

// The result points into the given list, so callers keep their list alive and unchanged while they
// use it. An unknown name gives null.
const NamedAlert* findAlert(const QList<NamedAlert>& alerts, const QString& name)
{
    for (const NamedAlert& alert : alerts) {
        if (alert.name() == name)
            return &alert;
    }
    return nullptr;
}

// The display name of the sender the channel keeps for an alarm name; false when it keeps none.
bool senderName(const Rozodu::OVLGroupAlertFUnit& alarms, const QString& name, QString& out)
{
    const QJsonObject senders = alarms.senderObject();
    const auto found = senders.constFind(name);
    if (found == senders.constEnd())
        return false;
    Auth::Sender sender;
    sender.fill(found.value().toObject());
    QString text;
    Auth::fillDisplayName(&sender, text);
    out = text;
    return true;
}

QString alarmSenderName(const Rozodu::Alarm& alarm)
{
    QString text;
    Auth::fillDisplayName(alarm.get_sender(), text);
    return text;
}

// Turns the enum value into its key text, which starts the key of every row.
QString keyName()
{
    return QString::fromLatin1(
        QMetaEnum::fromType<Rozodu::ClassId::Enum>().valueToKey(Rozodu::ClassId::Indicator_Alarms));
}

// The controller lives in the GUI: a message raised while the registry is built on its
// loader thread reaches it there.
template<typename F>
void onGuiThread(F&& call)
{
    // A call from another thread is queued and runs after the caller has moved on, so what it
    // captures must be copied or guarded. Without an application object it runs at once.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        call();
    else
        QMetaObject::invokeMethod(app, std::forward<F>(call), Qt::QueuedConnection);
}

} // namespace

AlarmsMapRow::AlarmsMapRow(const AlarmsMapRowPrivate& data, const QString& key, const QString& text,
                           IAlertController* controller, QObject* parent)
    : IAlertNode(parent)
    , d(data)
    , m_key(key)
    , m_text(text)
    , m_controller(controller)
{
}

AlarmsMapRow::~AlarmsMapRow() = default;

// A message with no valid event time is stamped with the current time.
void AlarmsMapRow::addRawMessage(bool alarmed, const QDateTime& date, const QDateTime& eventDate)
{
    if (m_controller)
        m_controller->addRawMessage(this, m_key, alarmed, m_text, date,
                                    eventDate.isValid() ? eventDate : QDateTime::currentDateTime());
}

void AlarmsMapRow::addKeyMessage(bool alarmed, const QDateTime& date, const QDateTime& eventDate)
{
    if (m_controller)
        m_controller->addKeyMessage(this, m_key, alarmed, m_text, date,
                                    eventDate.isValid() ? eventDate : QDateTime::currentDateTime());
}

void AlarmsMapRow::deleteMessage()
{
    if (m_controller)
        m_controller->deleteMessage(this, m_key);
}

void AlarmsMapRow::accept(const QString& key)
{
    trySend(key);
}

IEntity* AlarmsMapRow::entity() const
{
    return d.entity.data();
}

// The map has no project record to take a key from, so it gets a random one for each instance.
AlarmsMapObject::AlarmsMapObject(int projectId, const QString& name, Synchronizer::INavoManager* manager)
    : IEntity(projectId, QUuid::createUuid(), name, manager)
{
}

AlarmsMapObject::~AlarmsMapObject() = default;

int AlarmsMapObject::addRef()
{
    return IEntity::addRef();
}

int AlarmsMapObject::release()
{
    return IEntity::release();
}

int AlarmsMapObject::entityType() const
{
    return Zir::EntityType::AlarmsMap;
}

// Invalid data outranks the status: an alarmed alert marked invalid shows as Invalid, not Alarmed.
// A status outside the four known values gives Empty.
AlarmsMapStatus::Enum AlarmsMapObject::buildStatus(bool invalid, Rozodu::AlertStatus::Enum status)
{
    if (invalid)
        return AlarmsMapStatus::Invalid;
    switch (status) {
    case Rozodu::AlertStatus::Alarmed:
        return AlarmsMapStatus::Alarmed;
    case Rozodu::AlertStatus::Normal:
        return AlarmsMapStatus::Normal;
    case Rozodu::AlertStatus::Accepted:
        return AlarmsMapStatus::Accepted;
    case Rozodu::AlertStatus::Unaccepted:
        return AlarmsMapStatus::Unaccepted;
    }
    return AlarmsMapStatus::Empty;
}

int AlarmsMapObject::appendRow(AlarmsMapRow* row)
{
    if (!row)
        return -1;
    // A row that is already listed keeps its number, and no signal is sent.
    const auto known = m_rowIndex.constFind(row);
    if (known != m_rowIndex.constEnd())
        return known.value();
    // The map owns its rows, whoever made them.
    row->setParent(this);
    // The number is the row's position in m_rows, taken before appending: the first row gets 0.
    // cellsChanged later names the row by it.
    const int number = m_rows.size();
    m_rowIndex.insert(row, number);
    m_rows.append(row);
    Q_EMIT rowsChanged();
    return number;
}

void AlarmsMapObject::initHandling(const QSharedPointer<EngineryObject>& indicator,
                                   const QSharedDataPointer<Zir::Root>& root, const QSharedPointer<Zir::Linker>& linker,
                                   IAlertController* controller)
{
    if (!indicator || !root || !linker)
        return;
    const int index = linker->findEngineryIndex(indicator->devId());
    // The index comes from the linker but is used on the root's list, so it is checked against
    // that list's size.
    if (index < 0 || index >= root->engineries().size())
        return;
    const Zir::Enginery* record = root->engineries().at(index).constData();

    // Everything the rows of this indicator have in common is gathered once and copied for each
    // alarm.
    AlarmsMapRowPrivate base;
    base.entity = indicator.data();
    base.engineryId = record->get_id();
    Zir::fillEngLocationName(base.engineryId, base.location, base.locations, *root, *linker);
    // Only indicators get rows, so the record's own type always names the row when the project
    // gives it no custom type. The event log's "Logging/EnableEngineryDefaultType" is not asked:
    // off, as it is by default, it would leave every row of a project without custom types
    // -1, the language pack's "Unknown type".
    base.engineryType = Zir::getCustomType(base.engineryId, *root, *linker);
    if (base.engineryType < 0)
        base.engineryType = int(record->get_type());
    base.entityName = record->entityName();

    // The map sits below the device families: it reaches the indicator through its live aspect
    // and its alarm descriptions through the record's attributes.
    auto* aspect = qobject_cast<Rozodu::JIOVLGenericIndicator*>(indicator.data());
    // A device without the indicator aspect or without an alarm channel gets no rows and no
    // connections.
    Rozodu::OVLGroupAlertFUnit* alarms = aspect ? aspect->alarms() : nullptr;
    if (record->get_type() != Zir::EngineryType::Indicator || !alarms)
        return;

    // Access rights decide only about messages: the rows are made even when the device isn't
    // visible.
    const bool visible = indicator->absAccessRights() != Auth::AccessRights::None;
    const QList<NamedAlert> current = alarms->stored().value();
    NameRows byName;
    if (const auto* attributes = record->attributesAs<Zir::IndicatorAttributes>()) {
        for (const QSharedDataPointer<Zir::AlarmParams>& params : attributes->get_alarms()) {
            // The empty slot of a JSON null in the project's list describes no alarm.
            if (!params)
                continue;
            const QString& name = params->get_name();
            AlarmsMapRowPrivate data = base;
            // An alarm called Smoke gets the class key, a slash and Smoke; a nameless one gets the
            // class key alone.
            const QString key = name.isEmpty() ? keyName() : QStringLiteral("%1/%2").arg(keyName(), name);
            // Only a null title falls back to the key. A title that is empty but not null is kept.
            const QString title = params->has_title() ? params->get_title()->value() : QString();
            data.unit = title.isNull() ? key : title;

            // These values stand when the channel has no alert of this name yet: the row is still
            // made, but a Normal status raises no message.
            Rozodu::AlertStatus::Enum raw = Rozodu::AlertStatus::Normal;
            bool invalid = false;
            QDateTime eventTime;
            if (const NamedAlert* alert = findAlert(current, name)) {
                Rozodu::AlertStateValue value;
                value.fill(alert->object());
                data.status = buildStatus(alert->invalid(), value.get_status());
                if (const Rozodu::Alarm* alarm = value.get_alarm()) {
                    data.alarmTimestamp = alarm->get_timestamp();
                    Auth::fillDisplayName(alarm->get_sender(), data.alarmDisplayName);
                    data.alarmCount = qint64(alarm->get_count());
                }
                // The alert's own timestamp counts as the time of acceptance only in this status.
                if (data.status == AlarmsMapStatus::Accepted) {
                    data.acceptTimestamp = alert->timestamp();
                    senderName(*alarms, name, data.acceptDisplayName);
                }
                raw = value.get_status();
                invalid = alert->invalid();
                eventTime = alert->timestamp();
            }

            auto* row = new AlarmsMapRow(data, key, data.unit, controller, this);
            appendRow(row);
            byName.insert(name, row);

            if (!visible || invalid)
                continue;
            // Normal and accepted alarms need no message at the start. An unaccepted one gets a
            // message with the alarmed flag off.
            if (raw == Rozodu::AlertStatus::Alarmed || raw == Rozodu::AlertStatus::Unaccepted) {
                const bool alarmed = raw == Rozodu::AlertStatus::Alarmed;
                // The call may run later on the GUI thread, when the row may be gone, hence the
                // guarded pointer. The status and time are captured by value, as they were while
                // the row was built.
                onGuiThread([guarded = QPointer<AlarmsMapRow>(row), alarmed, eventTime] {
                    if (guarded)
                        guarded->addRawMessage(alarmed, QDateTime(), eventTime);
                });
            }
        }
    }

    // The map object is the connections' context as well: the handlers reach it and its rows
    // through plain pointers, so they end with it whichever of it and the device goes first.
    const QPointer<EngineryShell> device(indicator.data());
    const QPointer<Rozodu::OVLGroupAlertFUnit> channel(alarms);
    // The direct connection runs the handler inside the emission, so alarmChanged reads lastTag
    // before control returns to the channel. The lambda holds its own copy of byName.
    connect(alarms, &IStoredChannel::permanent, this,
            [this, device, channel, byName] {
                if (device && channel)
                    alarmChanged(device, channel, byName);
            },
            Qt::DirectConnection);
    // A change of rights can hide or reveal any message of the device, so all its alerts are gone
    // through again.
    connect(indicator.data(), &EngineryShell::absAccessRightsChanged, this,
            [device, channel, byName] {
                if (device && channel)
                    accessChanged(device, channel, byName);
            },
            Qt::DirectConnection);
}

// Handles just the alarm named by the channel's last tag. A name with no stored alert or no row is
// ignored.
void AlarmsMapObject::alarmChanged(EngineryShell* device, Rozodu::OVLGroupAlertFUnit* alarms, const NameRows& rows)
{
    const QString name = alarms->lastTag();
    const QList<NamedAlert> current = alarms->stored().value();
    const NamedAlert* alert = findAlert(current, name);
    if (!alert)
        return;
    AlarmsMapRow* row = rows.value(name, nullptr);
    if (!row)
        return;
    AlarmsMapRowPrivate& data = row->d;
    Rozodu::AlertStateValue value;
    value.fill(alert->object());
    // A set, so a cell touched by two changes is reported once.
    QSet<int> cells;

    const int status = buildStatus(alert->invalid(), value.get_status());
    // One status feeds three cells. Going from Alarmed to Accepted marks all three, and the
    // acceptance time and sender are added below if they differ.
    if (status != data.status) {
        data.status = status;
        cells << AlarmsMapCell::AlarmStatus << AlarmsMapCell::AcceptStatus << AlarmsMapCell::Status;
    }
    if (const Rozodu::Alarm* alarm = value.get_alarm()) {
        if (alarm->get_timestamp() != data.alarmTimestamp) {
            data.alarmTimestamp = alarm->get_timestamp();
            cells << AlarmsMapCell::AlarmTimestamp;
        }
        const QString sender = alarmSenderName(*alarm);
        if (sender != data.alarmDisplayName) {
            data.alarmDisplayName = sender;
            cells << AlarmsMapCell::AlarmDisplayName;
        }
        // The count has no cell of its own here: a change from 2 to 3 marks AcceptStatus.
        if (qint64(alarm->get_count()) != data.alarmCount) {
            data.alarmCount = qint64(alarm->get_count());
            cells << AlarmsMapCell::AcceptStatus;
        }
    } else {
        // Only cells that held something are cleared and reported.
        if (!data.alarmTimestamp.isNull()) {
            data.alarmTimestamp = QDateTime();
            cells << AlarmsMapCell::AlarmTimestamp;
        }
        if (!data.alarmDisplayName.isEmpty()) {
            data.alarmDisplayName = QString();
            cells << AlarmsMapCell::AlarmDisplayName;
        }
        // -1 stands for no count, so a row already cleared is not reported again.
        if (data.alarmCount != -1) {
            data.alarmCount = -1;
            cells << AlarmsMapCell::AcceptStatus;
        }
    }
    // Tests the status stored above, so the acceptance data follows the new state and not the
    // previous one.
    if (data.status == AlarmsMapStatus::Accepted) {
        if (alert->timestamp() != data.acceptTimestamp) {
            data.acceptTimestamp = alert->timestamp();
            cells << AlarmsMapCell::AcceptTimestamp;
        }
        QString sender;
        // When the channel keeps no sender for the alarm, the name already shown stays.
        if (senderName(*alarms, name, sender) && sender != data.acceptDisplayName) {
            data.acceptDisplayName = sender;
            cells << AlarmsMapCell::AcceptDisplayName;
        }
    } else {
        // Leaving the accepted state clears the acceptance data, so a new alarm doesn't show who
        // accepted the previous one.
        if (!data.acceptTimestamp.isNull()) {
            data.acceptTimestamp = QDateTime();
            cells << AlarmsMapCell::AcceptTimestamp;
        }
        if (!data.acceptDisplayName.isEmpty()) {
            data.acceptDisplayName = QString();
            cells << AlarmsMapCell::AcceptDisplayName;
        }
    }
    if (!cells.isEmpty())
        Q_EMIT cellsChanged(m_rowIndex.value(row), cells);
    // Done even when no cell changed, because the message also depends on the access rights, which
    // the row doesn't hold.
    updateMessage(device, row, *alert);
}

void AlarmsMapObject::accessChanged(EngineryShell* device, Rozodu::OVLGroupAlertFUnit* alarms, const NameRows& rows)
{
    const QList<NamedAlert> current = alarms->stored().value();
    for (const NamedAlert& alert : current) {
        // Alerts the project doesn't describe have no row and are skipped.
        if (AlarmsMapRow* row = rows.value(alert.name(), nullptr))
            updateMessage(device, row, alert);
    }
}

// Decides between showing and deleting a row's message. Missing rights or invalid data delete it
// whatever the status; otherwise Alarmed and Unaccepted show it, and the remaining statuses delete
// it.
void AlarmsMapObject::updateMessage(EngineryShell* device, AlarmsMapRow* row, const NamedAlert& alert)
{
    if (device->absAccessRights() == Auth::AccessRights::None || alert.invalid()) {
        row->deleteMessage();
        return;
    }
    Rozodu::AlertStateValue value;
    value.fill(alert.object());
    switch (value.get_status()) {
    case Rozodu::AlertStatus::Alarmed:
        row->addRawMessage(true, QDateTime(), alert.timestamp());
        break;
    case Rozodu::AlertStatus::Unaccepted:
        row->addRawMessage(false, QDateTime(), alert.timestamp());
        break;
    default:
        row->deleteMessage();
        break;
    }
}

} // namespace Vesk::Orvel::Logic::Entities
