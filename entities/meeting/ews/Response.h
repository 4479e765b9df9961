#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

class QXmlStreamReader;

namespace EWS {

// An answer the reader could not read to the end (cut, malformed, or carrying a DTD): the text is
// the reader's own. The request layer turns it into an error of the operation.
class ParseError
{
public:
    explicit ParseError(const QString& message) : m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The answer object of one SOAP answer, {"Items": [...]}, read in one forward pass. Each level of
// the answer looks its elements' local names up in a vocabulary of its own and stores, descends
// into or skips each; namespaces are matched by URI, never by prefix. An answer that is not XML,
// or not in the expected namespaces, is the empty answer; one that breaks off inside the header or
// the body throws ParseError, so no partial answer ever leaves the constructor.
//
// A DTD is refused outright (a SOAP answer never carries one), so no entity the server declares is
// ever expanded. Every element the levels do not read is skipped whole by the reader's own
// iterative skip, and the levels' own depth is fixed by the vocabularies: no nesting in the answer
// deepens the stack.
class Response : public QJsonObject
{
public:
    explicit Response(const QByteArray& answer);

private:
    using Level = void (Response::*)(QXmlStreamReader&, QJsonValue&);

    // Hands each child in the namespace to the level, skips every other child whole, and ends at
    // the current element's end tag; a reader error there throws.
    void parseChildren(QXmlStreamReader& reader, QJsonValue& target, const QString& ns, Level level);
    void appendRecord(QXmlStreamReader& reader, QJsonValue& list, Level level);
    void storeNested(QXmlStreamReader& reader, QJsonValue& record, QJsonValue nested, Level level);

    void parseHeader(QXmlStreamReader& reader, QJsonValue& target);
    void parseBody(QXmlStreamReader& reader, QJsonValue& target);
    void parseResponseElement(QXmlStreamReader& reader, QJsonValue& target);
    void parseResponseMessageElement(QXmlStreamReader& reader, QJsonValue& target);
    void parseResponseMessageDataElement(QXmlStreamReader& reader, QJsonValue& target);
    void parseRootItemsElement(QXmlStreamReader& reader, QJsonValue& target);
    void parseItemElement(QXmlStreamReader& reader, QJsonValue& target);
    void parseCalendarItemElement(QXmlStreamReader& reader, QJsonValue& target);
    void parseAttendeeElement(QXmlStreamReader& reader, QJsonValue& target);
    void parseAttendeeDataElement(QXmlStreamReader& reader, QJsonValue& target);
    void parseEmailAddressElement(QXmlStreamReader& reader, QJsonValue& target);
    void parseFolderElement(QXmlStreamReader& reader, QJsonValue& target);
    void parseFolderDataElement(QXmlStreamReader& reader, QJsonValue& target);
    void parseEffectiveRightsElement(QXmlStreamReader& reader, QJsonValue& target);
    void parseResolutionElement(QXmlStreamReader& reader, QJsonValue& target);
    void parseResolutionDataElement(QXmlStreamReader& reader, QJsonValue& target);
    void parseContactElement(QXmlStreamReader& reader, QJsonValue& target);
    void parseRoomListsElement(QXmlStreamReader& reader, QJsonValue& target);
    void parseRoomsElement(QXmlStreamReader& reader, QJsonValue& target);
    void parseRoomElement(QXmlStreamReader& reader, QJsonValue& target);
    void parseDLExpansionElement(QXmlStreamReader& reader, QJsonValue& target);
    void parsePeopleElement(QXmlStreamReader& reader, QJsonValue& target);
    void parsePersonaElement(QXmlStreamReader& reader, QJsonValue& target);
};

// The store operations of the levels, on the record being filled; a target that is not an object
// throws JsonError "invalid type". The field reads the element's text to its end tag ("true" and
// "false" become booleans); the id operations read attributes ("" when missing) and leave the
// reader where it was.
void fillLastRowField(QJsonValue& target, QXmlStreamReader& reader);
void fillLastRowId(QJsonValue& target, QXmlStreamReader& reader);
void fillLastRowIdKey(QJsonValue& target, QXmlStreamReader& reader);
void fillLastParentRowIdKey(QJsonValue& target, QXmlStreamReader& reader);

} // namespace EWS
