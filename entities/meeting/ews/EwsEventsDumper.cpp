/*
 * Turns subscribed keys into calendar dispatches, one poll after another. fillData keeps polls
 * from nesting and arms the timer; pollOnce does the work. A poll finds each key's mailbox through
 * its solver, reads the account's own calendar once and then one calendar per display name, and
 * hands both parts to the manager key by key. Keys without a mailbox come last, with an empty,
 * failed result. After the calls that may wait, the poll stops if the poller or its manager has
 * gone.
 */
#include "entities/meeting/ews/EwsEventsDumper.h"

#include "app/ErrorBoundary.h"
#include "app/values/Conversions.h"
#include "entities/core/base/IDistributionGroup.h"
#include "entities/core/base/IEventsScheduler.h"
#include "entities/core/base/INameSolver.h"
#include "entities/meeting/MeetingLog.h"
#include "entities/meeting/ews/EventDetails.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMultiMap>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>

namespace Vesk::Orvel::Logic::Entities {

namespace {

// Logs and nothing more: a failed request does not end the poll, which goes on with the answer it
// got.
void logFailed(int err, const char* call)
{
    qCInfo(lcMeeting).noquote() << " error [fillEvents]" << networkError(err) << call;
}

} // namespace

EwsEventsDumper::EwsEventsDumper(QObject* parent) : QObject(parent), m_pollTimer(this)
{
    // Single shot, so the pause counts from the end of a poll and slow requests cannot pile up
    // timeouts.
    m_pollTimer.setSingleShot(true);
    connect(&m_pollTimer, &QTimer::timeout, this, &EwsEventsDumper::fillData);
}

EwsEventsDumper::~EwsEventsDumper() = default;

void EwsEventsDumper::startFilling()
{
    m_started = true;
    // Queued, so the caller returns before the first request. The slot is found by name at run
    // time, so a rename must reach this text too.
    QMetaObject::invokeMethod(this, "fillData", Qt::QueuedConnection);
}

void EwsEventsDumper::stopFilling()
{
    m_started = false;
    m_pollTimer.stop();
}

QPair<QString, QString> EwsEventsDumper::resourcePair(QUuid key) const
{
    return m_resourcePairs.value(key);
}

QPair<QDateTime, QDateTime> EwsEventsDumper::window(const QDateTime& now, const QTimeZone& zone)
{
    const QDateTime local = now.toTimeZone(zone);
    const QTime time = local.time();
    // Cuts seconds and milliseconds: 10:15:42.300 goes back 42300 ms to 10:15:00.000, and the
    // window ends at 22:15.
    const QDateTime start = local.addMSecs(-(time.second() * 1000 + time.msec()));
    return {start, start.addSecs(43200)};
}

int EwsEventsDumper::reArmInterval(quint32 pollRate)
{
    // 5000 becomes 10000, 30000 stays, 90000 becomes 60000. Clamping before the cast keeps a huge
    // unsigned rate from turning negative.
    return int(qBound<quint32>(10000, pollRate, 60000));
}

QUuid EwsEventsDumper::directoryGuid(const QString& directoryId)
{
    // Checks length and alphabet only. Text with misplaced hyphens still matches, and QUuid then
    // makes a null id of it.
    static const QRegularExpression form(QStringLiteral("^<GUID=([0-9a-fA-F-]{36})>$"));
    const QRegularExpressionMatch match = form.match(directoryId);
    if (!match.hasMatch())
        return {};
    return QUuid(match.captured(1));
}

void EwsEventsDumper::fillData()
{
    if (!m_started)
        return;
    if (m_polling) {
        // However many calls arrive during a poll, the flag turns them into one further pass.
        m_again = true;
        return;
    }
    QPointer<EwsEventsDumper> alive(this);
    m_polling = true;
    do {
        m_again = false;
        // A poll that ended in a throw re-arms as one that ended well: the next may fare better.
        runGuarded(QStringLiteral("The calendar poll"), [this] { pollOnce(); });
        // Tested before any member is read, m_again included, since the object may have been
        // deleted inside pollOnce.
        if (!alive)
            return;
    } while (m_again && m_started);
    m_polling = false;
    auto* manager = dynamic_cast<IEventsScheduler*>(parent());
    if (manager && m_started)
        m_pollTimer.start(reArmInterval(manager->pollRate()));
}

bool EwsEventsDumper::pollOnce()
{
    QPointer<EwsEventsDumper> alive(this);
    QPointer<QObject> owner(parent());
    auto* manager = dynamic_cast<IEventsScheduler*>(owner.data());
    if (!manager)
        return false;
    // Whether the poller and its manager are still there after a call that may have waited.
    const auto gone = [&] { return !alive || !owner; };

    qCInfo(lcMeeting).noquote() << " begin [fillData]";

    QSet<QString> members;
    if (auto* group = dynamic_cast<IDistributionGroup*>(owner.data())) {
        group->getDgroupMembers();
        if (gone())
            return false;
        const int count = group->dgroupMembersCount();
        for (int i = 0; i < count; ++i)
            members.insert(group->getMailboxInfo(i, MailBoxColumn::EmailAddress).toString());
    }

    const QSet<QUuid> keys = manager->dispatchKeys();
    QMap<QUuid, QPair<QString, QString>> pairs;
    QMultiMap<QUuid, QUuid> directory;
    for (const QUuid& key : keys) {
        const QSharedPointer<INameSolver> solver = manager->nameSolver(key);
        if (!solver)
            continue;
        // Entries already held are reused; the directory is asked only when there are none. Unless
        // exactly one entry results, the mailbox is unknown or ambiguous, and the key is left to
        // the last loop.
        int n = solver->aliasEntriesCount();
        if (n < 1) {
            solver->getAliasEntries();
            if (gone())
                return false;
            n = solver->aliasEntriesCount();
        }
        if (n != 1)
            continue;
        const QUuid guid = directoryGuid(solver->getContactInfo(0, ContactColumn::DirectoryId).toString());
        if (guid.isNull())
            continue;
        directory.insert(guid, key);
        pairs.insert(key, {solver->getMailboxInfo(0, MailBoxColumn::Name).toString(),
                           solver->getMailboxInfo(0, MailBoxColumn::EmailAddress).toString()});
    }
    // Swapped in whole after the resolving waits, so resourcePair never shows a half-built map.
    m_resourcePairs = pairs;

    QMap<QString, QString> names;
    QMultiMap<QString, QUuid> byName;
    // Groups keys by display name, which the own calendar's Location is matched with. Two keys for
    // one mailbox thus share one set of requests. The first address met for a name is the one
    // queried.
    for (const QUuid& guid : directory.uniqueKeys()) {
        for (const QUuid& key : directory.values(guid)) {
            const QPair<QString, QString> pair = m_resourcePairs.value(key);
            byName.insert(pair.first, key);
            if (!names.contains(pair.first))
                names.insert(pair.first, pair.second);
        }
    }

    if (!names.isEmpty()) {
        const auto [start, end] = window(QDateTime::currentDateTime(), manager->timeZone());
        const QStringList nameList = names.keys();
        const QSet<QString> locations(nameList.begin(), nameList.end());

        qCInfo(lcMeeting).noquote() << " begin [fillEvents]( own calendar )";
        int err = -1;
        const QJsonObject folders = manager->foldersFindObject({}, QString(), &err);
        if (gone())
            return false;
        if (err != 0)
            logFailed(err, "foldersFindObject failed");
        // Preset to failure, so a call that never writes the code does not pass for a success.
        err = -1;
        const QJsonObject found =
            manager->eventsFindObject(folders.value(QStringLiteral("Items")).toArray(), start, end, locations, &err);
        if (gone())
            return false;
        if (err != 0)
            logFailed(err, "eventsFindObject failed");
        const QJsonObject dumped = manager->eventsDumpObject(found.value(QStringLiteral("Items")).toArray(), false, &err);
        if (gone())
            return false;
        if (err != 0)
            logFailed(err, "eventsDumpObject failed");
        qCInfo(lcMeeting).noquote() << " end [fillEvents]";

        // One answer covers all names, so it is split by Location; the text must equal the display
        // name exactly.
        QMap<QString, QJsonArray> ownByLocation;
        for (const QJsonValue item : dumped.value(QStringLiteral("Items")).toArray())
            ownByLocation[item.toObject().value(QStringLiteral("Location")).toString()].append(item);

        for (auto name = names.cbegin(); name != names.cend(); ++name) {
            const QJsonObject personal = ownByLocation.contains(name.key())
                                             ? QJsonObject{{QStringLiteral("Items"), ownByLocation.value(name.key())}}
                                             : EWS::emptyAnswer();
            const QString address = name.value();
            qCInfo(lcMeeting).noquote() << " begin [fillEvents](" << address << ")";
            err = -1;
            const QJsonObject own = manager->foldersFindObject({address}, QString(), &err);
            if (gone())
                return false;
            if (err != 0)
                logFailed(err, "foldersFindObject failed");
            err = -1;
            const QJsonObject items =
                manager->eventsFindObject(own.value(QStringLiteral("Items")).toArray(), start, end, {}, &err);
            if (gone())
                return false;
            if (err != 0)
                logFailed(err, "eventsFindObject failed");
            const QJsonObject resource =
                manager->eventsDumpObject(items.value(QStringLiteral("Items")).toArray(), false, &err);
            if (gone())
                return false;
            if (err != 0)
                logFailed(err, "eventsDumpObject failed");
            qCInfo(lcMeeting).noquote() << " end [fillEvents]";
            const QList<QUuid> targets = byName.values(name.key());
            const QSet<QUuid> distinct(targets.begin(), targets.end());
            for (const QUuid& key : distinct) {
                // The flag is err as the mailbox's last request left it; a failure on the
                // account's own calendar is only logged and does not lower it.
                manager->dispatch(key, err == 0, personal, resource, members);
                if (gone())
                    return false;
            }
        }
    }

    // Keys are asked for anew: one subscribed during the poll's waits has no pair yet and also
    // gets the empty, failed result until a later poll.
    for (const QUuid& key : manager->dispatchKeys()) {
        if (m_resourcePairs.contains(key))
            continue;
        manager->dispatch(key, false, EWS::emptyAnswer(), EWS::emptyAnswer(), {});
        if (gone())
            return false;
    }
    qCInfo(lcMeeting).noquote() << " end [fillData]";
    return true;
}

} // namespace Vesk::Orvel::Logic::Entities
