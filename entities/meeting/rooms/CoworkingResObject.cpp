#include "entities/meeting/rooms/CoworkingResObject.h"

#include "entities/core/base/IEventsScheduler.h"
#include "entities/core/shells/ProviderShell.h"

#include <QJsonArray>

#include <algorithm>

namespace Vesk::Orvel::Logic::Entities {

namespace {

constexpr int kValidity = -1;

QString text(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString();
}

QDateTime dateTime(const QJsonObject& object, const char* key, const QTimeZone& zone)
{
    const QDateTime read = QDateTime::fromString(text(object, key), Qt::ISODateWithMs);
    return read.isValid() && zone.isValid() ? read.toTimeZone(zone) : read;
}

} // namespace

CoworkingResObject::CoworkingResObject(const Zir::Enginery* record, const Providers& providers,
                                       Synchronizer::INavoManager* manager)
    : EngineryObjTemplate(record, providers, manager)
{
    addValidity(kValidity, false);
    m_displayName = attributes() ? attributes()->get_displayName() : name();
    if (providers.isEmpty() || !providers.first())
        return;
    m_uuid = providers.first()->key();
    m_manager = providers.first()->zirParent();
    m_scheduler = dynamic_cast<IEventsScheduler*>(m_manager.data());
    if (m_scheduler)
        m_scheduler->subscribe(m_uuid, this);
    else
        m_manager.reset();
}

CoworkingResObject::~CoworkingResObject() = default;

QTimeZone CoworkingResObject::timeZone() const
{
    return m_scheduler ? m_scheduler->timeZone() : QTimeZone();
}

QByteArray CoworkingResObject::timeZoneWindowsId() const
{
    return m_scheduler ? m_scheduler->timeZoneWindowsId() : QByteArray();
}

QDateTime CoworkingResObject::currentLocalDateTime() const
{
    const QTimeZone zone = timeZone();
    const QDateTime now = QDateTime::currentDateTime();
    return zone.isValid() ? now.toTimeZone(zone) : now;
}

QVariant CoworkingResObject::getOrganizer() const
{
    if (!m_scheduler)
        return {};
    return QVariant::fromValue(CoworkingMember(m_scheduler->accountMailbox));
}

void CoworkingResObject::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void CoworkingResObject::fillProcessing(bool usePrivate, bool reset)
{
    if (reset) {
        m_personalMap.clear();
        m_resourceMap.clear();
        // Out of the list at once, deleted later: QML may still hold one within its turn.
        for (CoworkingEvent* event : std::as_const(m_events))
            event->deleteLater();
        m_events.clear();
        Q_EMIT eventsChanged();
        setValid(kValidity, false);
    }
    if (usePrivate != m_usePrivateProcessing) {
        m_usePrivateProcessing = usePrivate;
        Q_EMIT processingChanged();
    }
}

void CoworkingResObject::fillData(bool valid, QJsonObject personal, QJsonObject resource, QSet<QString> keys)
{
    // An operation is waiting for its answer: it re-reads the calendars itself.
    if (m_busy)
        return;
    setValid(kValidity, valid);
    const QTimeZone zone = timeZone();
    m_personalMap = buildMap(personal, zone, PersonalCalendar);
    m_resourceMap = buildMap(resource, zone, ResourceCalendar);
    buildCWEvents(keys);
    ++m_tick;
    Q_EMIT tickChanged();
}

QMap<QString, CoworkingEventItem> CoworkingResObject::buildMap(const QJsonObject& answer, const QTimeZone& zone,
                                                               FolderPlacement placement)
{
    QMap<QString, CoworkingEventItem> out;
    for (const QJsonValue value : answer.value(QStringLiteral("Items")).toArray()) {
        const QJsonObject item = value.toObject();
        if (!item.value(QStringLiteral("IsMeeting")).toBool())
            continue;
        CoworkingEventItem entry;
        entry.uid = text(item, "UID");
        entry.id = text(item, "Id");
        entry.changeKey = text(item, "ChangeKey");
        entry.data.start = dateTime(item, "Start", zone);
        entry.data.end = dateTime(item, "End", zone);
        entry.data.subject = text(item, "Subject");
        entry.data.legacyFreeBusyStatus = text(item, "LegacyFreeBusyStatus");
        entry.data.isCancelled = item.value(QStringLiteral("IsCancelled")).toBool();
        entry.data.myResponseType = text(item, "MyResponseType");
        const QJsonObject mailbox = item.value(QStringLiteral("Organizer")).toObject().value(QStringLiteral("Mailbox")).toObject();
        entry.data.organizer.name = text(mailbox, "Name");
        entry.data.organizer.email = text(mailbox, "EmailAddress");
        entry.data.placement = placement;
        out.insert(entry.uid, entry);
    }
    return out;
}

CoworkingEvent* CoworkingResObject::findEvent(const QString& uid) const
{
    for (CoworkingEvent* event : m_events)
        if (event->uid() == uid)
            return event;
    return nullptr;
}

void CoworkingResObject::insertEvent(CoworkingEvent* event)
{
    m_events.insert(std::upper_bound(m_events.begin(), m_events.end(), event, lessCoworkingEvent), event);
}

bool CoworkingResObject::mergeCalendar(const QMap<QString, CoworkingEventItem>& map, FolderPlacement placement)
{
    bool listChanged = false;
    for (const CoworkingEventItem& item : map) {
        CoworkingEvent* event = findEvent(item.uid);
        if (!event) {
            event = new CoworkingEvent(item.uid, this);
            event->setRecord(placement, item.data);
            insertEvent(event);
            listChanged = true;
            continue;
        }
        const CoworkingEventData* held = placement == PersonalCalendar ? event->personalRecord() : event->resourceRecord();
        if (!held) {
            event->setRecord(placement, item.data);
            event->emitDataChanged();
            event->emitModeChanged();
        } else if (*held != item.data) {
            event->updateRecord(placement, item.data);
            event->emitDataChanged();
        }
    }
    return listChanged;
}

void CoworkingResObject::buildCWEvents(const QSet<QString>& keys)
{
    bool listChanged = mergeCalendar(m_personalMap, PersonalCalendar);
    listChanged = mergeCalendar(m_resourceMap, ResourceCalendar) || listChanged;
    for (auto it = m_events.begin(); it != m_events.end();) {
        CoworkingEvent* event = *it;
        if (m_personalMap.contains(event->uid()) || m_resourceMap.contains(event->uid())) {
            ++it;
            continue;
        }
        event->deleteLater();
        it = m_events.erase(it);
        listChanged = true;
    }
    if (listChanged)
        Q_EMIT eventsChanged();

    if (!m_usePrivateProcessing || !m_scheduler || !keys.contains(m_scheduler->accountMailbox.email))
        return;
    for (CoworkingEvent* event : std::as_const(m_events)) {
        const CoworkingEventData* resource = event->resourceRecord();
        if (resource && event->setEnableImpersonatingEdit(keys.contains(resource->organizer.email)))
            event->emitModeChanged();
    }
}

} // namespace Vesk::Orvel::Logic::Entities
