#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QString>

#include "entities/meeting/ews/EwsVocabulary.h"
#include "entities/meeting/ews/XmlBuilder.h"

// The fragments requests are built of. Each writer checks its own data: one that has nothing
// sound to write writes nothing and leaves the builder as it was, so no writer ever fails.
namespace EWS {

// A date-time as the server reads it unambiguously: its UTC instant with milliseconds and "Z";
// empty for an invalid one. A wall-clock text without offset would be read in the request's zone,
// which need not be the zone the time was taken in.
QString dateTimeText(const QDateTime& time);

// The header's zone: its Windows name, for an index in the table.
class TimeZoneContext : public XML::Intruder
{
public:
    explicit TimeZoneContext(quint16 index);
    bool isValid() const;
    XML::Builder& insert(XML::Builder& builder) const override;

private:
    quint16 m_index;
};

// Acting as another mailbox, named by its SMTP address; none for an empty address.
class ExchangeImpersonation : public XML::Intruder
{
public:
    explicit ExchangeImpersonation(const QString& address);
    bool isValid() const;
    XML::Builder& insert(XML::Builder& builder) const override;

private:
    QString m_address;
};

// An HTML body, or the new body content of a response item.
class BodyIntruder : public XML::Intruder
{
public:
    BodyIntruder(const QString& text, bool newContent);
    bool isValid() const;
    XML::Builder& insert(XML::Builder& builder) const override;

private:
    QString m_text;
    bool m_newContent;
};

// A property path, or an extended property by set, id and type. A null path picks the extended
// form; an empty, non-null one is still a path.
class FieldIntruder : public XML::Intruder
{
public:
    explicit FieldIntruder(const QString& uri);
    FieldIntruder(const QString& propertySetId, const QString& propertyId, const QString& propertyType);
    XML::Builder& insert(XML::Builder& builder) const override;

private:
    QString m_uri;
    QString m_setId, m_propertyId, m_propertyType;
};

class ValueIntruder : public XML::Intruder
{
public:
    explicit ValueIntruder(const QString& value);
    XML::Builder& insert(XML::Builder& builder) const override;

private:
    QString m_value;
};

class Comparison : public XML::Intruder
{
public:
    Comparison(Condition::Enum condition, const FieldIntruder& field, const ValueIntruder& value);
    XML::Builder& insert(XML::Builder& builder) const override;

private:
    Condition::Enum m_condition;
    FieldIntruder m_field;
    ValueIntruder m_value;
};

// An operator over comparisons; nothing for an empty list.
class BoolBrakets : public XML::Intruder
{
public:
    BoolBrakets(Logical::Enum op, const XML::IntruderList<Comparison>& comparisons);
    bool isValid() const;
    XML::Builder& insert(XML::Builder& builder) const override;

private:
    Logical::Enum m_op;
    XML::IntruderList<Comparison> m_comparisons;
};

// A mailbox by address. A null routing type writes none, an empty one "SMTP".
class Recipient : public XML::Intruder
{
public:
    explicit Recipient(const QString& address, const QString& routingType = QString());
    bool isValid() const;
    XML::Builder& insert(XML::Builder& builder) const override;

private:
    QString m_address;
    QString m_routingType;
};

class RecipientsCollection : public XML::Intruder
{
public:
    explicit RecipientsCollection(const XML::IntruderList<Recipient>& recipients);
    bool isValid() const;
    XML::Builder& insert(XML::Builder& builder) const override;

private:
    XML::IntruderList<Recipient> m_recipients;
};

// A distinguished folder, exact case ("Calendar" is none), in a mailbox when an address is given.
class FolderId : public XML::Intruder
{
public:
    explicit FolderId(const QString& name, const QString& mailbox = QString());
    bool isValid() const;
    XML::Builder& insert(XML::Builder& builder) const override;

private:
    QString m_name;
    QString m_mailbox;
};

class FolderIdsCollection : public XML::Intruder
{
public:
    FolderIdsCollection(bool parents, const XML::IntruderList<FolderId>& folders);
    bool isValid() const;
    XML::Builder& insert(XML::Builder& builder) const override;

private:
    bool m_parents;
    XML::IntruderList<FolderId> m_folders;
};

// Always an attendee element: an empty address leaves it empty.
class Attendee : public XML::Intruder
{
public:
    explicit Attendee(const QString& address);
    XML::Builder& insert(XML::Builder& builder) const override;

private:
    QString m_address;
};

// One of the three attendee lists of a calendar item; another kind writes nothing.
class AttendeesCollection : public XML::Intruder
{
public:
    AttendeesCollection(CalendarItemElement::Enum kind, const XML::IntruderList<Attendee>& attendees);
    bool isValid() const;
    XML::Builder& insert(XML::Builder& builder) const override;

private:
    CalendarItemElement::Enum m_kind;
    XML::IntruderList<Attendee> m_attendees;
};

// A response item (accept, decline, cancel, ...) referring to an item, with an optional body.
class CreateItemIntruder : public XML::Intruder
{
public:
    CreateItemIntruder(CreateItemElement::Enum kind, const QString& id, const QString& changeKey,
                       const QString& body);
    XML::Builder& insert(XML::Builder& builder) const override;

private:
    CreateItemElement::Enum m_kind;
    QString m_id, m_changeKey, m_body;
};

class CreateItemIntrudersCollection : public XML::Intruder
{
public:
    explicit CreateItemIntrudersCollection(const XML::IntruderList<CreateItemIntruder>& items);
    bool isValid() const;
    XML::Builder& insert(XML::Builder& builder) const override;

private:
    XML::IntruderList<CreateItemIntruder> m_items;
};

// A calendar item's zone elements, named by the index's Windows name; none for an unlisted index.
class MeetingTimeZone : public XML::Intruder
{
public:
    enum Type { Meeting = 0, Start = 1, End = 2, StartEnd = 3 };
    MeetingTimeZone(Type type, quint16 index);
    bool isValid() const;
    XML::Builder& insert(XML::Builder& builder) const override;

private:
    Type m_type;
    quint16 m_index;
};

// Field updates of an item's start and end, one per valid date-time.
class BoundSetter : public XML::Intruder
{
public:
    BoundSetter(const QDateTime& start, const QDateTime& end);
    XML::Builder& insert(XML::Builder& builder) const override;

private:
    QDateTime m_start, m_end;
};

// The items overlapping a window: starting before its end, ending after its start; one comparison
// per valid bound, side by side, for the caller to wrap.
class BoundChecker : public XML::Intruder
{
public:
    BoundChecker(const QDateTime& start, const QDateTime& end);
    XML::Builder& insert(XML::Builder& builder) const override;

private:
    QDateTime m_start, m_end;
};

// One item's new bounds and meeting zone. An unlisted index leaves the zone's field update out:
// an empty calendar item in it would make the server refuse the whole change.
class BoundUpdater : public XML::Intruder
{
public:
    BoundUpdater(const QString& id, const QString& changeKey, const QDateTime& start, const QDateTime& end,
                 quint16 index);
    XML::Builder& insert(XML::Builder& builder) const override;

private:
    QString m_id, m_changeKey;
    QDateTime m_start, m_end;
    quint16 m_index;
};

class BoundUpdatersCollection : public XML::Intruder
{
public:
    explicit BoundUpdatersCollection(const XML::IntruderList<BoundUpdater>& changes);
    bool isValid() const;
    XML::Builder& insert(XML::Builder& builder) const override;

private:
    XML::IntruderList<BoundUpdater> m_changes;
};

// Answer records back into references: one [("Id", …), ("ChangeKey", …)] per entry, in order,
// both always present (empty when the entry lacks them).
QList<XML::Attributes> buildKeys(const QJsonArray& items);

} // namespace EWS
