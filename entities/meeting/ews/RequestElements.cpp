/*
 * Writes the XML fragments of the SOAP requests, from header entries and mailboxes to search
 * conditions and item updates, through one XML::Builder passed along by reference. An element
 * object keeps its data from construction and puts it out when insert is called; larger elements
 * insert smaller ones, as BoundUpdater does with BoundSetter, which in turn inserts FieldIntruder.
 * The builder holds the current position, so an insert has to close as many elements as it opens,
 * or whatever the caller chains next lands at the wrong depth. Types with an isValid test it first
 * in insert and hand the builder back untouched, so unusable data leaves no trace and raises no
 * error.
 */
#include "entities/meeting/ews/RequestElements.h"

#include <QJsonObject>

#include "app/json/JsonEnum.h"
#include "entities/meeting/ews/WindowsTimeZones.h"

namespace EWS {

using Vesk::Orvel::enumToStr;

namespace {

// The prefix is plain text, not a resolved namespace: it has meaning only under an envelope that
// declares t.
QString typesName(const QString& key)
{
    return QLatin1String("t:") + key;
}

// Does not report an unknown index, so both inserts that use it check tzMap.contains through
// isValid beforehand.
QString zoneName(quint16 index)
{
    return QString::fromLatin1(tzMap.value(index));
}

} // namespace

// Converting to UTC first makes the text independent of the time's own zone: 10:00 on 5 March 2024
// at +03:00 becomes 2024-03-05T07:00:00.000Z. An invalid time gives a null string, so callers that
// must not write an empty element check validity themselves.
QString dateTimeText(const QDateTime& time)
{
    if (!time.isValid())
        return QString();
    return time.toUTC().toString(Qt::ISODateWithMs);
}

TimeZoneContext::TimeZoneContext(quint16 index) : m_index(index) {}

bool TimeZoneContext::isValid() const
{
    return tzMap.contains(m_index);
}

// The zone goes out as an Id attribute on the inner definition; the outer element is only a
// wrapper, hence the two closing calls.
XML::Builder& TimeZoneContext::insert(XML::Builder& builder) const
{
    if (!isValid())
        return builder;
    return builder.begin(typesName(enumToStr(HeaderOutElement::TimeZoneContext)))
        .begin(QStringLiteral("t:TimeZoneDefinition"))
        .attributes({{QStringLiteral("Id"), zoneName(m_index)}})
        .end()
        .end();
}

ExchangeImpersonation::ExchangeImpersonation(const QString& address) : m_address(address) {}

bool ExchangeImpersonation::isValid() const
{
    return !m_address.isEmpty();
}

XML::Builder& ExchangeImpersonation::insert(XML::Builder& builder) const
{
    // With no address the whole header entry is left out, and the request then runs as the account
    // that signed in.
    if (!isValid())
        return builder;
    return builder.begin(typesName(enumToStr(HeaderOutElement::ExchangeImpersonation)))
        .begin(QStringLiteral("t:ConnectingSID"))
        .begin(typesName(enumToStr(ConnectingIdType::PrimarySmtpAddress)), m_address)
        .end()
        .end()
        .end();
}

BodyIntruder::BodyIntruder(const QString& text, bool newContent) : m_text(text), m_newContent(newContent) {}

bool BodyIntruder::isValid() const
{
    // Null and empty texts count alike, so an empty body element is never written.
    return !m_text.isEmpty();
}

XML::Builder& BodyIntruder::insert(XML::Builder& builder) const
{
    if (!isValid())
        return builder;
    return builder.begin(m_newContent ? QStringLiteral("t:NewBodyContent") : QStringLiteral("t:Body"), m_text)
        .attributes({{QStringLiteral("BodyType"), QStringLiteral("HTML")}})
        .end();
}

FieldIntruder::FieldIntruder(const QString& uri) : m_uri(uri) {}

// Leaves m_uri null, and that is the mark by which insert recognises an extended property.
FieldIntruder::FieldIntruder(const QString& propertySetId, const QString& propertyId, const QString& propertyType)
    : m_setId(propertySetId), m_propertyId(propertyId), m_propertyType(propertyType)
{
}

XML::Builder& FieldIntruder::insert(XML::Builder& builder) const
{
    // The test is isNull, not isEmpty: an empty but non-null URI still takes the plain FieldURI
    // form below. Changing it would send such a field down the extended branch with three unset
    // attributes.
    if (m_uri.isNull())
        return builder.begin(QStringLiteral("t:ExtendedFieldURI"))
            .attributes({{QStringLiteral("DistinguishedPropertySetId"), m_setId},
                         {QStringLiteral("PropertyId"), m_propertyId},
                         {QStringLiteral("PropertyType"), m_propertyType}})
            .end();
    return builder.begin(QStringLiteral("t:FieldURI")).attributes({{QStringLiteral("FieldURI"), m_uri}}).end();
}

ValueIntruder::ValueIntruder(const QString& value) : m_value(value) {}

XML::Builder& ValueIntruder::insert(XML::Builder& builder) const
{
    return builder.begin(QStringLiteral("t:FieldURIOrConstant"))
        .begin(QStringLiteral("t:Constant"))
        .attributes({{QStringLiteral("Value"), m_value}})
        .end()
        .end();
}

Comparison::Comparison(Condition::Enum condition, const FieldIntruder& field, const ValueIntruder& value)
    : m_condition(condition), m_field(field), m_value(value)
{
}

XML::Builder& Comparison::insert(XML::Builder& builder) const
{
    // The field is the left operand and the constant the right one, so IsLessThan reads as field <
    // constant. Swapping the two inserts would reverse the meaning of the search.
    return builder.begin(typesName(enumToStr(m_condition))).insert(m_field).insert(m_value).end();
}

BoolBrakets::BoolBrakets(Logical::Enum op, const XML::IntruderList<Comparison>& comparisons)
    : m_op(op), m_comparisons(comparisons)
{
}

bool BoolBrakets::isValid() const
{
    return !m_comparisons.isEmpty();
}

XML::Builder& BoolBrakets::insert(XML::Builder& builder) const
{
    // Without comparisons the logical element itself is dropped, since an And or Or with nothing
    // inside is not a usable condition.
    if (!isValid())
        return builder;
    return builder.begin(typesName(enumToStr(m_op))).insert(m_comparisons).end();
}

Recipient::Recipient(const QString& address, const QString& routingType)
    : m_address(address), m_routingType(routingType)
{
}

bool Recipient::isValid() const
{
    return !m_address.isEmpty();
}

XML::Builder& Recipient::insert(XML::Builder& builder) const
{
    if (!isValid())
        return builder;
    // Mailbox stays open across the statements, so that the optional routing type can still be
    // added as its child; the last end closes it.
    builder.begin(QStringLiteral("t:Mailbox"))
        .begin(typesName(enumToStr(EmailAddressElement::EmailAddress)), m_address)
        .end();
    // Three cases: a null routing type writes no element, an empty one is written as SMTP, and
    // other text goes out as given.
    if (!m_routingType.isNull())
        builder.begin(typesName(enumToStr(EmailAddressElement::RoutingType)),
                      m_routingType.isEmpty() ? QStringLiteral("SMTP") : m_routingType)
            .end();
    return builder.end();
}

RecipientsCollection::RecipientsCollection(const XML::IntruderList<Recipient>& recipients)
    : m_recipients(recipients)
{
}

bool RecipientsCollection::isValid() const
{
    return !m_recipients.isEmpty();
}

XML::Builder& RecipientsCollection::insert(XML::Builder& builder) const
{
    if (!isValid())
        return builder;
    return builder.begin(QStringLiteral("m:Recipients")).insert(m_recipients).end();
}

FolderId::FolderId(const QString& name, const QString& mailbox) : m_name(name), m_mailbox(mailbox) {}

bool FolderId::isValid() const
{
    bool known = false;
    // Only the flag matters here, the converted value is discarded. A name that does not convert
    // to a DefFolderId makes the folder invalid, and insert then writes the original text as the
    // Id.
    Vesk::Orvel::strToEnumB<DefFolderId::Enum>(m_name, &known);
    return known;
}

XML::Builder& FolderId::insert(XML::Builder& builder) const
{
    if (!isValid())
        return builder;
    builder.begin(typesName(enumToStr(FolderIdsElement::DistinguishedFolderId)))
        .attributes({{QStringLiteral("Id"), m_name}});
    // The mailbox is nested inside the folder element and says whose folder is meant; without it
    // the server takes the folder of the acting account.
    if (!m_mailbox.isEmpty())
        builder.insert(Recipient(m_mailbox));
    return builder.end();
}

FolderIdsCollection::FolderIdsCollection(bool parents, const XML::IntruderList<FolderId>& folders)
    : m_parents(parents), m_folders(folders)
{
}

bool FolderIdsCollection::isValid() const
{
    return !m_folders.isEmpty();
}

XML::Builder& FolderIdsCollection::insert(XML::Builder& builder) const
{
    if (!isValid())
        return builder;
    // The same folder list serves both wrappers; the flag only picks the element name, which is in
    // the messages namespace, while the folders inside use the types one.
    const FolderIdsType::Enum type = m_parents ? FolderIdsType::ParentFolderIds : FolderIdsType::FolderIds;
    return builder.begin(QLatin1String("m:") + enumToStr(type)).insert(m_folders).end();
}

Attendee::Attendee(const QString& address) : m_address(address) {}

XML::Builder& Attendee::insert(XML::Builder& builder) const
{
    return builder.begin(typesName(enumToStr(AttendeeElement::Attendee))).insert(Recipient(m_address)).end();
}

AttendeesCollection::AttendeesCollection(CalendarItemElement::Enum kind, const XML::IntruderList<Attendee>& attendees)
    : m_kind(kind), m_attendees(attendees)
{
}

bool AttendeesCollection::isValid() const
{
    // CalendarItemElement also names elements that hold no attendees, so a kind outside these
    // three writes nothing even when the list is filled.
    return !m_attendees.isEmpty()
           && (m_kind == CalendarItemElement::RequiredAttendees || m_kind == CalendarItemElement::OptionalAttendees
               || m_kind == CalendarItemElement::Resources);
}

XML::Builder& AttendeesCollection::insert(XML::Builder& builder) const
{
    if (!isValid())
        return builder;
    return builder.begin(typesName(enumToStr(m_kind))).insert(m_attendees).end();
}

CreateItemIntruder::CreateItemIntruder(CreateItemElement::Enum kind, const QString& id, const QString& changeKey,
                                       const QString& body)
    : m_kind(kind), m_id(id), m_changeKey(changeKey), m_body(body)
{
}

// The kind supplies the name of the response element, and the Id with its ChangeKey points at the
// existing item being answered. An empty body text leaves just that reference.
XML::Builder& CreateItemIntruder::insert(XML::Builder& builder) const
{
    return builder.begin(typesName(enumToStr(m_kind)))
        .begin(QStringLiteral("t:ReferenceItemId"))
        .attributes({{QStringLiteral("Id"), m_id}, {QStringLiteral("ChangeKey"), m_changeKey}})
        .end()
        .insert(BodyIntruder(m_body, false))
        .end();
}

CreateItemIntrudersCollection::CreateItemIntrudersCollection(const XML::IntruderList<CreateItemIntruder>& items)
    : m_items(items)
{
}

bool CreateItemIntrudersCollection::isValid() const
{
    return !m_items.isEmpty();
}

XML::Builder& CreateItemIntrudersCollection::insert(XML::Builder& builder) const
{
    if (!isValid())
        return builder;
    return builder.begin(QStringLiteral("m:Items")).insert(m_items).end();
}

MeetingTimeZone::MeetingTimeZone(Type type, quint16 index) : m_type(type), m_index(index) {}

bool MeetingTimeZone::isValid() const
{
    return tzMap.contains(m_index);
}

XML::Builder& MeetingTimeZone::insert(XML::Builder& builder) const
{
    if (!isValid())
        return builder;
    // Meeting carries the name in a TimeZoneName attribute, whereas the start and end elements
    // carry the same name as Id.
    const QString name = zoneName(m_index);
    const XML::Attributes id{{QStringLiteral("Id"), name}};
    switch (m_type) {
    case Meeting:
        return builder.begin(QStringLiteral("t:MeetingTimeZone"))
            .attributes({{QStringLiteral("TimeZoneName"), name}})
            .end();
    case Start:
        return builder.begin(QStringLiteral("t:StartTimeZone")).attributes(id).end();
    case End:
        return builder.begin(QStringLiteral("t:EndTimeZone")).attributes(id).end();
    // Writes two siblings with no common parent, so the caller has to have a suitable element open
    // already.
    case StartEnd:
        return builder.begin(QStringLiteral("t:StartTimeZone"))
            .attributes(id)
            .end()
            .begin(QStringLiteral("t:EndTimeZone"))
            .attributes(id)
            .end();
    }
    // Reached only when m_type holds a value outside the four cases; nothing is written then.
    return builder;
}

BoundSetter::BoundSetter(const QDateTime& start, const QDateTime& end) : m_start(start), m_end(end) {}

XML::Builder& BoundSetter::insert(XML::Builder& builder) const
{
    // One SetItemField changes one property: it names the field, then repeats it with its new
    // value inside a CalendarItem. An invalid time writes no update, so moving only the end leaves
    // the stored start as it is. The three closing calls match the value, CalendarItem and
    // SetItemField.
    const auto set = [&builder](const QString& field, const QString& element, const QDateTime& time) {
        if (!time.isValid())
            return;
        builder.begin(QStringLiteral("t:SetItemField"))
            .insert(FieldIntruder(field))
            .begin(QStringLiteral("t:CalendarItem"))
            .begin(element, dateTimeText(time))
            .end()
            .end()
            .end();
    };
    set(QStringLiteral("calendar:Start"), QStringLiteral("t:Start"), m_start);
    set(QStringLiteral("calendar:End"), QStringLiteral("t:End"), m_end);
    return builder;
}

BoundChecker::BoundChecker(const QDateTime& start, const QDateTime& end) : m_start(start), m_end(end) {}

// Overlap test: an item matches when it starts before the period ends and ends after the period
// starts. Both comparisons are strict, so for a period of 10:00 to 11:00 a meeting of 09:00 to
// 10:00 is not found, while one of 09:30 to 10:30 is. An invalid bound leaves that side open. The
// comparisons are written side by side without an And, which has to come from the surrounding
// element.
XML::Builder& BoundChecker::insert(XML::Builder& builder) const
{
    if (m_end.isValid())
        builder.insert(Comparison(Condition::IsLessThan, FieldIntruder(QStringLiteral("calendar:Start")),
                                  ValueIntruder(dateTimeText(m_end))));
    if (m_start.isValid())
        builder.insert(Comparison(Condition::IsGreaterThan, FieldIntruder(QStringLiteral("calendar:End")),
                                  ValueIntruder(dateTimeText(m_start))));
    return builder;
}

BoundUpdater::BoundUpdater(const QString& id, const QString& changeKey, const QDateTime& start, const QDateTime& end,
                           quint16 index)
    : m_id(id), m_changeKey(changeKey), m_start(start), m_end(end), m_index(index)
{
}

XML::Builder& BoundUpdater::insert(XML::Builder& builder) const
{
    // ItemChange and Updates are still open after this statement, so the zone update below becomes
    // a further child of Updates; the final pair of calls closes both.
    builder.begin(QStringLiteral("t:ItemChange"))
        .begin(QStringLiteral("t:ItemId"))
        .attributes({{QStringLiteral("Id"), m_id}, {QStringLiteral("ChangeKey"), m_changeKey}})
        .end()
        .begin(QStringLiteral("t:Updates"))
        .insert(BoundSetter(m_start, m_end));
    const MeetingTimeZone zone(MeetingTimeZone::Meeting, m_index);
    // The zone's own insert would skip an unknown index, but the SetItemField around it would
    // still be written with an empty CalendarItem, hence the check out here.
    if (zone.isValid())
        builder.begin(QStringLiteral("t:SetItemField"))
            .insert(FieldIntruder(QStringLiteral("calendar:MeetingTimeZone")))
            .begin(QStringLiteral("t:CalendarItem"))
            .insert(zone)
            .end()
            .end();
    return builder.end().end();
}

BoundUpdatersCollection::BoundUpdatersCollection(const XML::IntruderList<BoundUpdater>& changes)
    : m_changes(changes)
{
}

bool BoundUpdatersCollection::isValid() const
{
    return !m_changes.isEmpty();
}

XML::Builder& BoundUpdatersCollection::insert(XML::Builder& builder) const
{
    if (!isValid())
        return builder;
    return builder.begin(QStringLiteral("m:ItemChanges")).insert(m_changes).end();
}

// Gives one attribute set per array entry, in the same order, so that a position in the result can
// be matched with the same position in the input. An entry that is not an object, or lacks a key,
// is not skipped: it yields null texts and keeps its place.
QList<XML::Attributes> buildKeys(const QJsonArray& items)
{
    QList<XML::Attributes> keys;
    keys.reserve(items.size());
    for (const QJsonValue item : items) {
        const QJsonObject object = item.toObject();
        keys.append({{QStringLiteral("Id"), object.value(QStringLiteral("Id")).toString()},
                     {QStringLiteral("ChangeKey"), object.value(QStringLiteral("ChangeKey")).toString()}});
    }
    return keys;
}

} // namespace EWS
