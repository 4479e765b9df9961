/*
 * Keeps the events of one bookable resource in step with two calendars, and runs bookings on it
 * through the scheduler its manager implements. Server answers are parsed into two maps keyed by
 * UID, one per calendar, and buildCWEvents turns both into a single sorted list of event objects
 * for QML. A calendar operation runs its checks, sets busy, makes its calls through ask, then
 * merges the result and clears busy, at once or after timed re-reads. The busy flag is the shared
 * lock: while it is set, fillData drops incoming data and mayStart refuses new operations.
 */
#include "entities/meeting/rooms/CoworkingResObject.h"

#include "app/ErrorBoundary.h"
#include "app/values/Conversions.h"
#include "entities/core/base/IEventsScheduler.h"
#include "entities/core/registry/DeviceCommands.h"
#include "entities/core/shells/ProviderShell.h"
#include "entities/meeting/MeetingLog.h"
#include "entities/meeting/booking/CoworkingPersona.h"

#include <QJsonArray>
#include <QPointer>
#include <QQmlEngine>
#include <QTimer>

#include <algorithm>

namespace Vesk::Orvel::Logic::Entities {

namespace {

// The one validity key of this resource. It starts as not valid; fillData sets it to the value it
// is given, fail clears it, and answers that were read successfully set it.
constexpr int kValidity = -1;

// A missing key, or a value that is not a string, gives a null text, so the parsers need no check
// for each field.
QString text(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString();
}

QString quoted(const QString& value)
{
    return QLatin1Char('"') + value + QLatin1Char('"');
}

// Wraps one item as a list with a single object, the same shape as the Items array of a find
// answer, so findTargets can return either one.
QJsonArray targetOf(const CoworkingEventItem& item)
{
    return QJsonArray{QJsonObject{{QStringLiteral("Id"), item.id}, {QStringLiteral("ChangeKey"), item.changeKey}}};
}

// An answer without Items gives an empty array: loops over it run zero times instead of failing.
QJsonArray itemsOf(const QJsonObject& answer)
{
    return answer.value(QStringLiteral("Items")).toArray();
}

// The picture fields stay empty here, because the attendee entries carry only a name and an
// address; mergeMembers and loadPicture fill them later. A missing list gives an empty result.
QList<MailBoxDataItem> attendees(const QJsonObject& item, const char* key)
{
    QList<MailBoxDataItem> out;
    for (const QJsonValue value : item.value(QLatin1String(key)).toArray()) {
        const QJsonObject mailbox = value.toObject().value(QStringLiteral("Mailbox")).toObject();
        out.append(MailBoxDataItem{mailbox.value(QStringLiteral("Name")).toString(),
                                   mailbox.value(QStringLiteral("EmailAddress")).toString(), QString(), QString()});
    }
    return out;
}

// The fresh list takes over the pictures of the members it keeps; true when a member came or
// went (a new name alone is no change).
bool mergeMembers(const QList<MailBoxDataItem>& fresh, QList<MailBoxDataItem>& current)
{
    // Members are matched by address, and each match is struck from this copy, so what remains at
    // the end has left. With current a, b and fresh b, c: b matches and keeps its picture, c
    // counts as added, a remains, and the result is true.
    QList<MailBoxDataItem> left = current;
    QList<MailBoxDataItem> merged = fresh;
    bool added = false;
    for (MailBoxDataItem& member : merged) {
        const auto same = std::find_if(left.begin(), left.end(),
                                       [&member](const MailBoxDataItem& m) { return m.email == member.email; });
        if (same == left.end()) {
            added = true;
            continue;
        }
        member.image = same->image;
        member.imageType = same->imageType;
        // Each old entry serves one match only, so an address listed twice in the fresh list needs
        // two old entries; otherwise the second counts as added.
        left.erase(same);
    }
    // Stored even when the result is false, so a changed name or order still reaches the caller.
    current = merged;
    return added || !left.isEmpty();
}

// Converts the instant, not the clock digits: 09:00Z in a zone three hours ahead of UTC becomes
// 12:00. An unreadable text stays an invalid date, and without a valid zone the time stays as it
// was read.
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
    // Without a provider there is neither a key nor a manager. The request signals are then left
    // unconnected and m_scheduler stays unset, which the methods below test before they use it.
    if (providers.isEmpty() || !providers.first())
        return;
    m_uuid = providers.first()->key();
    m_manager = providers.first()->zirParent();
    // The manager serves this resource only if it also implements IEventsScheduler. If it does
    // not, the reference to it is dropped and the operations return at their scheduler check.
    m_scheduler = dynamic_cast<IEventsScheduler*>(m_manager.data());
    if (m_scheduler)
        m_scheduler->subscribe(m_uuid, this);
    else
        m_manager.reset();
    // Queued, so that QML never waits for the mail server.
    connect(this, &CoworkingResObject::fillMembers, this, &CoworkingResObject::_fillMembers, Qt::QueuedConnection);
    connect(this, &CoworkingResObject::addMeeting, this, &CoworkingResObject::_addMeeting, Qt::QueuedConnection);
    connect(this, &CoworkingResObject::changeMeeting, this, &CoworkingResObject::_changeMeeting, Qt::QueuedConnection);
    connect(this, &CoworkingResObject::releaseMeeting, this, &CoworkingResObject::_releaseMeeting, Qt::QueuedConnection);
}

CoworkingResObject::~CoworkingResObject() = default;

// An invalid zone without a scheduler, which dateTime and currentLocalDateTime take to mean that
// times are not converted.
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

// An empty variant without a scheduler; otherwise a member built from the scheduler's own account
// mailbox.
QVariant CoworkingResObject::getOrganizer() const
{
    if (!m_scheduler)
        return {};
    return QVariant::fromValue(CoworkingMember(m_scheduler->accountMailbox));
}

// Signals only on a real change, so clearing the flag again on a failure path costs QML nothing.
void CoworkingResObject::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

// Switches between the two processing modes and, on reset, forgets everything read so far. The
// reset comes first, so when processingChanged goes out the list is already empty and the new mode
// never meets events gathered under the old one.
void CoworkingResObject::fillProcessing(bool usePrivate, bool reset)
{
    if (reset) {
        m_personalMap.clear();
        m_resourceMap.clear();
        // Out of the list at once, deleted later: QML may still hold one within its turn.
        for (CoworkingEvent* event : std::as_const(m_events))
            event->deleteLater();
        // Emptied before the signal, so a handler that reads the list back finds none of the
        // events that are about to be deleted.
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
    // Set from the caller's flag even when the answers hold no items; in that case both maps
    // become empty and buildCWEvents removes all events.
    setValid(kValidity, valid);
    const QTimeZone zone = timeZone();
    m_personalMap = buildMap(personal, zone, PersonalCalendar);
    m_resourceMap = buildMap(resource, zone, ResourceCalendar);
    buildCWEvents(keys);
    // Advances on each refresh that is taken, even if no event changed, so a listener can tell
    // that a read took place.
    ++m_tick;
    Q_EMIT tickChanged();
}

// Turns one answer into entries keyed by UID. The placement is stored in each entry, so a record
// tells which calendar it came from after the two maps have been merged into events.
QMap<QString, CoworkingEventItem> CoworkingResObject::buildMap(const QJsonObject& answer, const QTimeZone& zone,
                                                               FolderPlacement placement)
{
    QMap<QString, CoworkingEventItem> out;
    for (const QJsonValue value : answer.value(QStringLiteral("Items")).toArray()) {
        const QJsonObject item = value.toObject();
        // Plain appointments, and items without the flag, are left out and never become events.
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
        // The UID names a booking in both calendars, which lets mergeCalendar join the two copies
        // into one event; Id and ChangeKey belong to the single item. Within one answer, a later
        // item with the same UID replaces the earlier one.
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

// The binary search needs a list already sorted by lessCoworkingEvent. An event equal to others in
// that order goes after them, so those already listed keep their places.
void CoworkingResObject::insertEvent(CoworkingEvent* event)
{
    m_events.insert(std::upper_bound(m_events.begin(), m_events.end(), event, lessCoworkingEvent), event);
}

// Adds or updates events from one map and returns true only when an event was added. It removes
// nothing, because an event missing here may still be in the other calendar; buildCWEvents removes
// events after both merges.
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
        // The event has no record from this calendar yet, so gaining one announces both data and
        // mode. A record that differs announces data only, and an equal one sends no signal, which
        // keeps periodic refreshes quiet.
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

// Brings the event list in line with both maps: merge each calendar, drop events found in neither,
// announce the list once, then refresh the impersonation flags. Existing event objects are kept,
// so pointers held by QML stay good across a refresh as long as the booking exists.
void CoworkingResObject::buildCWEvents(const QSet<QString>& keys)
{
    bool listChanged = mergeCalendar(m_personalMap, PersonalCalendar);
    // The call stands to the left of the or on purpose: the other way round, a new personal event
    // would make the first operand true and the resource calendar would not be merged at all.
    listChanged = mergeCalendar(m_resourceMap, ResourceCalendar) || listChanged;
    for (auto it = m_events.begin(); it != m_events.end();) {
        CoworkingEvent* event = *it;
        if (m_personalMap.contains(event->uid()) || m_resourceMap.contains(event->uid())) {
            ++it;
            continue;
        }
        // Deleted later, because code further up the stack or QML may still be using the event in
        // this turn.
        event->deleteLater();
        it = m_events.erase(it);
        listChanged = true;
    }
    if (listChanged)
        Q_EMIT eventsChanged();

    // The flags are recomputed only when the key set holds the scheduler's own account. The
    // operations pass an empty set, so after a booking they stay as the last refresh left them.
    if (!m_usePrivateProcessing || !m_scheduler || !keys.contains(m_scheduler->accountMailbox.email))
        return;
    // A booking may be edited in its organizer's name when that organizer's address is in the set
    // too. With keys a and b and own account a, a booking organized by b gets the flag and one by
    // c does not.
    for (CoworkingEvent* event : std::as_const(m_events)) {
        const CoworkingEventData* resource = event->resourceRecord();
        if (resource && event->setEnableImpersonatingEdit(keys.contains(resource->organizer.email)))
            event->emitModeChanged();
    }
}

// The operations. Every call into the manager may wait in a local event loop, where this resource
// can be destroyed: after each one, an operation goes on only while the resource is there.

bool CoworkingResObject::mayStart(const char* operation, bool changesCalendar)
{
    if (m_busy) {
        qCInfo(lcMeeting).noquote() << QStringLiteral(" dropped [%1]: another operation runs").arg(QLatin1String(operation));
        return false;
    }
    // Operations that only read skip the access rights check; those that change a calendar go
    // ahead only if the command is accepted.
    return !changesCalendar
        || DeviceCommands::accepted(*this, absAccessRights(), {}, QVariant(QLatin1String(operation)));
}

// Common end of a failed call: the data counts as not valid and the lock is released, so refreshes
// and new operations get through again. Callers only have to return.
void CoworkingResObject::fail(const char* operation, int error, const char* call)
{
    setValid(kValidity, false);
    setBusy(false);
    qCInfo(lcMeeting).noquote() << QStringLiteral(" end [%1]").arg(QLatin1String(operation)) << quoted(networkError(error))
                                << QLatin1String(call);
}

// Runs one scheduler call and sorts its outcome. True means out holds the answer. False means the
// caller must return at once, without touching members: either fail has already cleaned up, or
// this object no longer exists.
template<class Call>
bool CoworkingResObject::ask(const char* operation, const char* failure, Call&& call, QJsonObject& out)
{
    QPointer<CoworkingResObject> alive(this);
    // Starts as a failure, so a call that returns without writing the error is not taken for a
    // success.
    int error = -1;
    QJsonObject answer = call(&error);
    // Tested before the error, because fail works on members that would be gone.
    if (!alive)
        return false;
    if (error != 0) {
        fail(operation, error, failure);
        return false;
    }
    out = answer;
    return true;
}

// Chooses the copy of a booking to act on. Outside private processing only the resource calendar
// counts. In private processing the personal copy wins, even when impersonation was asked for, and
// the organizer's identity is used only if there is no such copy.
bool CoworkingResObject::selectBooking(const QString& uid, bool impersonate, CoworkingEventItem& item,
                                       QString& impersonation) const
{
    // Null means acting under the own account. findTargets and _changeMeeting branch on that, so a
    // value left by the caller must not survive.
    impersonation = QString();
    if (m_usePrivateProcessing) {
        if (m_personalMap.contains(uid)) {
            item = m_personalMap.value(uid);
            return true;
        }
        // Acting as the organizer is offered only for the booking the group allows it for.
        const CoworkingEvent* event = findEvent(uid);
        if (impersonate && event && event->enableImpersonatingEdit() && m_resourceMap.contains(uid)) {
            impersonation = m_resourceMap.value(uid).data.organizer.email;
            item = m_personalMap.value(uid);
            return true;
        }
        return false;
    }
    if (!m_resourceMap.contains(uid))
        return false;
    item = m_resourceMap.value(uid);
    return true;
}

// Gives the list of items the server should act on. Under the own account the known Id and
// ChangeKey are enough and no call is made.
bool CoworkingResObject::findTargets(const char* operation, const QString& uid, const CoworkingEventItem& item,
                                     const QString& impersonation, QJsonArray& targets)
{
    if (impersonation.isNull()) {
        targets = targetOf(item);
        return true;
    }
    // Under the organizer's identity the stored item is not used. The organizer's folders are
    // listed first, then searched for the UID, and the items found there become the targets.
    QJsonObject folders;
    QJsonObject found;
    if (!ask(operation, "foldersFindObject failed",
             [&](int* error) { return m_scheduler->foldersFindObject({}, impersonation, error); }, folders)
        || !ask(operation, "eventsFindObject failed",
                [&](int* error) {
                    return m_scheduler->eventsFindObject(itemsOf(folders), QSet<QString>{uid}, impersonation, error);
                },
                found))
        return false;
    targets = itemsOf(found);
    return true;
}

// Common start of changing and releasing. An unknown booking is refused before the lock and rights
// checks, so nothing is logged and no state changes. On false the caller just returns: busy was
// not set, ask has cleared it, or the object is gone.
bool CoworkingResObject::beginOnBooking(const char* operation, const QString& uid, bool impersonate,
                                        QString& impersonation, QJsonArray& targets)
{
    CoworkingEventItem item;
    if (!selectBooking(uid, impersonate, item, impersonation) || !mayStart(operation, true))
        return false;
    qCInfo(lcMeeting).noquote() << QStringLiteral(" begin [%1]").arg(QLatin1String(operation));
    // Set before the first server call: while that call waits in an event loop, a refresh could
    // otherwise replace the maps this operation works from.
    setBusy(true);
    return findTargets(operation, uid, item, impersonation, targets);
}

// The timer and the queued call both have this object as their context, so neither runs once it is
// destroyed. Address and answer are captured by value, since the caller's locals are gone by the
// time the timer fires.
void CoworkingResObject::reReadLater(int ms, const QString& address, const QJsonObject& answer)
{
    QTimer::singleShot(ms, this, [this, address, answer] {
        QMetaObject::invokeMethod(
            this, [this, address, answer] { _dumpMeetings(address, answer); }, Qt::QueuedConnection);
    });
}

// The variant for bookings that must be searched for by UID, because there is no answer with item
// ids to read back from.
void CoworkingResObject::reReadLater(int ms, const QString& address, const QSet<QString>& uids)
{
    QTimer::singleShot(ms, this, [this, address, uids] {
        QMetaObject::invokeMethod(
            this, [this, address, uids] { _dumpMeetings(address, uids); }, Qt::QueuedConnection);
    });
}

void CoworkingResObject::_addMeeting(const QString& subject, const QDateTime& start, const QDateTime& end,
                                     bool appendResource, const QStringList& required, const QStringList& optional)
{
    runGuarded(QStringLiteral("Adding a meeting"), [&] {
        if (!m_scheduler)
            return;
        const QPair<QString, QString> pair = m_scheduler->resourcePair(m_uuid);
        // Tests for null, not for empty: a pair with an empty but non-null text still passes.
        if (pair.first.isNull() || pair.second.isNull())
            return;
        if (!mayStart("addMeeting", true))
            return;
        qCInfo(lcMeeting).noquote() << " begin [addMeeting]";
        // Stays set across the timed re-reads and is cleared by the last _dumpMeetings or by fail,
        // so the new booking is in the maps before a refresh can replace them.
        setBusy(true);
        QJsonObject answer;
        if (!ask("addMeeting", "eventAppendObject failed",
                 [&](int* error) {
                     return m_scheduler->eventAppendObject(pair, !m_usePrivateProcessing, start, end, subject, QString(),
                                                           required, optional, appendResource, error);
                 },
                 answer))
            return;
        qCInfo(lcMeeting).noquote() << " end [addMeeting] success";
        // Still busy: the booking is read back once the server has it in the calendars.
        reReadLater(kReReadMs, pair.second, answer);
    });
}

// Moves a booking to a new start and end. Like adding, it ends busy and leaves the result to a
// later re-read.
void CoworkingResObject::_changeMeeting(const QString& uid, const QDateTime& start, const QDateTime& end,
                                        bool impersonate)
{
    runGuarded(QStringLiteral("Changing a meeting"), [&] {
        if (!m_scheduler)
            return;
        const QPair<QString, QString> pair = m_scheduler->resourcePair(m_uuid);
        if (pair.first.isNull() || pair.second.isNull())
            return;
        QString impersonation;
        QJsonArray targets;
        QJsonObject answer;
        if (!beginOnBooking("changeMeeting", uid, impersonate, impersonation, targets)
            || !ask("changeMeeting", "eventsUpdateBound failed",
                    [&](int* error) {
                        return m_scheduler->eventsUpdateBound(targets, {qMakePair(start, end)}, impersonation, error);
                    },
                    answer))
            return;
        qCInfo(lcMeeting).noquote() << " end [changeMeeting] success";
        // Under the own account the answer names the changed items, which are read back directly.
        // Under the organizer's identity the booking is instead looked up by UID in the folders of
        // the resource's address, after a delay of its own.
        if (impersonation.isNull())
            reReadLater(kReReadMs, pair.second, answer);
        else
            reReadLater(kOrganizerReReadMs, pair.second, QSet<QString>{uid});
    });
}

// Cancels a booking. No re-read follows: the entry is taken out of both maps at once, and busy is
// cleared in the same turn.
void CoworkingResObject::_releaseMeeting(const QString& uid, bool impersonate)
{
    runGuarded(QStringLiteral("Releasing a meeting"), [&] {
        if (!m_scheduler)
            return;
        QString impersonation;
        QJsonArray targets;
        QJsonObject cancelled;
        if (!beginOnBooking("releaseMeeting", uid, impersonate, impersonation, targets)
            || !ask("releaseMeeting", "eventsCancelObject failed",
                    [&](int* error) { return m_scheduler->eventsCancelObject(targets, false, impersonation, error); },
                    cancelled))
            return;
        setValid(kValidity, true);
        if (m_usePrivateProcessing) {
            m_personalMap.remove(uid);
            m_resourceMap.remove(uid);
        } else {
            m_resourceMap.remove(uid);
            m_personalMap.remove(uid);
        }
        // With the UID in neither map, this drops the event from the list and signals the change.
        buildCWEvents({});
        setBusy(false);
        qCInfo(lcMeeting).noquote() << " end [releaseMeeting] success";
    });
}

// First read-back, from the item ids in an operation's answer. Without private processing it is
// also the last: the items go into the resource map, the events are rebuilt and busy is cleared.
void CoworkingResObject::_dumpMeetings(const QString& address, const QJsonObject& answer)
{
    runGuarded(QStringLiteral("Reading meetings back"), [&] {
        if (!m_scheduler)
            return;
        qCInfo(lcMeeting).noquote() << " begin [dumpMeetings]";
        QJsonObject dumped;
        if (!ask("dumpMeetings", "eventsDumpObject failed",
                 [&](int* error) { return m_scheduler->eventsDumpObject(itemsOf(answer), false, error); }, dumped))
            return;
        QSet<QString> uids;
        if (!m_usePrivateProcessing) {
            setValid(kValidity, true);
            const auto read = buildMap(dumped, timeZone(), ResourceCalendar);
            for (auto it = read.cbegin(); it != read.cend(); ++it)
                m_resourceMap.insert(it.key(), it.value());
            buildCWEvents({});
            setBusy(false);
        } else {
            // In private processing the answer describes the personal copies. They are stored
            // without rebuilding events yet, and their UIDs are collected for the second
            // read-back, which fetches the resource's copies and then rebuilds once with both.
            const auto read = buildMap(dumped, timeZone(), PersonalCalendar);
            for (auto it = read.cbegin(); it != read.cend(); ++it) {
                m_personalMap.insert(it.key(), it.value());
                uids.insert(it.key());
            }
        }
        qCInfo(lcMeeting).noquote() << " end [dumpMeetings] success";
        if (m_usePrivateProcessing)
            reReadLater(kPrivateReReadMs, address, uids);
    });
}

// Last read-back, by UID: folders of the address, matching items in them, then their full data.
// The or chain stops at the first call that fails, after which ask has already cleaned up or the
// object is gone.
void CoworkingResObject::_dumpMeetings(const QString& address, const QSet<QString>& uids)
{
    runGuarded(QStringLiteral("Reading meetings back"), [&] {
        if (!m_scheduler)
            return;
        qCInfo(lcMeeting).noquote() << " begin [dumpMeetings]";
        QJsonObject folders;
        QJsonObject found;
        QJsonObject dumped;
        if (!ask("dumpMeetings", "foldersFindObject failed",
                 [&](int* error) { return m_scheduler->foldersFindObject({address}, QString(), error); }, folders)
            || !ask("dumpMeetings", "eventsFindObject failed",
                    [&](int* error) { return m_scheduler->eventsFindObject(itemsOf(folders), uids, QString(), error); },
                    found)
            || !ask("dumpMeetings", "eventsDumpObject failed",
                    [&](int* error) { return m_scheduler->eventsDumpObject(itemsOf(found), false, error); }, dumped))
            return;
        setValid(kValidity, true);
        // The entries read are added to the map or replace those with the same UID; other bookings
        // stay, as only these UIDs were asked for.
        const auto read = buildMap(dumped, timeZone(), ResourceCalendar);
        for (auto it = read.cbegin(); it != read.cend(); ++it)
            m_resourceMap.insert(it.key(), it.value());
        buildCWEvents({});
        setBusy(false);
        qCInfo(lcMeeting).noquote() << " end [dumpMeetings] success";
    });
}

// Fetches a picture into image and imageType and returns whether they differ from what was passed
// in. It also returns false, with both untouched, if this object was destroyed during the call, so
// callers must test that themselves.
bool CoworkingResObject::loadPicture(const QString& email, QString& image, QString& imageType) const
{
    QPointer<const CoworkingResObject> alive(this);
    int error = -1;
    const QJsonArray photo = itemsOf(m_scheduler->getUserPhoto(email, &error));
    if (!alive)
        return false;
    QString newImage;
    QString newType;
    // The picture and its type arrive as exactly two items. An error or another count leaves both
    // texts empty, so a picture held before is cleared and reported as a change.
    if (error == 0 && photo.size() == 2) {
        newImage = photo.at(0).toString();
        newType = photo.at(1).toString();
    }
    const bool changed = newImage != image || newType != imageType;
    image = newImage;
    imageType = newType;
    return changed;
}

// Loads the attendees of one booking into its event, with pictures on request. It changes no
// calendar, so the rights check is skipped, but it holds the lock throughout, as each picture is a
// server call of its own.
void CoworkingResObject::_fillMembers(const QString& uid, bool withPictures, bool withResources)
{
    runGuarded(QStringLiteral("Loading the members of a meeting"), [&] {
        if (!m_scheduler)
            return;
        if (!m_personalMap.contains(uid) && !m_resourceMap.contains(uid))
            return;
        if (!mayStart("fillMembers", false))
            return;
        qCInfo(lcMeeting).noquote() << " begin [fillMembers]";
        setBusy(true);
        QPointer<CoworkingResObject> alive(this);
        // The personal copy is preferred when the booking is in both calendars.
        const CoworkingEventItem item = m_personalMap.contains(uid) ? m_personalMap.value(uid) : m_resourceMap.value(uid);
        QJsonObject answer;
        if (!ask("fillMembers", "eventsGetMembers failed",
                 [&](int* error) { return m_scheduler->eventsGetMembers(targetOf(item), error); }, answer))
            return;
        setValid(kValidity, true);
        QMap<QString, CoworkingMembersItem> members;
        for (const QJsonValue value : itemsOf(answer)) {
            const QJsonObject entry = value.toObject();
            CoworkingMembersItem read;
            read.uid = uid;
            read.members.required = attendees(entry, "RequiredAttendees");
            read.members.optional = attendees(entry, "OptionalAttendees");
            read.members.resources = attendees(entry, "Resources");
            // Everything is filed under the requested UID, so if the answer has several items the
            // last one stays, and the loop below skips all other events.
            members.insert(uid, read);
        }
        // A copy, because loading a picture may run an event loop in which m_events changes and
        // would invalidate the iteration.
        const QList<CoworkingEvent*> events = m_events;
        for (CoworkingEvent* event : events) {
            if (!members.contains(event->uid()))
                continue;
            // Guards the event separately from this object: either can be destroyed while a
            // picture loads, and both are tested after each load.
            QPointer<CoworkingEvent> held(event);
            if (event->hasOrganizerObject()) {
                // Works on copies, so the event is written only after the guards have been tested.
                // This picture is loaded even when withPictures is false.
                QString image = event->organizer()->image();
                QString type = event->organizer()->imageType();
                const bool changed = loadPicture(event->organizer()->email(), image, type);
                if (!alive || !held)
                    return;
                if (changed) {
                    event->setOrganizerImage(image, type);
                    event->emitDataChanged();
                }
            }
            CoworkingEventMembers current = event->members();
            const CoworkingEventMembers& fresh = members.value(event->uid()).members;
            // Merging comes before the picture loads, so members who stay carry their old picture
            // into the comparison, and only a picture that really differs counts as a change.
            bool changed = mergeMembers(fresh.required, current.required);
            changed = mergeMembers(fresh.optional, current.optional) || changed;
            if (withResources)
                changed = mergeMembers(fresh.resources, current.resources) || changed;
            else
                current.resources = event->members().resources;
            if (withPictures) {
                QList<QList<MailBoxDataItem>*> lists{&current.required, &current.optional};
                if (withResources)
                    lists.append(&current.resources);
                for (QList<MailBoxDataItem>* list : lists) {
                    for (MailBoxDataItem& member : *list) {
                        // The load stands left of the or, so it also runs for the members after
                        // the first change.
                        changed = loadPicture(member.email, member.image, member.imageType) || changed;
                        if (!alive || !held)
                            return;
                    }
                }
            }
            // Stored even without a change, since mergeMembers does not report a new name; the
            // signal goes out only when members or pictures changed.
            event->setMembers(current);
            if (changed)
                event->emitMembersChanged();
        }
        setBusy(false);
        qCInfo(lcMeeting).noquote() << " end [fillMembers] success";
    });
}

// Runs directly and returns its result, unlike the queued operations. Without a scheduler, or when
// the search fails, the list is empty.
QVariantList CoworkingResObject::findPeople(const QString& text)
{
    QVariantList out;
    runGuarded(QStringLiteral("Finding people"), [&] {
        if (!m_scheduler)
            return;
        qCInfo(lcMeeting).noquote() << " begin [findPeople](" << quoted(text) << ")";
        setBusy(true);
        QJsonObject answer;
        if (!ask("findPeople", "foundPeopleObject failed",
                 [&](int* error) { return m_scheduler->foundPeopleObject(text, error); }, answer))
            return;
        setValid(kValidity, true);
        for (const QJsonValue value : itemsOf(answer)) {
            const QJsonObject persona = value.toObject();
            const QJsonObject address = persona.value(QStringLiteral("EmailAddress")).toObject();
            auto* found = new CoworkingPersona(persona.value(QStringLiteral("PersonaType")).toString(),
                                               address.value(QStringLiteral("Name")).toString(),
                                               address.value(QStringLiteral("EmailAddress")).toString());
            // QML's to free: a page that closes without detach leaks none.
            QQmlEngine::setObjectOwnership(found, QQmlEngine::JavaScriptOwnership);
            out.append(QVariant::fromValue(found));
        }
        setBusy(false);
        qCInfo(lcMeeting).noquote() << " end [findPeople] success";
    });
    return out;
}

// Builds a member from a typed name and address, with a picture if one can be loaded. Without a
// scheduler the variant is invalid.
QVariant CoworkingResObject::makeMember(const QString& name, const QString& email)
{
    QVariant out;
    runGuarded(QStringLiteral("Making a member"), [&] {
        if (!m_scheduler)
            return;
        qCInfo(lcMeeting).noquote() << " begin [makeMember](" << quoted(name) << quoted(email) << ")";
        setBusy(true);
        QPointer<CoworkingResObject> alive(this);
        MailBoxDataItem member{name, email, QString(), QString()};
        // The result is not needed: a failed load leaves the picture empty, the member is still
        // returned, and validity does not change.
        loadPicture(email, member.image, member.imageType);
        if (!alive)
            return;
        setBusy(false);
        qCInfo(lcMeeting).noquote() << " end [makeMember] success";
        out = QVariant::fromValue(CoworkingMember(member));
    });
    return out;
}

} // namespace Vesk::Orvel::Logic::Entities
