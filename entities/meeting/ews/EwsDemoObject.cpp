/*
 * Plays a mail server in memory, so that the calendar operations work without a network. The
 * constructor turns the providers' aliases into mailboxes, gives each a calendar folder and seeds
 * up to three meetings. Later calls search, add, move and remove items in that one JSON calendar.
 * Folders tie a mailbox to its items through the folder's "Id", and an item is addressed by "Id"
 * and "ChangeKey" together, so a caller must go on with the keys from the latest answer. Apart
 * from the calendar, a single-shot timer drives the account refresh between startFilling and
 * stopFilling.
 */
#include "entities/meeting/ews/EwsDemoObject.h"

#include "app/ErrorBoundary.h"
#include "app/values/Conversions.h"
#include "entities/core/base/INameSolver.h"
#include "entities/core/shells/ProviderShell.h"
#include "entities/meeting/MeetingLog.h"
#include "entities/meeting/ews/EventDetails.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace Vesk::Orvel::Logic::Entities {

namespace {

const QString kItems = QStringLiteral("Items");

// Seconds, with milliseconds only where the moment has them.
QString utcText(const QDateTime& moment)
{
    // At UTC+3, 10:00:00.250 becomes "07:00:00.250Z" and 10:00:00 becomes "07:00:00Z".
    const QDateTime utc = moment.toUTC();
    return utc.toString(utc.time().msec() ? QStringLiteral("yyyy-MM-ddThh:mm:ss.zzzZ")
                                          : QStringLiteral("yyyy-MM-ddThh:mm:ssZ"));
}

// Both parts must agree, so a key taken before an item was moved no longer finds it. Update,
// removal and dump all rely on this test.
bool sameItem(const QJsonObject& stored, const QJsonObject& key)
{
    return stored.value(QStringLiteral("Id")).toString() == key.value(QStringLiteral("Id")).toString()
           && stored.value(QStringLiteral("ChangeKey")).toString() == key.value(QStringLiteral("ChangeKey")).toString();
}

} // namespace

EwsDemoObject::EwsDemoObject(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* session,
                             QObject& options)
    : EwsDemoObject(record, providers, session, options, QDateTime::currentDateTime())
{
}

// The moment is a parameter so that the seeded times follow from it and not from the clock. The
// calendar must exist before the body runs, because seeding already appends to it.
EwsDemoObject::EwsDemoObject(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* session,
                             QObject& options, const QDateTime& moment)
    : EwsBaseObject(record, providers, session, options), m_calendar(std::make_unique<QJsonObject>(EWS::emptyAnswer())),
      m_accountTimer(this)
{
    m_accountTimer.setSingleShot(true);
    // Converted first, because the rounding to a whole hour below is meant in this zone; at an
    // offset of 5:30 a whole local hour is a half hour in UTC.
    const QDateTime now = moment.toTimeZone(timeZone());
    // The range "+-_" of the address form holds ".", digits, capitals and more, which the
    // display name's rule (dots become blanks) relies on.
    static const QRegularExpression address(QStringLiteral("^[0-9a-zA-Z+-_]+@[0-9a-zA-Z-.]+$"));
    static const QRegularExpression plain(QStringLiteral("^[0-9a-zA-Z ]+$"));
    for (const QSharedPointer<ProviderShell>& provider : providers) {
        const auto* solver = dynamic_cast<const INameSolver*>(provider.data());
        if (!solver)
            continue;
        const QString alias = solver->alias();
        QString mail;
        QString name;
        if (address.match(alias).hasMatch()) {
            mail = alias;
            name = alias.left(alias.indexOf(QLatin1Char('@'))).replace(QLatin1Char('.'), QLatin1Char(' '));
        } else if (plain.match(alias).hasMatch()) {
            mail = QString(alias).replace(QLatin1Char(' '), QLatin1Char('.')) + QLatin1Char('@') + demoDomain();
            name = alias;
        } else {
            continue;
        }
        // Different aliases can lead to one address, as the two forms above do. The first provider
        // met keeps it; a second one would otherwise replace the folder's "Id" and orphan the
        // meetings already seeded there.
        if (m_resources.contains(mail))
            continue;
        m_resources.insert(mail, {name, QUuid::createUuid()});
        // Stored before the seeding loop, since eventAppendObject looks the folder up to fill
        // "ParentId".
        m_folders.insert(mail, QJsonObject{{QStringLiteral("Id"), keyGen(88, false)},
                                           {QStringLiteral("ChangeKey"), keyGen(30, false)},
                                           {QStringLiteral("FolderClass"), QStringLiteral("IPF.Appiontment")},
                                           {QStringLiteral("DisplayName"), QStringLiteral("Calendar")}});
        const QTime t = now.time();
        // Cuts the moment back to its full hour: 10:25:30 becomes 10:00.
        const QDateTime hour = now.addMSecs(-((t.minute() * 60 + t.second()) * 1000 + t.msec()));
        const int n = seededMeetings(name);
        for (int k = 1; k <= n; ++k) {
            int error = -1;
            // One-hour meetings with an hour between them: from a full hour of 10:00, the first
            // runs 13:00 to 14:00, the second 15:00 to 16:00 and the third 17:00 to 18:00.
            eventAppendObject({name, mail}, false, hour.addSecs((2 * k + 1) * 3600), hour.addSecs((2 * k + 2) * 3600),
                              QStringLiteral("Meeting %1").arg(k), QString(), {}, {}, false, &error);
        }
    }
    // The timer fires once and is armed again at the end of fillAccountDataAt, so the next period
    // is counted from the end of a refresh.
    connect(&m_accountTimer, &QTimer::timeout, this, [this] {
        runGuarded(QStringLiteral("The demo account refresh"), [this] { fillAccountData(false); });
    });
}

EwsDemoObject::~EwsDemoObject() = default;

QString EwsDemoObject::demoDomain()
{
    return QStringLiteral("demo.invalid");
}

// The count is in bytes, not characters: 30 bytes make 40 base64 characters, and 56 bytes make 112
// hex digits. Each byte lies between 0 and 127. Uniqueness rests on the random values alone, as
// nothing compares a new key with the stored ones.
QString EwsDemoObject::keyGen(int count, bool hex)
{
    QByteArray bytes(count, Qt::Uninitialized);
    for (int i = 0; i < count; ++i)
        bytes[i] = char(__qrand() % 128);
    return QString::fromLatin1(hex ? bytes.toHex() : bytes.toBase64());
}

int EwsDemoObject::seededMeetings(const QString& displayName)
{
    const QByteArray bytes = displayName.toLocal8Bit();
    // Keeps the two lowest bits, so the result is 0 to 3 and the same name bytes give the same
    // number on every run.
    return int(qChecksum32(bytes.constData(), bytes.size()) & 3u);
}

void EwsDemoObject::startFilling()
{
    // A repeated start must not queue another refresh that would clear the account's name and
    // picture again.
    if (filling)
        return;
    EwsBaseObject::startFilling();
    // Set before the refresh is queued, because fillAccountDataAt returns at once while it is
    // false. The refresh is called by name, so that name has to match the method.
    m_accountStarted = true;
    QMetaObject::invokeMethod(this, "fillAccountData", Qt::QueuedConnection, Q_ARG(bool, true));
}

void EwsDemoObject::stopFilling()
{
    if (!filling)
        return;
    EwsBaseObject::stopFilling();
    // Stopping the timer does not recall a refresh already in the event queue; the cleared flag
    // makes that one return without arming the timer again.
    m_accountStarted = false;
    m_accountTimer.stop();
}

void EwsDemoObject::fillAccountData(bool reset)
{
    runGuarded(QStringLiteral("The demo account refresh"),
               [&] { fillAccountDataAt(reset, QDateTime::currentDateTime().toTimeZone(timeZone())); });
}

void EwsDemoObject::fillAccountDataAt(bool reset, const QDateTime& now)
{
    // A refresh queued before a stop finds the refresh stopped and leaves it so.
    if (!m_accountStarted)
        return;
    qCInfo(lcMeeting).noquote() << " begin [fillAccountData]";
    // Only the first refresh after a start resets; the ones from the timer pass false and leave
    // the name and picture alone. The address is kept in both cases, since updateCredential sets
    // it.
    if (reset) {
        accountMailbox.name.clear();
        accountMailbox.image.clear();
        accountMailbox.imageType.clear();
    }
    const int days = daysToPwdExpWarning();
    // Zero turns the warning off. The demo password is taken to expire 30 days from now at every
    // refresh, so a setting of 14 gives no warning, while 30 or more gives one each time.
    if (days != 0) {
        const QDateTime expiry = now.addDays(30);
        if (now.addDays(days) >= expiry)
            alert(expiry, now);
    }
    qCInfo(lcMeeting).noquote() << " end [fillAccountData]";
    // Starting a running timer restarts it, so two refreshes queued close together still leave a
    // single one pending. The rate is read anew on each pass.
    m_accountTimer.start(accountInterval(pollRate()));
}

QJsonArray EwsDemoObject::resolve(const QString& alias) const
{
    qCInfo(lcMeeting).noquote() << " begin [getAliasEntries](" << alias << ")";
    // The address is tried first as the direct key; only then are the display names compared one
    // by one. Both comparisons are exact, including case, and a miss gives an empty array.
    auto found = m_resources.constFind(alias);
    if (found == m_resources.cend()) {
        for (auto it = m_resources.cbegin(); it != m_resources.cend(); ++it) {
            if (it.value().first == alias) {
                found = it;
                break;
            }
        }
    }
    QJsonArray out;
    if (found != m_resources.cend()) {
        out.append(QJsonObject{
            {QStringLiteral("Mailbox"), QJsonObject{{QStringLiteral("Name"), found.value().first},
                                                    {QStringLiteral("EmailAddress"), found.key()},
                                                    {QStringLiteral("RoutingType"), QStringLiteral("SMTP")},
                                                    {QStringLiteral("MailboxType"), QStringLiteral("Mailbox")}}},
            {QStringLiteral("Contact"),
             QJsonObject{{QStringLiteral("ContactSource"), QStringLiteral("ActiveDirectory")},
                         {QStringLiteral("DirectoryId"),
                          QStringLiteral("<GUID=%1>").arg(found.value().second.toString(QUuid::WithoutBraces))}}}});
    }
    qCInfo(lcMeeting).noquote() << " end [getAliasEntries] success";
    return out;
}

// Only the log lines are produced; the member list stays as it is.
void EwsDemoObject::getDgroupMembers()
{
    if (dgroup().isEmpty())
        return;
    qCInfo(lcMeeting).noquote() << " begin [getDgroupMembers]";
    qCInfo(lcMeeting).noquote() << " end [getDgroupMembers] success";
}

QJsonObject EwsDemoObject::foundPeopleObject(QString, int* error) const
{
    *error = 0;
    return EWS::emptyAnswer();
}

QJsonObject EwsDemoObject::foldersFindObject(QSet<QString> mailboxes, QString, int* error) const
{
    *error = 0;
    QJsonArray out;
    for (auto it = m_folders.cbegin(); it != m_folders.cend(); ++it) {
        // Mailboxes without a folder are simply absent from the answer, so the caller must not
        // pair results with its request by position.
        if (mailboxes.contains(it.key()))
            out.append(it.value());
    }
    return QJsonObject{{kItems, out}};
}

QJsonObject EwsDemoObject::eventsFindObject(QJsonArray, QSet<QString>, QString, int* error) const
{
    *error = 0;
    return EWS::emptyAnswer();
}

// Answers with keys alone; the items themselves are read with eventsDumpObject. An invalid start
// or end leaves that side of the range open. With a start of 14:00, a meeting from 13:00 to 14:00
// is left out, since 14:00 is not before 14:00.
QJsonObject EwsDemoObject::eventsFindObject(QJsonArray folders, QDateTime start, QDateTime end, QSet<QString>,
                                            int* error) const
{
    *error = 0;
    const QTimeZone zone = timeZone();
    QJsonArray out;
    for (const QJsonValue value : m_calendar->value(kItems).toArray()) {
        const QJsonObject item = value.toObject();
        for (const QJsonValue folder : folders) {
            if (item.value(QStringLiteral("ParentId")).toString() != folder.toObject().value(QStringLiteral("Id")).toString())
                continue;
            const QDateTime from =
                QDateTime::fromString(item.value(QStringLiteral("Start")).toString(), Qt::ISODateWithMs).toTimeZone(zone);
            const QDateTime to =
                QDateTime::fromString(item.value(QStringLiteral("End")).toString(), Qt::ISODateWithMs).toTimeZone(zone);
            // Half-open: a meeting that only touches a bound is outside.
            if ((!start.isValid() || start < to) && (!end.isValid() || from < end))
                out.append(QJsonObject{{QStringLiteral("Id"), item.value(QStringLiteral("Id"))},
                                       {QStringLiteral("ChangeKey"), item.value(QStringLiteral("ChangeKey"))}});
        }
    }
    return QJsonObject{{kItems, out}};
}

// The answer follows the order of the keys asked for, not that of the calendar. A key that matches
// nothing adds nothing and raises no error, so the answer can be shorter than the request.
QJsonObject EwsDemoObject::eventsDumpObject(QJsonArray items, bool, int* error) const
{
    *error = 0;
    const QJsonArray stored = m_calendar->value(kItems).toArray();
    QJsonArray out;
    for (const QJsonValue key : items) {
        for (const QJsonValue item : stored) {
            if (sameItem(item.toObject(), key.toObject()))
                out.append(item);
        }
    }
    return QJsonObject{{kItems, out}};
}

QJsonObject EwsDemoObject::eventsGetMembers(QJsonArray, int* error) const
{
    *error = 0;
    return EWS::emptyAnswer();
}

QJsonObject EwsDemoObject::getUserPhoto(QString, int*) const
{
    // The code stays as the caller preset it: no photo is a failure to the caller.
    return {};
}

// Stores only the room, the times and the subject from its arguments; the unnamed ones have no
// effect on the item. Overlaps with existing meetings are not checked, so a second meeting at the
// same time is accepted.
QJsonObject EwsDemoObject::eventAppendObject(QPair<QString, QString> resource, bool, QDateTime start, QDateTime end,
                                             QString subject, QString, QStringList, QStringList, bool,
                                             int* error) const
{
    *error = 0;
    QJsonObject item;
    const auto folder = m_folders.constFind(resource.second);
    // For a mailbox without a folder the item is still stored, but without "ParentId", so a search
    // by that folder's "Id" does not return it.
    if (folder != m_folders.cend())
        item.insert(QStringLiteral("ParentId"), folder.value().value(QStringLiteral("Id")));
    item.insert(QStringLiteral("ParentChangeKey"), QStringLiteral("AQAAAA=="));
    item.insert(QStringLiteral("Id"), keyGen(113, false));
    item.insert(QStringLiteral("ChangeKey"), keyGen(30, false));
    item.insert(QStringLiteral("ItemClass"), QStringLiteral("CalendarItem"));
    item.insert(QStringLiteral("Subject"), subject);
    item.insert(QStringLiteral("Sensitivity"), QStringLiteral("Normal"));
    item.insert(QStringLiteral("Culture"), QStringLiteral("ru-RU"));
    item.insert(QStringLiteral("UID"), keyGen(56, true));
    item.insert(QStringLiteral("Start"), utcText(start));
    item.insert(QStringLiteral("End"), utcText(end));
    item.insert(QStringLiteral("LegacyFreeBusyStatus"), QStringLiteral("Busy"));
    item.insert(QStringLiteral("Location"), resource.first);
    item.insert(QStringLiteral("LocationEmail"), resource.second);
    item.insert(QStringLiteral("IsMeeting"), true);
    item.insert(QStringLiteral("MyResponseType"), QStringLiteral("Organizer"));
    item.insert(QStringLiteral("IsCancelled"), false);
    item.insert(QStringLiteral("Organizer"),
                QJsonObject{{QStringLiteral("Mailbox"),
                             QJsonObject{{QStringLiteral("Name"), QStringLiteral("Resource Delegate")},
                                         {QStringLiteral("EmailAddress"), addressOf(login(), domain())}}}});
    // The method is const yet changes the calendar: constness covers the pointer, not the object
    // it points to. The array read here is a copy and has to be inserted again to take effect.
    QJsonArray all = m_calendar->value(kItems).toArray();
    all.append(item);
    m_calendar->insert(kItems, all);
    // Returns the very item that was stored, so its generated keys can be used in the next call.
    return QJsonObject{{kItems, QJsonArray{item}}};
}

// Pairs keys and bounds by position: three keys with two bound pairs move the first two items at
// most. The answer lists only the items found, each with its new "ChangeKey".
QJsonObject EwsDemoObject::eventsUpdateBound(QJsonArray items, QList<QPair<QDateTime, QDateTime>> bounds, QString,
                                             int* error) const
{
    *error = 0;
    QJsonArray all = m_calendar->value(kItems).toArray();
    QJsonArray out;
    bool changed = false;
    // Keys past the last bound pair stay as they are.
    const int count = qMin(items.size(), bounds.size());
    for (int i = 0; i < count; ++i) {
        QJsonObject key = items.at(i).toObject();
        const QPair<QDateTime, QDateTime>& bound = bounds.at(i);
        for (int j = 0; j < all.size(); ++j) {
            QJsonObject item = all.at(j).toObject();
            if (!sameItem(item, key))
                continue;
            // An invalid bound keeps the stored time, so one end of a meeting can be moved alone.
            if (bound.first.isValid())
                item.insert(QStringLiteral("Start"), bound.first.toString(Qt::ISODateWithMs));
            if (bound.second.isValid())
                item.insert(QStringLiteral("End"), bound.second.toString(Qt::ISODateWithMs));
            // A new "ChangeKey" is given even when both bounds are invalid. The old key stops
            // matching at once, so the same key repeated later in the request has no further
            // effect.
            const QString changeKey = keyGen(30, false);
            item.insert(QStringLiteral("ChangeKey"), changeKey);
            all.replace(j, item);
            changed = true;
            // Built from the caller's key, so other fields it sent come back with the new
            // "ChangeKey".
            QJsonObject answered = key;
            answered.insert(QStringLiteral("ChangeKey"), changeKey);
            out.append(answered);
        }
    }
    if (changed)
        m_calendar->insert(kItems, all);
    return QJsonObject{{kItems, out}};
}

// Reports success without touching the calendar, and the answer is an empty object that has no
// "Items" at all.
QJsonObject EwsDemoObject::eventsAcceptObject(QJsonArray, bool, QString, int* error) const
{
    *error = 0;
    return {};
}

// Shared by cancelling and deleting. The result holds one entry per item actually removed, so keys
// that match nothing leave no trace in it.
QJsonArray EwsDemoObject::removeItems(const QJsonArray& keys) const
{
    QJsonArray all = m_calendar->value(kItems).toArray();
    QJsonArray removed;
    for (const QJsonValue value : keys) {
        const QJsonObject key = value.toObject();
        for (int j = 0; j < all.size();) {
            const QJsonObject item = all.at(j).toObject();
            if (!sameItem(item, key)) {
                ++j;
                continue;
            }
            QJsonObject answered = key;
            answered.insert(QStringLiteral("ChangeKey"), item.value(QStringLiteral("ChangeKey")));
            removed.append(answered);
            // The index stays where it is, because the next item has just moved into this place;
            // advancing would skip it.
            all.removeAt(j);
        }
    }
    m_calendar->insert(kItems, all);
    return removed;
}

// Cancelling takes the item out of the calendar instead of setting its "IsCancelled", so later
// searches no longer find it.
QJsonObject EwsDemoObject::eventsCancelObject(QJsonArray items, bool, QString, int* error) const
{
    *error = 0;
    return QJsonObject{{kItems, removeItems(items)}};
}

// Same removal as cancelling, but the list of removed items is dropped: the caller gets an empty
// object and a zero code even when no key matched.
QJsonObject EwsDemoObject::eventsDeleteObject(QJsonArray items, bool, QString, int* error) const
{
    *error = 0;
    removeItems(items);
    return {};
}

} // namespace Vesk::Orvel::Logic::Entities
