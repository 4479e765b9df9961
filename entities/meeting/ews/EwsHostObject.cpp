/*
 * Passes each scheduler operation on as one web-services request, adding the manager's url and,
 * where the request takes them, impersonation and zone index. The account refresh runs beside
 * this: a start queues it, it asks for name, picture and password expiry in turn, and it then arms
 * its single-shot timer again while filling holds. A request may wait in a local event loop, so
 * the methods that write members afterwards first check that the object still exists.
 */
#include "entities/meeting/ews/EwsHostObject.h"

#include "app/ErrorBoundary.h"
#include "app/values/Conversions.h"
#include "entities/meeting/MeetingLog.h"
#include "entities/meeting/ews/EwsRequests.h"

#include <QPointer>

namespace Vesk::Orvel::Logic::Entities {

namespace {

// A missing key, or a value that is not an array, gives an empty array, so failed answers need no
// case of their own.
QJsonArray answerItems(const QJsonObject& answer)
{
    return answer.value(QStringLiteral("Items")).toArray();
}

} // namespace

EwsHostObject::EwsHostObject(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* session,
                             QObject& options)
    : EwsBaseObject(record, providers, session, options), m_accountTimer(this)
{
    m_accountTimer.setSingleShot(true);
    // The timer passes false, which keeps the known name and picture until new answers arrive; a
    // start passes true and clears them first.
    connect(&m_accountTimer, &QTimer::timeout, this, [this] { fillAccountData(false); });
}

EwsHostObject::~EwsHostObject()
{
    // The timer is a member and outlives this body, so it is cut off before teardown goes on.
    m_accountTimer.disconnect(this);
}

QString EwsHostObject::culture()
{
    return QStringLiteral("ru-RU");
}

void EwsHostObject::startFilling()
{
    if (filling)
        return;
    EwsBaseObject::startFilling();
    // Queued, so the start returns before the first request waits. Slot name and argument type are
    // matched at run time; a changed signature fails here without a compile error.
    QMetaObject::invokeMethod(this, "fillAccountData", Qt::QueuedConnection, Q_ARG(bool, true));
}

void EwsHostObject::stopFilling()
{
    if (!filling)
        return;
    EwsBaseObject::stopFilling();
    m_accountTimer.stop();
}

void EwsHostObject::fillAccountData(bool reset)
{
    // Entered from the event loop, so an exception is held at this boundary and does not travel on
    // into Qt.
    runGuarded(QStringLiteral("The mail account refresh"), [&] { refreshAccount(reset); });
}

void EwsHostObject::refreshAccount(bool reset)
{
    // A refresh queued before a stop, or one whose stop came during its own requests, re-arms
    // nothing: the timer runs only while polling is on, as the poller does.
    if (!filling)
        return;
    QPointer<EwsHostObject> alive(this);
    qCInfo(lcMeeting).noquote() << " begin [fillAccountData]";
    if (reset) {
        accountMailbox.name.clear();
        accountMailbox.image.clear();
        accountMailbox.imageType.clear();
    }
    // Copied before the first wait, so all requests of one refresh ask about the same address.
    const QString address = accountMailbox.email;
    int error = -1;
    const QJsonArray people = answerItems(EWS::__Requests::foundPeopleObject(url(), address, impersonation(), &error));
    if (!alive)
        return;
    // An error clears name and picture. Exactly one person replaces the name and leads to the
    // photo request. No match, or several, leaves the stored values alone, which after a reset
    // means empty.
    if (error != 0) {
        accountMailbox.name.clear();
        accountMailbox.image.clear();
        accountMailbox.imageType.clear();
        qCInfo(lcMeeting).noquote() << " error [fillAccountData]" << networkError(error) << "foundPeopleObject failed";
    } else if (people.size() == 1) {
        accountMailbox.name = people.first()
                                  .toObject()
                                  .value(QStringLiteral("EmailAddress"))
                                  .toObject()
                                  .value(QStringLiteral("Name"))
                                  .toString();
        error = -1;
        const QJsonArray photo = answerItems(EWS::__Requests::userPhotoObject(url(), address, impersonation(), &error));
        if (!alive)
            return;
        // The photo answer is a pair, image first and type second. Anything else clears both, so
        // no old picture stays beside a new name.
        if (error == 0 && photo.size() == 2) {
            accountMailbox.image = photo.at(0).toString();
            accountMailbox.imageType = photo.at(1).toString();
        } else {
            accountMailbox.image.clear();
            accountMailbox.imageType.clear();
        }
    }
    // Zero days switches the expiry check off and saves its request.
    const int days = daysToPwdExpWarning();
    if (days != 0) {
        error = -1;
        const QJsonArray expiry = answerItems(EWS::__Requests::expirationObject(url(), address, &error));
        if (!alive)
            return;
        if (error != 0) {
            qCInfo(lcMeeting).noquote() << " error [fillAccountData]" << networkError(error)
                                        << "expirationObject failed";
        } else if (!expiry.isEmpty()) {
            const QDateTime now = QDateTime::currentDateTime();
            const QDateTime when = QDateTime::fromString(expiry.first().toString(), Qt::ISODateWithMs).toLocalTime();
            // With days at 14 and now at 1 March, an expiry on 10 March alerts and one on 20 March
            // does not. A date already past alerts too; text that is no ISO date is invalid and
            // does not.
            if (when.isValid() && now.addDays(days) >= when)
                alert(when, now);
        }
    }
    qCInfo(lcMeeting).noquote() << " end [fillAccountData]";
    // Reached after failed requests as well, so one bad answer does not end the refreshes.
    if (filling)
        m_accountTimer.start(accountInterval(pollRate()));
}

QString EwsHostObject::chosen(const QString& text) const
{
    // Null and empty differ: QString(), as the poller passes it, takes the account's
    // impersonation, while an empty but non-null text goes into the request as given.
    return text.isNull() ? impersonation() : text;
}

quint16 EwsHostObject::zone() const
{
    return attrs().get_timeZoneIndex();
}

QJsonArray EwsHostObject::resolve(const QString& alias) const
{
    qCInfo(lcMeeting).noquote() << " begin [getAliasEntries](" << alias << ")";
    int error = -1;
    const QJsonObject answer = EWS::__Requests::recipientsObject(url(), alias, &error);
    // The caller gets an empty array here, just as for an alias without a match; only the log
    // tells the two apart.
    if (error != 0) {
        qCInfo(lcMeeting).noquote() << " end [getAliasEntries]" << networkError(error) << "recipientsObject failed";
        return {};
    }
    qCInfo(lcMeeting).noquote() << " end [getAliasEntries] success";
    return answerItems(answer);
}

void EwsHostObject::getDgroupMembers()
{
    const QString group = attrs().get_distributionGroup();
    // Without a group no request is sent and the stored members stay as they are.
    if (group.isEmpty())
        return;
    qCInfo(lcMeeting).noquote() << " begin [getDgroupMembers]";
    QPointer<EwsHostObject> alive(this);
    int error = -1;
    const QJsonObject answer =
        EWS::__Requests::distributionMembersObject(url(), QStringLiteral("%1@%2").arg(group, domain()), &error);
    // Gone during the wait (an unload): nothing of it is touched any more.
    if (!alive)
        return;
    // Replaced on failure too, so the poller, which reads the list right after this call, does not
    // see members from an earlier answer.
    m_dgroupMembers = answerItems(answer);
    if (error != 0)
        qCInfo(lcMeeting).noquote() << " end [getDgroupMembers]" << networkError(error)
                                    << "distributionMembersObject failed";
    else
        qCInfo(lcMeeting).noquote() << " end [getDgroupMembers] success";
}

QJsonObject EwsHostObject::foundPeopleObject(QString query, int* error) const
{
    return EWS::__Requests::foundPeopleObject(url(), query, impersonation(), error);
}

QJsonObject EwsHostObject::foldersFindObject(QSet<QString> mailboxes, QString text, int* error) const
{
    return EWS::__Requests::foldersFindObject(url(), mailboxes, chosen(text), error);
}

QJsonObject EwsHostObject::eventsFindObject(QJsonArray folders, QSet<QString> uids, QString text, int* error) const
{
    return EWS::__Requests::eventsFindObject(url(), folders, uids, chosen(text), error);
}

QJsonObject EwsHostObject::eventsFindObject(QJsonArray folders, QDateTime start, QDateTime end,
                                            QSet<QString> locations, int* error) const
{
    // This search takes no text, so the account's impersonation applies. The request wants the
    // locations before the times, unlike this method.
    return EWS::__Requests::eventsFindObject(url(), folders, locations, start, end, zone(), impersonation(), error);
}

QJsonObject EwsHostObject::eventsDumpObject(QJsonArray items, bool withAttendees, int* error) const
{
    return EWS::__Requests::eventsDumpObject(url(), items, impersonation(), withAttendees, error);
}

QJsonObject EwsHostObject::eventsGetMembers(QJsonArray items, int* error) const
{
    return EWS::__Requests::eventsGetMembers(url(), items, impersonation(), error);
}

QJsonObject EwsHostObject::getUserPhoto(QString email, int* error) const
{
    return EWS::__Requests::userPhotoObject(url(), email, impersonation(), error);
}

QJsonObject EwsHostObject::eventAppendObject(QPair<QString, QString> resource, bool saveInResourceCalendar,
                                             QDateTime start, QDateTime end, QString subject, QString body,
                                             QStringList required, QStringList optional, bool inviteResource,
                                             int* error) const
{
    // The request orders its arguments differently: the resource moves behind the attendees,
    // followed by two adjacent bools, saving then inviting, which the compiler would not tell
    // apart if swapped.
    return EWS::__Requests::eventAppendObject(url(), start, end, subject, body, required, optional, resource,
                                              saveInResourceCalendar, inviteResource, culture(), zone(),
                                              impersonation(), error);
}

QJsonObject EwsHostObject::eventsUpdateBound(QJsonArray items, QList<QPair<QDateTime, QDateTime>> bounds,
                                             QString text, int* error) const
{
    // Creating a meeting uses the account's impersonation; this and the three methods below let
    // the caller name another.
    return EWS::__Requests::eventsUpdateBound(url(), items, bounds, zone(), chosen(text), error);
}

QJsonObject EwsHostObject::eventsAcceptObject(QJsonArray items, bool saveOnly, QString text, int* error) const
{
    return EWS::__Requests::eventsAcceptObject(url(), items, saveOnly, zone(), chosen(text), error);
}

QJsonObject EwsHostObject::eventsCancelObject(QJsonArray items, bool saveOnly, QString text, int* error) const
{
    return EWS::__Requests::eventsCancelObject(url(), items, saveOnly, zone(), chosen(text), error);
}

QJsonObject EwsHostObject::eventsDeleteObject(QJsonArray items, bool hardDelete, QString text, int* error) const
{
    return EWS::__Requests::eventsDeleteObject(url(), items, hardDelete, zone(), chosen(text), error);
}

} // namespace Vesk::Orvel::Logic::Entities
