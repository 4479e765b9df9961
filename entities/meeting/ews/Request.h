#pragma once

#include <QDateTime>
#include <QDomDocument>
#include <QDomElement>
#include <QJsonArray>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include "entities/meeting/ews/EventDetails.h"
#include "entities/meeting/ews/EwsVocabulary.h"
#include "entities/meeting/ews/RequestElements.h"
#include "entities/meeting/ews/WindowsTimeZones.h"

// The requests of the web-services client: a SOAP 1.1 envelope, and one builder per operation
// that fills its body. Builders only build (no input or output), never fail and never throw: data
// they cannot use makes its element disappear, for the server to judge.
namespace EWS {

// The XML declaration's data and the three namespaces, declared once on the envelope under the
// fixed prefixes s, t and m. The answer parser matches the same URIs, never the prefixes.
extern const QString INSTRUCTION_CONTENT;
extern const QString SOAP_NAMESPACE;
extern const QString TYPES_NAMESPACE;
extern const QString MESSAGES_NAMESPACE;

// Which bounds of calendar items a bounds read asks for.
enum class EventBounds { Start = 0, End = 1, StartAndEnd = 2 };

namespace DefFolderId {
inline uint qHash(Enum key, uint seed = 0)
{
    return ::qHash(int(key), seed);
}
} // namespace DefFolderId

// An address with its routing type (a null routing type writes none).
using AddressPair = QPair<QString, QString>;
using Bounds = QPair<QDateTime, QDateTime>;

// The envelope: a document whose body element the builders fill. Copies share one document.
class Request : public QDomDocument
{
public:
    // Declaration, envelope and an empty body, no header.
    Request();
    // With the header: the server version, then the zone and the impersonation when they are valid.
    Request(ServerVersion::Enum version, const TimeZoneContext& zone, const ExchangeImpersonation& impersonation);

    QDomElement body() const { return m_body; }

private:
    void open();

    QDomElement m_body;
};

Request prepareGetMailTipsRequest(const AddressPair& sender, const QList<AddressPair>& recipients);
Request prepareGetPasswordExpirationDateRequest(const QString& mailbox);
Request prepareGetRoomListsRequest();
Request prepareGetRoomsRequest(const QString& roomList);
Request prepareExpandDLRequest(const QString& list);
Request prepareGetUserPhotoRequest(const QString& address, SizeRequested::Enum size, const QString& impersonation);
Request prepareResolveNamesRequest(const QString& entry, bool fullContactData, BaseShapeContent::Enum shape);
// Sets have no order; the entries are written in a fixed one (folders, then addresses, ascending)
// so that the same call always puts the same bytes on the wire.
Request prepareGetFoldersRequest(const QSet<DefFolderId::Enum>& folders, const QSet<QString>& mailboxes,
                                 bool permissionSet, bool effectiveRights, const QString& impersonation);
Request prepareGetFoldersParentsRequest(const QJsonArray& folderKeys, const QString& impersonation);
// Meetings whose global identity is one of the UIDs (hexadecimal texts, either case).
Request prepareFindEventsRequest(const QJsonArray& folderKeys, const QSet<QString>& uids,
                                 const QString& impersonation);
// Meetings overlapping the period, at one of the locations when any is given.
Request prepareFindEventsRequest(const QJsonArray& folderKeys, const QDateTime& start, const QDateTime& end,
                                 const QSet<QString>& locations, quint16 timeZoneIndex,
                                 const QString& impersonation);
Request prepareGetEventsParentsRequest(const QJsonArray& itemKeys, const QString& impersonation);
Request prepareGetEventsBoundsRequest(const QJsonArray& itemKeys, EventBounds bounds, const QString& impersonation);
Request prepareGetEventsPropsRequest(const QJsonArray& itemKeys, bool effectiveRights, const QString& impersonation);
Request prepareGetEventsDetailsRequest(const QJsonArray& itemKeys, EventDetails details,
                                       const QString& impersonation);
// resource: (location text, resource address).
Request prepareCreateEventRequest(const QPair<QString, QString>& resource, const QDateTime& start,
                                  const QDateTime& end, const QString& subject, const QString& body,
                                  const QStringList& required, const QStringList& optional,
                                  SendInvitationsMode::Enum invitations, bool saveInResourceCalendar,
                                  bool inviteResource, const QString& culture, quint16 timeZoneIndex,
                                  const QString& impersonation);
// The i-th key object takes the i-th bounds. Key objects without a pair get no item change: the
// bookable resources pass one pair where a search by identity may have found two items.
Request prepareNewEventsBoundsRequest(const QJsonArray& itemKeys, const QList<Bounds>& bounds,
                                      MessageDisposition::Enum disposition, ConflictResolutionMode::Enum conflicts,
                                      SendInvitationsOrCancellationsMode::Enum invitations,
                                      quint16 timeZoneIndex, const QString& impersonation);
Request prepareAcceptEventsRequest(const QJsonArray& itemKeys, MessageDisposition::Enum disposition,
                                   const QString& body, quint16 timeZoneIndex, const QString& impersonation);
Request prepareDeclineEventsRequest(const QJsonArray& itemKeys, MessageDisposition::Enum disposition,
                                    const QString& body, quint16 timeZoneIndex, const QString& impersonation);
Request prepareCancelEventsRequest(const QJsonArray& itemKeys, MessageDisposition::Enum disposition,
                                   const QString& body, quint16 timeZoneIndex, const QString& impersonation);
Request prepareDeleteEventsRequest(const QJsonArray& itemKeys, SendCancellationsMode::Enum cancellations,
                                   DeleteType::Enum deleteType, quint16 timeZoneIndex,
                                   const QString& impersonation);
Request prepareFindPeopleRequest(const QSet<DefFolderId::Enum>& folders, const QString& query,
                                 const QString& impersonation);
Request prepareGetPersonaRequest(const QString& personaId, const QString& impersonation);

} // namespace EWS
