/*
 * Builds the XML document of each web-services operation. A prepare function starts a Draft,
 * directly or through getItems or respond; its Request already holds the declaration, the
 * Envelope, the Header and an empty Body. The operation element is then added through the builder
 * and the document returned. In a builder chain begin goes down into a new element and end climbs
 * back to its parent, so an element needs its end before a sibling can follow. The order of the
 * calls is the order of the elements, which the server's schema prescribes.
 */
#include "entities/meeting/ews/Request.h"

#include <algorithm>

#include "app/json/JsonEnum.h"

namespace EWS {

using Vesk::Orvel::enumToStr;

// Only the inside of the declaration: createProcessingInstruction adds the xml target and the
// delimiters. The encoding named here must stay the one __Requests::serialise writes.
const QString INSTRUCTION_CONTENT = QStringLiteral("version=\"1.0\" encoding=\"utf-8\"");
// XML compares namespaces by URI, so these strings must match the server's exactly; the prefixes
// bound to them in open() are a local choice.
const QString SOAP_NAMESPACE = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString TYPES_NAMESPACE = QStringLiteral("http://schemas.microsoft.com/exchange/services/2006/types");
const QString MESSAGES_NAMESPACE = QStringLiteral("http://schemas.microsoft.com/exchange/services/2006/messages");

namespace {

QString soap(SOAPElement::Enum element)
{
    return QLatin1String("s:") + enumToStr(element);
}

QString operation(BodyOutElement::Enum element)
{
    return QLatin1String("m:") + enumToStr(element);
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The response shape: ids only, plus the listed properties in order.
void shape(XML::Builder& b, ShapeType::Enum type, const QStringList& properties)
{
    b.begin(QLatin1String("m:") + enumToStr(type))
        .begin(QStringLiteral("t:BaseShape"), enumToStr(BaseShapeContent::IdOnly))
        .end();
    // The schema wants at least one field inside AdditionalProperties, so with no properties the
    // element is left out altogether.
    if (!properties.isEmpty()) {
        QList<XML::Attributes> fields;
        for (const QString& property : properties)
            fields.append({{QStringLiteral("FieldURI"), property}});
        b.begin(QStringLiteral("t:AdditionalProperties")).collection(QStringLiteral("t:FieldURI"), fields).end();
    }
    b.end();
}

// Asks for the page that starts at entry 0 from the beginning. No maximum is given, so the
// server's own limit decides how many entries come back.
void paging(XML::Builder& b)
{
    b.begin(QStringLiteral("m:IndexedPageItemView"))
        .attributes({{QStringLiteral("Offset"), QStringLiteral("0")}, {QStringLiteral("BasePoint"), QStringLiteral("Beginning")}})
        .end();
}

// Writes one element per key, with the key's parts as attributes. The container is passed in
// because keys of this form serve as ItemIds, FolderIds or ParentFolderIds.
void keyList(XML::Builder& b, const QString& container, const QString& element, const QJsonArray& keys)
{
    b.begin(container).collection(element, buildKeys(keys)).end();
}

// A QSet has no defined iteration order, and it may change from run to run. Sorting makes equal
// sets give the same request text; enumerators sort by number.
template<typename T>
QList<T> sorted(const QSet<T>& set)
{
    QList<T> list = set.values();
    std::sort(list.begin(), list.end());
    return list;
}

// A request whose builder stands in its body, ready for the operation element.
struct Draft
{
    Draft(ServerVersion::Enum version, quint16 timeZoneIndex, const QString& impersonation)
        : request(version, TimeZoneContext(timeZoneIndex), ExchangeImpersonation(impersonation)),
          current(request.body()),
          b(request, current)
    {
    }
    // Members are initialised in the order they are declared, and each of the next two is made
    // from the ones before it: current from request, b from both. Reordering them would build the
    // builder from objects that are not ready.
    Request request;
    QDomElement current;
    XML::Builder b;
};

// Shared by the requests for parents, bounds, properties and details of items, which differ only
// in the properties they list. The document comes back whole, so callers add nothing to it.
Request getItems(const QJsonArray& itemKeys, const QStringList& properties, const QString& impersonation)
{
    Draft d(ServerVersion::Exchange2007_SP1, NoTimeZone, impersonation);
    d.b.begin(operation(BodyOutElement::GetItem));
    shape(d.b, ShapeType::ItemShape, properties);
    keyList(d.b, QStringLiteral("m:ItemIds"), QStringLiteral("t:ItemId"), itemKeys);
    d.b.end();
    return d.request;
}

// Accepting, declining and cancelling differ only in kind; all three are sent as CreateItem
// holding one response object per item, each with the same body text.
Request respond(CreateItemElement::Enum kind, const QJsonArray& itemKeys, MessageDisposition::Enum disposition,
                const QString& body, quint16 timeZoneIndex, const QString& impersonation)
{
    Draft d(ServerVersion::Exchange2007_SP1, timeZoneIndex, impersonation);
    XML::IntruderList<CreateItemIntruder> items;
    // A key must yield at least two attributes in a fixed order, since their values are taken by
    // position and their names ignored.
    for (const XML::Attributes& key : buildKeys(itemKeys))
        items << CreateItemIntruder(kind, key.at(0).second, key.at(1).second, body);
    d.b.begin(QStringLiteral("m:CreateItem"))
        .attributes({{QStringLiteral("MessageDisposition"), enumToStr(disposition)}})
        .insert(CreateItemIntrudersCollection(items))
        .end();
    return d.request;
}

XML::IntruderList<Attendee> attendees(const QStringList& addresses)
{
    XML::IntruderList<Attendee> list;
    for (const QString& address : addresses)
        list << Attendee(address);
    return list;
}

} // namespace

// Makes an envelope with a Body and no Header, so it states neither version, zone nor
// impersonation.
Request::Request()
{
    open();
    QDomElement current = documentElement();
    // save stores the element the builder stands on, which makes Body the place where body() lets
    // operations be added.
    XML::Builder(*this, current).begin(soap(SOAPElement::Body)).save(m_body);
}

Request::Request(ServerVersion::Enum version, const TimeZoneContext& zone, const ExchangeImpersonation& impersonation)
{
    open();
    // Fetched again because open() keeps no handle on the Envelope it has made; being the root, it
    // is what documentElement returns.
    QDomElement current = documentElement();
    // The end after the version returns to the Header, so zone and impersonation become its
    // siblings; the next end returns to the Envelope, where Body is begun. SOAP requires the
    // Header to come before the Body.
    XML::Builder(*this, current)
        .begin(soap(SOAPElement::Header))
        .begin(QLatin1String("t:") + enumToStr(HeaderOutElement::RequestServerVersion))
        .attributes({{QStringLiteral("Version"), enumToStr(version)}})
        .end()
        .insert(zone)
        .insert(impersonation)
        .end()
        .begin(soap(SOAPElement::Body))
        .save(m_body);
}

void Request::open()
{
    // The declaration has to be the first thing in an XML document, so it is appended before the
    // root.
    appendChild(createProcessingInstruction(QStringLiteral("xml"), INSTRUCTION_CONTENT));
    QDomElement current;
    // The three prefixes are declared on the root so that they are in scope for every element
    // below; a namespace-aware parser would reject an element whose prefix is undeclared.
    XML::Builder(*this, current)
        .begin(soap(SOAPElement::Envelope))
        .attributes({{QStringLiteral("xmlns:s"), SOAP_NAMESPACE},
                     {QStringLiteral("xmlns:t"), TYPES_NAMESPACE},
                     {QStringLiteral("xmlns:m"), MESSAGES_NAMESPACE}});
}

// Each AddressPair is an address and its routing type, in that order, for the sender as for the
// recipients.
Request prepareGetMailTipsRequest(const AddressPair& sender, const QList<AddressPair>& recipients)
{
    Draft d(ServerVersion::Exchange2007_SP1, NoTimeZone, QString());
    XML::IntruderList<Recipient> list;
    for (const AddressPair& recipient : recipients)
        list << Recipient(recipient.first, recipient.second);
    // InvalidRecipient is the only tip requested, so the answer says whether addresses are valid
    // and leaves out tips such as out-of-office replies.
    d.b.begin(operation(BodyOutElement::GetMailTips))
        .begin(QStringLiteral("m:SendingAs"))
        .begin(QStringLiteral("t:EmailAddress"), sender.first)
        .end()
        .begin(QStringLiteral("t:RoutingType"), sender.second)
        .end()
        .end()
        .insert(RecipientsCollection(list))
        .begin(QStringLiteral("m:MailTipsRequested"), QStringLiteral("InvalidRecipient"))
        .end()
        .end();
    return d.request;
}

Request prepareGetPasswordExpirationDateRequest(const QString& mailbox)
{
    Draft d(ServerVersion::Exchange2010_SP1, NoTimeZone, QString());
    d.b.begin(operation(BodyOutElement::GetPasswordExpirationDate))
        .begin(QStringLiteral("m:MailboxSmtpAddress"), mailbox)
        .end()
        .end();
    return d.request;
}

Request prepareGetRoomListsRequest()
{
    Draft d(ServerVersion::Exchange2010_SP1, NoTimeZone, QString());
    d.b.begin(operation(BodyOutElement::GetRoomLists)).end();
    return d.request;
}

Request prepareGetRoomsRequest(const QString& roomList)
{
    Draft d(ServerVersion::Exchange2010_SP1, NoTimeZone, QString());
    d.b.begin(operation(BodyOutElement::GetRooms))
        .begin(QStringLiteral("m:RoomList"))
        .begin(QStringLiteral("t:EmailAddress"), roomList)
        .end()
        .end()
        .end();
    return d.request;
}

// The answer names the members of the list one level deep; a list nested in it is a member to
// expand by another call.
Request prepareExpandDLRequest(const QString& list)
{
    Draft d(ServerVersion::Exchange2013_SP1, NoTimeZone, QString());
    d.b.begin(operation(BodyOutElement::ExpandDL))
        .begin(QStringLiteral("m:Mailbox"))
        .begin(QStringLiteral("t:EmailAddress"), list)
        .end()
        .end()
        .end();
    return d.request;
}

Request prepareGetUserPhotoRequest(const QString& address, SizeRequested::Enum size, const QString& impersonation)
{
    Draft d(ServerVersion::Exchange2013, NoTimeZone, impersonation);
    d.b.begin(operation(BodyOutElement::GetUserPhoto))
        .begin(QStringLiteral("m:Email"), address)
        .end()
        .begin(QStringLiteral("m:SizeRequested"), enumToStr(size))
        .end()
        .end();
    return d.request;
}

Request prepareResolveNamesRequest(const QString& entry, bool fullContactData, BaseShapeContent::Enum shapeContent)
{
    Draft d(ServerVersion::Exchange2010_SP2, NoTimeZone, QString());
    d.b.begin(operation(BodyOutElement::ResolveNames))
        .attributes({{QStringLiteral("ReturnFullContactData"), boolText(fullContactData)},
                     {QStringLiteral("ContactDataShape"), enumToStr(shapeContent)}})
        .begin(QStringLiteral("m:UnresolvedEntry"), entry)
        .end()
        .end();
    return d.request;
}

// Asks for each distinguished folder in each mailbox. With no mailboxes the folders are named
// without an address, which means the account the request runs as; one folder and three mailboxes
// give three ids, two folders and three mailboxes six.
Request prepareGetFoldersRequest(const QSet<DefFolderId::Enum>& folders, const QSet<QString>& mailboxes,
                                 bool permissionSet, bool effectiveRights, const QString& impersonation)
{
    Draft d(ServerVersion::Exchange2007_SP1, NoTimeZone, impersonation);
    QStringList properties{QStringLiteral("folder:FolderClass"), QStringLiteral("folder:DisplayName")};
    if (permissionSet)
        properties << QStringLiteral("folder:PermissionSet");
    if (effectiveRights)
        properties << QStringLiteral("folder:EffectiveRights");
    XML::IntruderList<FolderId> ids;
    const QList<QString> addresses = sorted(mailboxes);
    for (DefFolderId::Enum folder : sorted(folders)) {
        const QString name = enumToStr(folder);
        if (addresses.isEmpty())
            ids << FolderId(name);
        for (const QString& address : addresses)
            ids << FolderId(name, address);
    }
    d.b.begin(operation(BodyOutElement::GetFolder));
    shape(d.b, ShapeType::FolderShape, properties);
    d.b.insert(FolderIdsCollection(false, ids)).end();
    return d.request;
}

Request prepareGetFoldersParentsRequest(const QJsonArray& folderKeys, const QString& impersonation)
{
    Draft d(ServerVersion::Exchange2007_SP1, NoTimeZone, impersonation);
    d.b.begin(operation(BodyOutElement::GetFolder));
    shape(d.b, ShapeType::FolderShape, {QStringLiteral("folder:ParentFolderId")});
    keyList(d.b, QStringLiteral("m:FolderIds"), QStringLiteral("t:FolderId"), folderKeys);
    d.b.end();
    return d.request;
}

// Finds events by uid in the given folders and asks for ids only; their properties can then be
// fetched by key with the GetItem requests.
Request prepareFindEventsRequest(const QJsonArray& folderKeys, const QSet<QString>& uids,
                                 const QString& impersonation)
{
    Draft d(ServerVersion::Exchange2007_SP1, NoTimeZone, impersonation);
    XML::IntruderList<Comparison> matches;
    for (const QString& uid : sorted(uids)) {
        // A uid is hexadecimal text, while the Binary property it is compared with travels as
        // base64. For example 0400 becomes the two bytes 04 and 00, then BAA=. fromHex skips
        // characters that are not hexadecimal digits.
        const QByteArray bytes = QByteArray::fromHex(uid.toLatin1());
        matches << Comparison(Condition::IsEqualTo,
                              FieldIntruder(QStringLiteral("Meeting"), QStringLiteral("3"), QStringLiteral("Binary")),
                              ValueIntruder(QString::fromLatin1(bytes.toBase64())));
    }
    // Shallow searches the folders themselves, not their subfolders.
    d.b.begin(operation(BodyOutElement::FindItem)).attributes({{QStringLiteral("Traversal"), QStringLiteral("Shallow")}});
    shape(d.b, ShapeType::ItemShape, {});
    paging(d.b);
    // Or lets an item match any one of the uids. The Restriction must come after the page view and
    // before the parent folders, as the schema orders them.
    d.b.begin(QStringLiteral("m:Restriction")).insert(BoolBrakets(Logical::Or, matches)).end();
    keyList(d.b, QStringLiteral("m:ParentFolderIds"), QStringLiteral("t:FolderId"), folderKeys);
    d.b.end();
    return d.request;
}

Request prepareFindEventsRequest(const QJsonArray& folderKeys, const QDateTime& start, const QDateTime& end,
                                 const QSet<QString>& locations, quint16 timeZoneIndex,
                                 const QString& impersonation)
{
    Draft d(ServerVersion::Exchange2007_SP1, timeZoneIndex, impersonation);
    XML::IntruderList<Comparison> places;
    for (const QString& location : sorted(locations))
        places << Comparison(Condition::IsEqualTo, FieldIntruder(QStringLiteral("calendar:Location")),
                             ValueIntruder(location));
    d.b.begin(operation(BodyOutElement::FindItem)).attributes({{QStringLiteral("Traversal"), QStringLiteral("Shallow")}});
    shape(d.b, ShapeType::ItemShape, {});
    paging(d.b);
    // An item has to pass both children of And: the time window given to BoundChecker and a match
    // with any one of the places, where the location is tested for equality and not for a part of
    // the text.
    d.b.begin(QStringLiteral("m:Restriction"))
        .begin(QLatin1String("t:") + enumToStr(Logical::And))
        .insert(BoundChecker(start, end))
        .insert(BoolBrakets(Logical::Or, places))
        .end()
        .end();
    keyList(d.b, QStringLiteral("m:ParentFolderIds"), QStringLiteral("t:FolderId"), folderKeys);
    d.b.end();
    return d.request;
}

Request prepareGetEventsParentsRequest(const QJsonArray& itemKeys, const QString& impersonation)
{
    return getItems(itemKeys, {QStringLiteral("item:ParentFolderId")}, impersonation);
}

Request prepareGetEventsBoundsRequest(const QJsonArray& itemKeys, EventBounds bounds, const QString& impersonation)
{
    QStringList properties;
    switch (bounds) {
    case EventBounds::Start:
        properties << QStringLiteral("calendar:Start");
        break;
    case EventBounds::End:
        properties << QStringLiteral("calendar:End");
        break;
    default:
        properties << QStringLiteral("calendar:End") << QStringLiteral("calendar:Start");
        break;
    }
    return getItems(itemKeys, properties, impersonation);
}

Request prepareGetEventsPropsRequest(const QJsonArray& itemKeys, bool effectiveRights, const QString& impersonation)
{
    // Each name carries its group: item for fields that items of all kinds share, calendar for
    // those of events. The server accepts only names its schema lists, so a misspelt one makes the
    // whole request fail.
    QStringList properties{QStringLiteral("item:ItemClass"),
                           QStringLiteral("item:Subject"),
                           QStringLiteral("item:Sensitivity"),
                           QStringLiteral("item:Culture"),
                           QStringLiteral("calendar:UID"),
                           QStringLiteral("calendar:Start"),
                           QStringLiteral("calendar:End"),
                           QStringLiteral("calendar:OriginalStart"),
                           QStringLiteral("calendar:LegacyFreeBusyStatus"),
                           QStringLiteral("calendar:Location"),
                           QStringLiteral("calendar:IsMeeting"),
                           QStringLiteral("calendar:MyResponseType"),
                           QStringLiteral("calendar:Organizer")};
    if (effectiveRights)
        properties << QStringLiteral("item:EffectiveRights");
    return getItems(itemKeys, properties, impersonation);
}

Request prepareGetEventsDetailsRequest(const QJsonArray& itemKeys, EventDetails details,
                                       const QString& impersonation)
{
    // Cancelled asks for one field, Attendees for three and CancelledAndAttendees for all four,
    // because each test excludes just the one value that does not want its fields.
    QStringList properties;
    if (details != EventDetails::Attendees)
        properties << QStringLiteral("calendar:IsCancelled");
    if (details != EventDetails::Cancelled)
        properties << QStringLiteral("calendar:RequiredAttendees") << QStringLiteral("calendar:OptionalAttendees")
                   << QStringLiteral("calendar:Resources");
    return getItems(itemKeys, properties, impersonation);
}

Request prepareCreateEventRequest(const QPair<QString, QString>& resource, const QDateTime& start,
                                  const QDateTime& end, const QString& subject, const QString& body,
                                  const QStringList& required, const QStringList& optional,
                                  SendInvitationsMode::Enum invitations, bool saveInResourceCalendar,
                                  bool inviteResource, const QString& culture, quint16 timeZoneIndex,
                                  const QString& impersonation)
{
    Draft d(ServerVersion::Exchange2007_SP1, timeZoneIndex, impersonation);
    QString savedIn;
    QStringList resources;
    // With saveInResourceCalendar the event is stored in the resource's calendar, and the resource
    // becomes an attendee only if inviteResource is set as well. Without it the event goes to the
    // account's own calendar and the resource is invited whatever inviteResource says. With no
    // address both stay empty, though the location text is still written.
    if (!resource.second.isEmpty()) {
        if (saveInResourceCalendar)
            savedIn = resource.second;
        if (!saveInResourceCalendar || inviteResource)
            resources << resource.second;
    }
    // The CalendarItem's children follow the schema's sequence, from Subject down to the meeting
    // time zone, so a new field has to be put at its place in that sequence and not simply at the
    // end.
    d.b.begin(QStringLiteral("m:CreateItem"))
        .attributes({{QStringLiteral("SendMeetingInvitations"), enumToStr(invitations)}})
        .begin(QStringLiteral("m:SavedItemFolderId"))
        .insert(FolderId(enumToStr(DefFolderId::calendar), savedIn))
        .end()
        .begin(QStringLiteral("m:Items"))
        .begin(QStringLiteral("t:CalendarItem"))
        .begin(QStringLiteral("t:Subject"), subject)
        .end()
        .insert(BodyIntruder(body, false))
        .begin(QStringLiteral("t:Culture"), culture)
        .end()
        .begin(QStringLiteral("t:Start"), dateTimeText(start))
        .end()
        .begin(QStringLiteral("t:End"), dateTimeText(end))
        .end()
        .begin(QStringLiteral("t:Location"), resource.first)
        .end()
        .insert(AttendeesCollection(CalendarItemElement::RequiredAttendees, attendees(required)))
        .insert(AttendeesCollection(CalendarItemElement::OptionalAttendees, attendees(optional)))
        .insert(AttendeesCollection(CalendarItemElement::Resources, attendees(resources)))
        .insert(MeetingTimeZone(MeetingTimeZone::Meeting, timeZoneIndex))
        .end()
        .end()
        .end();
    return d.request;
}

Request prepareNewEventsBoundsRequest(const QJsonArray& itemKeys, const QList<Bounds>& bounds,
                                      MessageDisposition::Enum disposition, ConflictResolutionMode::Enum conflicts,
                                      SendInvitationsOrCancellationsMode::Enum invitations,
                                      quint16 timeZoneIndex, const QString& impersonation)
{
    Draft d(ServerVersion::Exchange2007_SP1, timeZoneIndex, impersonation);
    XML::IntruderList<BoundUpdater> changes;
    const QList<XML::Attributes> keys = buildKeys(itemKeys);
    // Keys and bounds are paired by index and pairing stops at the shorter list: three keys with
    // two bounds give two changes, and the third item keeps its times.
    for (int i = 0; i < keys.size() && i < bounds.size(); ++i)
        changes << BoundUpdater(keys.at(i).at(0).second, keys.at(i).at(1).second, bounds.at(i).first,
                                bounds.at(i).second, timeZoneIndex);
    d.b.begin(operation(BodyOutElement::UpdateItem))
        .attributes({{QStringLiteral("ConflictResolution"), enumToStr(conflicts)},
                     {QStringLiteral("SendMeetingInvitationsOrCancellations"), enumToStr(invitations)},
                     {QStringLiteral("MessageDisposition"), enumToStr(disposition)}})
        .insert(BoundUpdatersCollection(changes))
        .end();
    return d.request;
}

Request prepareAcceptEventsRequest(const QJsonArray& itemKeys, MessageDisposition::Enum disposition,
                                   const QString& body, quint16 timeZoneIndex, const QString& impersonation)
{
    return respond(CreateItemElement::AcceptItem, itemKeys, disposition, body, timeZoneIndex, impersonation);
}

Request prepareDeclineEventsRequest(const QJsonArray& itemKeys, MessageDisposition::Enum disposition,
                                    const QString& body, quint16 timeZoneIndex, const QString& impersonation)
{
    return respond(CreateItemElement::DeclineItem, itemKeys, disposition, body, timeZoneIndex, impersonation);
}

Request prepareCancelEventsRequest(const QJsonArray& itemKeys, MessageDisposition::Enum disposition,
                                   const QString& body, quint16 timeZoneIndex, const QString& impersonation)
{
    return respond(CreateItemElement::CancelCalendarItem, itemKeys, disposition, body, timeZoneIndex,
                   impersonation);
}

Request prepareDeleteEventsRequest(const QJsonArray& itemKeys, SendCancellationsMode::Enum cancellations,
                                   DeleteType::Enum deleteType, quint16 timeZoneIndex,
                                   const QString& impersonation)
{
    Draft d(ServerVersion::Exchange2007_SP1, timeZoneIndex, impersonation);
    d.b.begin(operation(BodyOutElement::DeleteItem))
        .attributes({{QStringLiteral("SendMeetingCancellations"), enumToStr(cancellations)},
                     {QStringLiteral("DeleteType"), enumToStr(deleteType)}});
    keyList(d.b, QStringLiteral("m:ItemIds"), QStringLiteral("t:ItemId"), itemKeys);
    d.b.end();
    return d.request;
}

Request prepareFindPeopleRequest(const QSet<DefFolderId::Enum>& folders, const QString& query,
                                 const QString& impersonation)
{
    Draft d(ServerVersion::Exchange2013, NoTimeZone, impersonation);
    XML::IntruderList<FolderId> ids;
    for (DefFolderId::Enum folder : sorted(folders))
        ids << FolderId(enumToStr(folder));
    d.b.begin(operation(BodyOutElement::FindPeople));
    // A caller that needs another persona field must add it here, since the answer holds just the
    // id and what the shape names.
    shape(d.b, ShapeType::PersonaShape,
          {QStringLiteral("persona:PersonaType"), QStringLiteral("persona:DisplayName"), QStringLiteral("persona:Title"),
           QStringLiteral("persona:EmailAddress")});
    paging(d.b);
    // The query text comes after the folders to search, as the schema orders them; the two closing
    // ends leave QueryString and then FindPeople.
    d.b.insert(FolderIdsCollection(true, ids)).begin(QStringLiteral("m:QueryString"), query).end().end();
    return d.request;
}

Request prepareGetPersonaRequest(const QString& personaId, const QString& impersonation)
{
    Draft d(ServerVersion::Exchange2013, NoTimeZone, impersonation);
    d.b.begin(operation(BodyOutElement::GetPersona))
        .begin(QStringLiteral("m:PersonaId"))
        .attributes({{QStringLiteral("Id"), personaId}})
        .end()
        .end();
    return d.request;
}

} // namespace EWS
