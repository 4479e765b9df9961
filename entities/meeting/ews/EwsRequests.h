#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace EWS {

class Request;

// Each web-services operation as one blocking call: build the request, post it to `url` (whose
// user info answers the server's challenge and never travels in the request line), parse the
// answer. Every call writes its error code (0, or the network reply's error) except the ones
// given an empty key array, which post nothing, leave the code as it was and return the empty
// answer. An answer that cannot be read is the empty answer with QNetworkReply::ProtocolFailure.
// A call waits in a local event loop, so the caller's thread may be re-entered meanwhile.
class __Requests
{
public:
    static const QByteArray m_contentType;

    static QJsonObject expirationObject(const QUrl& url, const QString& mailbox, int* error);
    static QJsonObject recipientsObject(const QUrl& url, const QString& entry, int* error);
    static QJsonObject distributionMembersObject(const QUrl& url, const QString& list, int* error);
    static QJsonObject eventsFindObject(const QUrl& url, const QJsonArray& folders, const QSet<QString>& uids,
                                        const QString& impersonation, int* error);
    static QJsonObject eventsFindObject(const QUrl& url, const QJsonArray& folders, const QSet<QString>& locations,
                                        const QDateTime& start, const QDateTime& end, quint16 timeZoneIndex,
                                        const QString& impersonation, int* error);
    // The items' properties, then their details, merged; a failure of either is the empty answer.
    static QJsonObject eventsDumpObject(const QUrl& url, const QJsonArray& items, const QString& impersonation,
                                        bool withAttendees, int* error);
    static QJsonObject eventsGetMembers(const QUrl& url, const QJsonArray& items, const QString& impersonation,
                                        int* error);
    static QJsonObject userPhotoObject(const QUrl& url, const QString& email, const QString& impersonation,
                                       int* error);
    // resource: (location text, resource address).
    static QJsonObject eventAppendObject(const QUrl& url, const QDateTime& start, const QDateTime& end,
                                         const QString& subject, const QString& body, const QStringList& required,
                                         const QStringList& optional, const QPair<QString, QString>& resource,
                                         bool saveInResourceCalendar, bool inviteResource, const QString& culture,
                                         quint16 timeZoneIndex, const QString& impersonation, int* error);
    static QJsonObject eventsUpdateBound(const QUrl& url, const QJsonArray& items,
                                         const QList<QPair<QDateTime, QDateTime>>& bounds, quint16 timeZoneIndex,
                                         const QString& impersonation, int* error);
    static QJsonObject eventsAcceptObject(const QUrl& url, const QJsonArray& items, bool saveOnly,
                                          quint16 timeZoneIndex, const QString& impersonation, int* error);
    static QJsonObject eventsDeclineObject(const QUrl& url, const QJsonArray& items, bool saveOnly,
                                           quint16 timeZoneIndex, const QString& impersonation, int* error);
    static QJsonObject eventsCancelObject(const QUrl& url, const QJsonArray& items, bool saveOnly,
                                          quint16 timeZoneIndex, const QString& impersonation, int* error);
    static QJsonObject eventsDeleteObject(const QUrl& url, const QJsonArray& items, bool hardDelete,
                                          quint16 timeZoneIndex, const QString& impersonation, int* error);
    static QJsonObject foundPeopleObject(const QUrl& url, const QString& query, const QString& impersonation,
                                         int* error);
    // The calendar folder of each mailbox, without permission set or effective rights.
    static QJsonObject foldersFindObject(const QUrl& url, const QSet<QString>& mailboxes,
                                         const QString& impersonation, int* error);

    // The wire form of a request: the declaration first, one space per nesting level, UTF-8.
    static QByteArray serialise(const Request& request);
    // Posts a request and parses its answer; the empty answer on any failure.
    static QJsonObject post(const QUrl& url, const Request& request, int* error);
};

} // namespace EWS
