/*
 * Reads a SOAP answer as a stream and gathers what it recognises into one JSON list, stored under
 * "Items". The constructor finds the header and body and hands their children to methods that each
 * handle one element level, passing the same list down until appendRecord opens a record for the
 * levels below to fill. Between levels control runs through parseChildren, which calls the level
 * for each matching child and expects the reader back on that child's end tag. The levels share
 * only the reader's position and the JSON value they fill, so each must consume or skip its
 * element.
 */
#include "entities/meeting/ews/Response.h"

#include <QJsonArray>
#include <QXmlStreamReader>

#include "app/json/JsonEnum.h"
#include "app/json/JsonError.h"
#include "entities/meeting/MeetingLog.h"
#include "entities/meeting/ews/EwsVocabulary.h"
#include "entities/meeting/ews/Request.h"

namespace EWS {

using Vesk::Orvel::JsonError;
using Vesk::Orvel::strToEnum;

namespace {

// Matches the local name, whatever the prefix. Callers rely on a negative result for a name the
// enum lacks: it falls to a switch's default or fails a ">= 0" test.
template<typename E>
int lookUp(const QXmlStreamReader& reader)
{
    return strToEnum<E>(reader.name().toString());
}

void failOnError(const QXmlStreamReader& reader)
{
    if (reader.hasError())
        throw ParseError(reader.errorString());
}

// Leaves null in the target, so the caller must assign the changed object back. The type check
// comes first, so a target of the wrong type is still unchanged when this throws.
QJsonObject takeObject(QJsonValue& target)
{
    if (!target.isObject())
        throw JsonError(QStringLiteral("invalid type"));
    // Released before it is changed, so the record is not copied for every field.
    QJsonObject object = target.toObject();
    target = QJsonValue();
    return object;
}

// Inserting under an existing key replaces its value, so of two siblings with the same name the
// last one stays.
void store(QJsonValue& target, const QString& key, const QJsonValue& value)
{
    QJsonObject object = takeObject(target);
    object.insert(key, value);
    target = object;
}

// Only the log sees the class: callers parse on in the same way whatever its value.
void logResponseClass(const QXmlStreamReader& reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    if (attributes.hasAttribute(QLatin1String("ResponseClass")))
        qCDebug(lcMeeting, "\"%s\" : \"%s\"", qUtf8Printable(reader.name().toString()),
                qUtf8Printable(attributes.value(QLatin1String("ResponseClass")).toString()));
}

} // namespace

// The conversion looks at the exact text, whatever the field, so "True", "1" or "30" stay strings.
// By default readElementText accepts no child elements: one inside the field puts the reader in
// error, and parseChildren throws once this returns.
void fillLastRowField(QJsonValue& target, QXmlStreamReader& reader)
{
    const QString key = reader.name().toString();
    const QString text = reader.readElementText();
    QJsonValue value(text);
    if (text == QLatin1String("true"))
        value = true;
    else if (text == QLatin1String("false"))
        value = false;
    store(target, key, value);
}

// As the reader stays on the start tag, the caller still has to skip the element. Otherwise
// readNextStartElement would meet its end tag, return false and end the parent's loop before the
// remaining siblings.
void fillLastRowId(QJsonValue& target, QXmlStreamReader& reader)
{
    store(target, QStringLiteral("Id"), reader.attributes().value(QLatin1String("Id")).toString());
}

// Both values go into the record itself, not a nested object: an ItemId with Id "a" and ChangeKey
// "b" adds "Id": "a" and "ChangeKey": "b".
void fillLastRowIdKey(QJsonValue& target, QXmlStreamReader& reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    QJsonObject object = takeObject(target);
    object.insert(QStringLiteral("Id"), attributes.value(QLatin1String("Id")).toString());
    object.insert(QStringLiteral("ChangeKey"), attributes.value(QLatin1String("ChangeKey")).toString());
    target = object;
}

// The separate key names keep the parent folder's identifiers from overwriting the record's own,
// whichever element comes first.
void fillLastParentRowIdKey(QJsonValue& target, QXmlStreamReader& reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    QJsonObject object = takeObject(target);
    object.insert(QStringLiteral("ParentId"), attributes.value(QLatin1String("Id")).toString());
    object.insert(QStringLiteral("ParentChangeKey"), attributes.value(QLatin1String("ChangeKey")).toString());
    target = object;
}

// Three flags track where the reader stands, and the namespace picks the handler. Handlers and
// skips consume their element's end tag, so this loop meets the end tags of SOAP elements only. A
// fault whose children have no namespace leaves the list empty.
Response::Response(const QByteArray& answer)
{
    QJsonValue items{QJsonArray()};
    insert(QStringLiteral("Items"), QJsonArray());
    QXmlStreamReader reader(answer);
    bool inEnvelope = false, inHeader = false, inBody = false;
    const auto mark = [&](bool open) {
        switch (lookUp<SOAPElement::Enum>(reader)) {
        case SOAPElement::Envelope:
            inEnvelope = open;
            break;
        case SOAPElement::Header:
            inHeader = open;
            break;
        case SOAPElement::Body:
            inBody = open;
            break;
        default:
            break;
        }
    };
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // A document type can stand only before the root element, so testing here, ahead of any
        // descent, covers the whole document.
        if (token == QXmlStreamReader::DTD)
            throw ParseError(QStringLiteral("a document type declaration is not accepted"));
        // An error met at this level ends the loop without a throw, so input that is no XML at all
        // gives an empty list. Malformed content throws from inside parseHeader and parseBody, or
        // from the checks after them.
        if (token == QXmlStreamReader::Invalid)
            break;
        // Handled ahead of the start-tag filter below, which would drop the end tag and leave the
        // flag set.
        if (token == QXmlStreamReader::EndElement && reader.namespaceUri() == SOAP_NAMESPACE) {
            mark(false);
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QStringRef ns = reader.namespaceUri();
        if (ns == SOAP_NAMESPACE) {
            // Entered, not skipped: a fault's own children are then met at this level.
            mark(true);
        } else if (ns == TYPES_NAMESPACE && inEnvelope && inHeader) {
            parseHeader(reader, items);
            failOnError(reader);
        } else if (ns == MESSAGES_NAMESPACE && inEnvelope && inBody) {
            parseBody(reader, items);
            failOnError(reader);
        } else {
            reader.skipCurrentElement();
        }
    }
    // Needed although "Items" was inserted at the start: that entry is a value of its own, and
    // changes to the local list do not reach it.
    insert(QStringLiteral("Items"), items);
}

// The reader must be on the parent's start tag. The level is called once per matching child,
// always with the same target; a parent without children leaves the target alone.
void Response::parseChildren(QXmlStreamReader& reader, QJsonValue& target, const QString& ns, Level level)
{
    while (reader.readNextStartElement()) {
        if (reader.namespaceUri() == ns)
            (this->*level)(reader, target);
        else
            reader.skipCurrentElement();
        failOnError(reader);
    }
    // readNextStartElement returns false both at the parent's end tag and on an error. This check
    // tells the two apart, so a cut-off element does not pass for a finished one.
    failOnError(reader);
}

// The level fills a fresh object from the current element's children, and it is appended once
// complete. An element without any known field still adds an empty object.
void Response::appendRecord(QXmlStreamReader& reader, QJsonValue& list, Level level)
{
    if (!list.isArray())
        throw JsonError(QStringLiteral("invalid type"));
    QJsonValue record{QJsonObject()};
    parseChildren(reader, record, TYPES_NAMESPACE, level);
    QJsonArray array = list.toArray();
    // Dropping the list's reference leaves the array unshared, so append need not copy the records
    // gathered so far.
    list = QJsonValue();
    array.append(record);
    list = array;
}

// The caller's starting value fixes the shape: an object for levels that store fields, an array
// for levels that append records. It is stored even if nothing was added, so an empty element
// gives {} or [], while an absent one leaves no key.
void Response::storeNested(QXmlStreamReader& reader, QJsonValue& record, QJsonValue nested, Level level)
{
    const QString key = reader.name().toString();
    parseChildren(reader, nested, TYPES_NAMESPACE, level);
    store(record, key, nested);
}

void Response::parseHeader(QXmlStreamReader& reader, QJsonValue&)
{
    // Nothing of the header is kept; the look-up only names a foreign element in the log.
    lookUp<HeaderInElement::Enum>(reader);
    reader.skipCurrentElement();
}

// Sorts answers by nesting. The first group holds its data elements directly, as in
// GetRoomsResponse, Rooms, Room. The second wraps them in ResponseMessages and a message element,
// two more levels before both paths meet in parseResponseMessageDataElement. An operation listed
// in the wrong group would have its data skipped as unknown.
void Response::parseBody(QXmlStreamReader& reader, QJsonValue& target)
{
    switch (lookUp<BodyInElement::Enum>(reader)) {
    case BodyInElement::GetPasswordExpirationDateResponse:
    case BodyInElement::GetRoomListsResponse:
    case BodyInElement::GetRoomsResponse:
    case BodyInElement::FindPeopleResponse:
    case BodyInElement::GetPersonaResponseMessage:
    case BodyInElement::GetUserPhotoResponse:
        logResponseClass(reader);
        parseChildren(reader, target, MESSAGES_NAMESPACE, &Response::parseResponseMessageDataElement);
        break;
    case BodyInElement::GetMailTipsResponse:
    case BodyInElement::ResolveNamesResponse:
    case BodyInElement::GetItemResponse:
    case BodyInElement::FindItemResponse:
    case BodyInElement::CreateItemResponse:
    case BodyInElement::UpdateItemResponse:
    case BodyInElement::DeleteItemResponse:
    case BodyInElement::GetFolderResponse:
    case BodyInElement::ExpandDLResponse:
        logResponseClass(reader);
        parseChildren(reader, target, MESSAGES_NAMESPACE, &Response::parseResponseElement);
        break;
    default:
        reader.skipCurrentElement();
        break;
    }
}

// The same list goes on to each message, so the records of several messages end up in one flat
// list, in document order.
void Response::parseResponseElement(QXmlStreamReader& reader, QJsonValue& target)
{
    if (reader.name() == QLatin1String("ResponseMessages"))
        parseChildren(reader, target, MESSAGES_NAMESPACE, &Response::parseResponseMessageElement);
    else
        reader.skipCurrentElement();
}

void Response::parseResponseMessageElement(QXmlStreamReader& reader, QJsonValue& target)
{
    if (lookUp<ResponseMessageElement::Enum>(reader) < 0) {
        reader.skipCurrentElement();
        return;
    }
    logResponseClass(reader);
    parseChildren(reader, target, MESSAGES_NAMESPACE, &Response::parseResponseMessageDataElement);
}

// Data elements are in the messages namespace but the children of the containers are in the types
// namespace, so the walk changes namespace here. Container cases only choose a level for the
// shared call at the end; the other cases return before it, so that call never gets a null level.
void Response::parseResponseMessageDataElement(QXmlStreamReader& reader, QJsonValue& target)
{
    Level level = nullptr;
    switch (lookUp<ResponseMessageDataElement::Enum>(reader)) {
    case ResponseMessageDataElement::ResolutionSet:
        level = &Response::parseResolutionElement;
        break;
    case ResponseMessageDataElement::Items:
        level = &Response::parseItemElement;
        break;
    case ResponseMessageDataElement::RootFolder:
        level = &Response::parseRootItemsElement;
        break;
    case ResponseMessageDataElement::Folders:
        level = &Response::parseFolderElement;
        break;
    case ResponseMessageDataElement::RoomLists:
        level = &Response::parseRoomListsElement;
        break;
    case ResponseMessageDataElement::Rooms:
        level = &Response::parseRoomsElement;
        break;
    case ResponseMessageDataElement::DLExpansion:
        level = &Response::parseDLExpansionElement;
        break;
    case ResponseMessageDataElement::People:
        level = &Response::parsePeopleElement;
        break;
    case ResponseMessageDataElement::Persona:
        appendRecord(reader, target, &Response::parsePersonaElement);
        return;
    // These have no fields to store, so their bare text becomes an entry and the list then holds
    // strings, not objects, in the order of the elements.
    case ResponseMessageDataElement::PictureData:
    case ResponseMessageDataElement::ContentType:
    case ResponseMessageDataElement::PasswordExpirationDate: {
        if (!target.isArray())
            throw JsonError(QStringLiteral("invalid type"));
        const QString text = reader.readElementText();
        failOnError(reader);
        QJsonArray array = target.toArray();
        target = QJsonValue();
        array.append(text);
        target = array;
        return;
    }
    default:
        reader.skipCurrentElement();
        return;
    }
    parseChildren(reader, target, TYPES_NAMESPACE, level);
}

// Here the items lie one step deeper than under a plain Items element: RootFolder, Items,
// CalendarItem. This level takes that step, and both paths then share parseItemElement.
void Response::parseRootItemsElement(QXmlStreamReader& reader, QJsonValue& target)
{
    if (reader.name() == QLatin1String("Items"))
        parseChildren(reader, target, TYPES_NAMESPACE, &Response::parseItemElement);
    else
        reader.skipCurrentElement();
}

void Response::parseItemElement(QXmlStreamReader& reader, QJsonValue& target)
{
    if (lookUp<ItemElement::Enum>(reader) == ItemElement::CalendarItem)
        appendRecord(reader, target, &Response::parseCalendarItemElement);
    else
        reader.skipCurrentElement();
}

// Fills one record. A Subject "Plan" and one required attendee give {"Subject": "Plan",
// "RequiredAttendees": [{"Mailbox": {...}}]}. Start, End and Duration stay the text the server
// sent.
void Response::parseCalendarItemElement(QXmlStreamReader& reader, QJsonValue& target)
{
    switch (lookUp<CalendarItemElement::Enum>(reader)) {
    case CalendarItemElement::ItemId:
        fillLastRowIdKey(target, reader);
        reader.skipCurrentElement();
        break;
    case CalendarItemElement::ParentFolderId:
        fillLastParentRowIdKey(target, reader);
        reader.skipCurrentElement();
        break;
    case CalendarItemElement::ItemClass:
    case CalendarItemElement::Subject:
    case CalendarItemElement::Sensitivity:
    case CalendarItemElement::Culture:
    case CalendarItemElement::UID:
    case CalendarItemElement::Start:
    case CalendarItemElement::End:
    case CalendarItemElement::OriginalStart:
    case CalendarItemElement::LegacyFreeBusyStatus:
    case CalendarItemElement::Location:
    case CalendarItemElement::IsMeeting:
    case CalendarItemElement::IsCancelled:
    case CalendarItemElement::MyResponseType:
    case CalendarItemElement::Duration:
        fillLastRowField(target, reader);
        break;
    // Read by the same level as an attendee, but into a single object, since no Attendee element
    // stands around the mailbox.
    case CalendarItemElement::Organizer:
        storeNested(reader, target, QJsonObject(), &Response::parseAttendeeDataElement);
        break;
    case CalendarItemElement::RequiredAttendees:
    case CalendarItemElement::OptionalAttendees:
    case CalendarItemElement::Resources:
        storeNested(reader, target, QJsonArray(), &Response::parseAttendeeElement);
        break;
    case CalendarItemElement::EffectiveRights:
        storeNested(reader, target, QJsonObject(), &Response::parseEffectiveRightsElement);
        break;
    default:
        reader.skipCurrentElement();
        break;
    }
}

void Response::parseAttendeeElement(QXmlStreamReader& reader, QJsonValue& target)
{
    if (lookUp<AttendeeElement::Enum>(reader) == AttendeeElement::Attendee)
        appendRecord(reader, target, &Response::parseAttendeeDataElement);
    else
        reader.skipCurrentElement();
}

void Response::parseAttendeeDataElement(QXmlStreamReader& reader, QJsonValue& target)
{
    switch (lookUp<AttendeeDataElement::Enum>(reader)) {
    case AttendeeDataElement::Mailbox:
        storeNested(reader, target, QJsonObject(), &Response::parseEmailAddressElement);
        break;
    case AttendeeDataElement::ResponseType:
    case AttendeeDataElement::LastResponseTime:
        fillLastRowField(target, reader);
        break;
    default:
        reader.skipCurrentElement();
        break;
    }
}

// Shared by nested mailboxes, persona addresses, room lists, rooms and DLExpansion entries, so a
// field added here shows up in all of them.
void Response::parseEmailAddressElement(QXmlStreamReader& reader, QJsonValue& target)
{
    switch (lookUp<EmailAddressElement::Enum>(reader)) {
    case EmailAddressElement::Name:
    case EmailAddressElement::EmailAddress:
    case EmailAddressElement::RoutingType:
    case EmailAddressElement::MailboxType:
        fillLastRowField(target, reader);
        break;
    case EmailAddressElement::ItemId:
        fillLastRowId(target, reader);
        reader.skipCurrentElement();
        break;
    default:
        reader.skipCurrentElement();
        break;
    }
}

// Each folder kind in the vocabulary gives the same form of record; which kind it was is not
// stored.
void Response::parseFolderElement(QXmlStreamReader& reader, QJsonValue& target)
{
    if (lookUp<FolderElement::Enum>(reader) >= 0)
        appendRecord(reader, target, &Response::parseFolderDataElement);
    else
        reader.skipCurrentElement();
}

void Response::parseFolderDataElement(QXmlStreamReader& reader, QJsonValue& target)
{
    switch (lookUp<FolderDataElement::Enum>(reader)) {
    case FolderDataElement::FolderId:
        fillLastRowIdKey(target, reader);
        reader.skipCurrentElement();
        break;
    case FolderDataElement::ParentFolderId:
        fillLastParentRowIdKey(target, reader);
        reader.skipCurrentElement();
        break;
    case FolderDataElement::FolderClass:
    case FolderDataElement::DisplayName:
        fillLastRowField(target, reader);
        break;
    case FolderDataElement::EffectiveRights:
        storeNested(reader, target, QJsonObject(), &Response::parseEffectiveRightsElement);
        break;
    default:
        reader.skipCurrentElement();
        break;
    }
}

void Response::parseEffectiveRightsElement(QXmlStreamReader& reader, QJsonValue& target)
{
    if (lookUp<EffectiveRightsElement::Enum>(reader) >= 0)
        fillLastRowField(target, reader);
    else
        reader.skipCurrentElement();
}

void Response::parseResolutionElement(QXmlStreamReader& reader, QJsonValue& target)
{
    if (lookUp<ResolutionSetElement::Enum>(reader) == ResolutionSetElement::Resolution)
        appendRecord(reader, target, &Response::parseResolutionDataElement);
    else
        reader.skipCurrentElement();
}

// Mailbox and contact stay separate nested objects. One that the answer omits has no key, so a
// user of the record has to test for it.
void Response::parseResolutionDataElement(QXmlStreamReader& reader, QJsonValue& target)
{
    switch (lookUp<ResolutionElement::Enum>(reader)) {
    case ResolutionElement::Mailbox:
        storeNested(reader, target, QJsonObject(), &Response::parseEmailAddressElement);
        break;
    case ResolutionElement::Contact:
        storeNested(reader, target, QJsonObject(), &Response::parseContactElement);
        break;
    default:
        reader.skipCurrentElement();
        break;
    }
}

void Response::parseContactElement(QXmlStreamReader& reader, QJsonValue& target)
{
    switch (lookUp<ContactElement::Enum>(reader)) {
    case ContactElement::DisplayName:
    case ContactElement::GivenName:
    case ContactElement::Initials:
    case ContactElement::CompanyName:
    case ContactElement::ContactSource:
    case ContactElement::Surname:
    case ContactElement::Alias:
    case ContactElement::Notes:
    case ContactElement::UserSMIMECertificate:
    case ContactElement::MSExchangeCertificate:
    case ContactElement::DirectoryId:
        fillLastRowField(target, reader);
        break;
    default:
        reader.skipCurrentElement();
        break;
    }
}

// The address is the record itself: Name, EmailAddress and the rest sit at its top level, with no
// Mailbox object around them.
void Response::parseRoomListsElement(QXmlStreamReader& reader, QJsonValue& target)
{
    if (lookUp<RoomListsElement::Enum>(reader) == RoomListsElement::Address)
        appendRecord(reader, target, &Response::parseEmailAddressElement);
    else
        reader.skipCurrentElement();
}

void Response::parseRoomsElement(QXmlStreamReader& reader, QJsonValue& target)
{
    if (lookUp<RoomsElement::Enum>(reader) == RoomsElement::Room)
        appendRecord(reader, target, &Response::parseRoomElement);
    else
        reader.skipCurrentElement();
}

void Response::parseRoomElement(QXmlStreamReader& reader, QJsonValue& target)
{
    // The room record is the mailbox of its id.
    if (lookUp<RoomElement::Enum>(reader) == RoomElement::Id)
        parseChildren(reader, target, TYPES_NAMESPACE, &Response::parseEmailAddressElement);
    else
        reader.skipCurrentElement();
}

void Response::parseDLExpansionElement(QXmlStreamReader& reader, QJsonValue& target)
{
    if (lookUp<DLExpansionElement::Enum>(reader) == DLExpansionElement::Mailbox)
        appendRecord(reader, target, &Response::parseEmailAddressElement);
    else
        reader.skipCurrentElement();
}

void Response::parsePeopleElement(QXmlStreamReader& reader, QJsonValue& target)
{
    if (lookUp<PeopleElement::Enum>(reader) == PeopleElement::Persona)
        appendRecord(reader, target, &Response::parsePersonaElement);
    else
        reader.skipCurrentElement();
}

// Reached both from a People list and from a single Persona element, so the two give records of
// the same form.
void Response::parsePersonaElement(QXmlStreamReader& reader, QJsonValue& target)
{
    switch (lookUp<PersonaElement::Enum>(reader)) {
    case PersonaElement::PersonaId:
        fillLastRowId(target, reader);
        reader.skipCurrentElement();
        break;
    case PersonaElement::PersonaType:
    case PersonaElement::DisplayName:
    case PersonaElement::Title:
    case PersonaElement::Department:
        fillLastRowField(target, reader);
        break;
    // The nested object has a field of the same name, so the address itself is at EmailAddress,
    // then EmailAddress.
    case PersonaElement::EmailAddress:
        storeNested(reader, target, QJsonObject(), &Response::parseEmailAddressElement);
        break;
    default:
        reader.skipCurrentElement();
        break;
    }
}

} // namespace EWS
