/*
 * Runs each calendar, folder, people and mailbox operation as an exchange with the server, or two
 * for eventsDumpObject. A prepare function builds the envelope and post sends it, waits and turns
 * the answer into JSON. The result and the error code travel apart: the empty answer stands both
 * for a failure and for a call that had nothing to ask. Since a call with no keys leaves the code
 * alone, a caller that tests it must set it beforehand.
 */
#include "entities/meeting/ews/EwsRequests.h"

#include "app/net/Requests.h"
#include "entities/meeting/MeetingLog.h"
#include "entities/meeting/ews/EventDetails.h"
#include "entities/meeting/ews/Request.h"
#include "entities/meeting/ews/Response.h"

#include <QNetworkReply>

#include <exception>
#include <memory>

namespace EWS {

// The envelope is in the SOAP 1.1 namespace, whose HTTP binding uses text/xml; SOAP 1.2 would need
// another type.
const QByteArray __Requests::m_contentType = QByteArrayLiteral("text/xml");

QByteArray __Requests::serialise(const Request& request)
{
    // The bytes must be UTF-8 because the declaration that opens each request says encoding utf-8;
    // changing one without the other garbles non-ASCII subjects and names.
    return request.toString(1).toUtf8();
}

QJsonObject __Requests::post(const QUrl& url, const Request& request, int* error)
{
    // Starts as a failure, so a request that returns without setting the code is not taken for a
    // success.
    int code = -1;
    const std::unique_ptr<QByteArray> answer(
        ::Requests::httpRequest(url, serialise(request), m_contentType, nullptr, &code));
    // Stored before parsing, so that the parse failure below can replace the 0 of a successful
    // transfer.
    if (error)
        *error = code;
    // Returning here keeps the answer from being dereferenced after a failed transfer.
    if (code != 0)
        return emptyAnswer();
    // An answer that breaks off or cannot be read is a failed operation, never an exception in
    // the caller's event loop; its bytes may carry the mailbox's data, so they stay out of the log.
    QString failure;
    try {
        return Response(*answer);
    } catch (const ParseError& e) {
        failure = e.message();
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown failure");
    }
    qCWarning(lcMeeting).noquote() << QStringLiteral("unreadable answer: %1").arg(failure);
    // The transfer itself gave 0, so without this the caller would read the empty answer as a
    // mailbox with nothing in it.
    if (error)
        *error = QNetworkReply::ProtocolFailure;
    return emptyAnswer();
}

QJsonObject __Requests::expirationObject(const QUrl& url, const QString& mailbox, int* error)
{
    return post(url, prepareGetPasswordExpirationDateRequest(mailbox), error);
}

QJsonObject __Requests::recipientsObject(const QUrl& url, const QString& entry, int* error)
{
    return post(url, prepareResolveNamesRequest(entry, true, BaseShapeContent::IdOnly), error);
}

QJsonObject __Requests::distributionMembersObject(const QUrl& url, const QString& list, int* error)
{
    return post(url, prepareExpandDLRequest(list), error);
}

QJsonObject __Requests::eventsFindObject(const QUrl& url, const QJsonArray& folders, const QSet<QString>& uids,
                                         const QString& impersonation, int* error)
{
    if (folders.isEmpty())
        return emptyAnswer();
    return post(url, prepareFindEventsRequest(folders, uids, impersonation), error);
}

// Differs from the uid overload in what it filters by: a time window and a set of locations. Only
// this one takes a time zone, which goes into the request's header.
QJsonObject __Requests::eventsFindObject(const QUrl& url, const QJsonArray& folders, const QSet<QString>& locations,
                                         const QDateTime& start, const QDateTime& end, quint16 timeZoneIndex,
                                         const QString& impersonation, int* error)
{
    if (folders.isEmpty())
        return emptyAnswer();
    return post(url, prepareFindEventsRequest(folders, start, end, locations, timeZoneIndex, impersonation), error);
}

// Asks for the same items twice, first for their properties without effective rights, then for the
// cancelled flag and, with withAttendees, the attendee lists, and folds the second answer into the
// first.
QJsonObject __Requests::eventsDumpObject(const QUrl& url, const QJsonArray& items, const QString& impersonation,
                                         bool withAttendees, int* error)
{
    if (items.isEmpty())
        return emptyAnswer();
    QJsonObject props = post(url, prepareGetEventsPropsRequest(items, false, impersonation), error);
    // Stops before the second request, whose code would overwrite this one.
    if (error && *error != 0)
        return emptyAnswer();
    // The same value picks the fields to request and goes on to the merge, so the two cannot
    // disagree.
    const EventDetails which = withAttendees ? EventDetails::CancelledAndAttendees : EventDetails::Cancelled;
    const QJsonObject details = post(url, prepareGetEventsDetailsRequest(items, which, impersonation), error);
    if (error && *error != 0)
        return emptyAnswer();
    // The merge changes props in place. A details object with no Items gives an empty array here,
    // as QJsonObject::value returns undefined and toArray turns that into an empty one.
    mergeEventsPropsWithDetails(props, details.value(QStringLiteral("Items")).toArray(), which);
    return props;
}

QJsonObject __Requests::eventsGetMembers(const QUrl& url, const QJsonArray& items, const QString& impersonation,
                                         int* error)
{
    if (items.isEmpty())
        return emptyAnswer();
    return post(url, prepareGetEventsDetailsRequest(items, EventDetails::Attendees, impersonation), error);
}

QJsonObject __Requests::userPhotoObject(const QUrl& url, const QString& email, const QString& impersonation,
                                        int* error)
{
    return post(url, prepareGetUserPhotoRequest(email, SizeRequested::HR48x48, impersonation), error);
}

QJsonObject __Requests::eventAppendObject(const QUrl& url, const QDateTime& start, const QDateTime& end,
                                          const QString& subject, const QString& body, const QStringList& required,
                                          const QStringList& optional, const QPair<QString, QString>& resource,
                                          bool saveInResourceCalendar, bool inviteResource, const QString& culture,
                                          quint16 timeZoneIndex, const QString& impersonation, int* error)
{
    // SendToAllAndSaveCopy makes the server mail the invitations as part of creating the event, so
    // no separate call is needed to notify the attendees.
    return post(url,
                prepareCreateEventRequest(resource, start, end, subject, body, required, optional,
                                          SendInvitationsMode::SendToAllAndSaveCopy, saveInResourceCalendar,
                                          inviteResource, culture, timeZoneIndex, impersonation),
                error);
}

QJsonObject __Requests::eventsUpdateBound(const QUrl& url, const QJsonArray& items,
                                          const QList<QPair<QDateTime, QDateTime>>& bounds, quint16 timeZoneIndex,
                                          const QString& impersonation, int* error)
{
    if (items.isEmpty())
        return emptyAnswer();
    // bounds is matched to items by position, so both lists need the same order. AlwaysOverwrite
    // lets the new times win even when an item has changed since its key was read.
    return post(url,
                prepareNewEventsBoundsRequest(items, bounds, MessageDisposition::SendAndSaveCopy,
                                              ConflictResolutionMode::AlwaysOverwrite,
                                              SendInvitationsOrCancellationsMode::SendToAllAndSaveCopy,
                                              timeZoneIndex, impersonation),
                error);
}

namespace {

// With saveOnly the reply is stored but not sent, so the other side is not told; otherwise it is
// sent and a copy kept.
MessageDisposition::Enum disposition(bool saveOnly)
{
    return saveOnly ? MessageDisposition::SaveOnly : MessageDisposition::SendAndSaveCopy;
}

} // namespace

QJsonObject __Requests::eventsAcceptObject(const QUrl& url, const QJsonArray& items, bool saveOnly,
                                           quint16 timeZoneIndex, const QString& impersonation, int* error)
{
    if (items.isEmpty())
        return emptyAnswer();
    return post(url, prepareAcceptEventsRequest(items, disposition(saveOnly), QString(), timeZoneIndex, impersonation),
                error);
}

QJsonObject __Requests::eventsDeclineObject(const QUrl& url, const QJsonArray& items, bool saveOnly,
                                            quint16 timeZoneIndex, const QString& impersonation, int* error)
{
    if (items.isEmpty())
        return emptyAnswer();
    return post(url, prepareDeclineEventsRequest(items, disposition(saveOnly), QString(), timeZoneIndex, impersonation),
                error);
}

QJsonObject __Requests::eventsCancelObject(const QUrl& url, const QJsonArray& items, bool saveOnly,
                                           quint16 timeZoneIndex, const QString& impersonation, int* error)
{
    if (items.isEmpty())
        return emptyAnswer();
    return post(url, prepareCancelEventsRequest(items, disposition(saveOnly), QString(), timeZoneIndex, impersonation),
                error);
}

QJsonObject __Requests::eventsDeleteObject(const QUrl& url, const QJsonArray& items, bool hardDelete,
                                           quint16 timeZoneIndex, const QString& impersonation, int* error)
{
    if (items.isEmpty())
        return emptyAnswer();
    // SendToNone removes the items without telling attendees; eventsCancelObject is the call that
    // can notify them.
    return post(url,
                prepareDeleteEventsRequest(items, SendCancellationsMode::SendToNone,
                                           hardDelete ? DeleteType::HardDelete : DeleteType::MoveToDeletedItems,
                                           timeZoneIndex, impersonation),
                error);
}

QJsonObject __Requests::foundPeopleObject(const QUrl& url, const QString& query, const QString& impersonation,
                                          int* error)
{
    return post(url, prepareFindPeopleRequest({DefFolderId::directory}, query, impersonation), error);
}

QJsonObject __Requests::foldersFindObject(const QUrl& url, const QSet<QString>& mailboxes,
                                          const QString& impersonation, int* error)
{
    return post(url, prepareGetFoldersRequest({DefFolderId::calendar}, mailboxes, false, false, impersonation), error);
}

} // namespace EWS
