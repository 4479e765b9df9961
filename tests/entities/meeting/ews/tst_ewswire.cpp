// The web-services client's wire forms, on texts only: the Windows zone table, the DOM cursor and
// the request fragments, every request builder against a document written by hand, and the answer
// parser over recorded answers (with the fuzz target's body over the same answers, cut short).
#include <QtTest>

#include <QDir>
#include <QDomDocument>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QXmlStreamReader>

#include <functional>

#include "app/json/JsonError.h"
#include "entities/meeting/ews/Request.h"
#include "entities/meeting/ews/RequestElements.h"
#include "entities/meeting/ews/Response.h"
#include "entities/meeting/ews/WindowsTimeZones.h"
#include "entities/meeting/ews/XmlBuilder.h"
#include "fuzz/EwsResponseReads.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

using Write = std::function<void(XML::Builder&)>;
using Build = std::function<EWS::Request()>;
// QtTest keeps the values of a data row as QVariant, so both function types must be known
// metatypes before addColumn() and QFETCH can carry them. The macro has to stand at global scope,
// so it comes before the unnamed namespace.
Q_DECLARE_METATYPE(Write)
Q_DECLARE_METATYPE(Build)

namespace {

// One line per token (compared as lists, so a failure names the first differing line): the declaration, instructions, start tags with their attributes sorted (their
// order carries no meaning), end tags and text that is not blank. Prefixes are read as plain names.
QStringList canonical(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    // The fragments use the prefixes t and m without declaring them. With namespace processing on,
    // the reader would stop at the first such element with an error, so it is off and a prefix is
    // just part of the name.
    reader.setNamespaceProcessing(false);
    QStringList lines;
    // atEnd() also turns true after a parse error, so malformed input ends the loop instead of
    // spinning. The lines gathered up to then are kept.
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            lines << QStringLiteral("?xml %1 %2").arg(reader.documentVersion().toString(),
                                                      reader.documentEncoding().toString());
            break;
        case QXmlStreamReader::ProcessingInstruction:
            lines << QStringLiteral("?%1 %2").arg(reader.processingInstructionTarget().toString(),
                                                  reader.processingInstructionData().toString());
            break;
        case QXmlStreamReader::StartElement: {
            QStringList attributes;
            // The two-argument arg() fills both places in one pass, so a percent sign with a digit
            // inside an attribute's value stays as it is and is not taken for a place marker.
            for (const QXmlStreamAttribute& a : reader.attributes())
                attributes << QStringLiteral("%1=\"%2\"").arg(a.qualifiedName().toString(), a.value().toString());
            for (const QXmlStreamNamespaceDeclaration& n : reader.namespaceDeclarations())
                attributes << QStringLiteral("xmlns:%1=\"%2\"").arg(n.prefix().toString(), n.namespaceUri().toString());
            // A declaration that the reader lists both as an attribute and as a namespace
            // declaration must count once.
            attributes.removeDuplicates();
            // Sorting makes <e Key="k" Id="last"> and <e Id="last" Key="k"> the same line, <e
            // Id="last" Key="k">. An element without attributes keeps the blank, as in "<r >", on
            // both sides of a comparison.
            attributes.sort();
            lines << QStringLiteral("<%1 %2>").arg(reader.qualifiedName().toString(), attributes.join(QLatin1Char(' ')));
            break;
        }
        case QXmlStreamReader::EndElement:
            lines << QStringLiteral("</%1>").arg(reader.qualifiedName().toString());
            break;
        case QXmlStreamReader::Characters:
            // Blank text is dropped, so an expected document may be indented while the built one
            // has no white space. Other text is not trimmed: blanks around a word count as a
            // difference.
            if (!reader.isWhitespace())
                lines << QStringLiteral("text %1").arg(reader.text().toString());
            break;
        default:
            break;
        }
    }
    // The error becomes a line of its own. Without it, a document broken near its end could
    // compare equal to a shorter sound one.
    if (reader.hasError())
        lines << QStringLiteral("error %1").arg(reader.errorString());
    return lines;
}

// Reads a file compiled into the test's resources. A missing one ends the whole run, because an
// empty array returned in its place could pass for a real, empty document.
QByteArray resource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no resource %s", qPrintable(path));
    return file.readAll();
}

// What one writer adds inside an element of its own.
QStringList fragment(const Write& write)
{
    // The document starts empty and the cursor null. The element r gives a writer that adds
    // several siblings, or none, a common parent, since a document holds one root element. The
    // indent of -1 keeps the serializer from adding white space.
    QDomDocument doc;
    QDomElement current;
    XML::Builder builder(doc, current);
    builder.begin(QStringLiteral("r"));
    write(builder);
    builder.end();
    return canonical(doc.toByteArray(-1));
}

// Wraps the text in the same r element as fragment() and sends it through canonical() too. The
// short form <a/> and the long form <a></a> therefore compare equal, as both give a start line and
// an end line.
QStringList expected(const QString& inner)
{
    return canonical(QStringLiteral("<r>%1</r>").arg(inner).toUtf8());
}

// The offset in the text stays with the value: "+03:00" gives a time with that offset and "Z"
// gives UTC. Text that does not parse gives an invalid QDateTime, which the writers treat as a
// bound that is not set, so a typing slip here shows up as a missing element.
QDateTime at(const QString& text)
{
    return QDateTime::fromString(text, Qt::ISODate);
}

// The second record has no ChangeKey, so the requests built from this pair also cover an item
// known by its Id alone.
const QJsonArray twoKeys{QJsonObject{{"Id", "AAMk1"}, {"ChangeKey", "DwAA1"}}, QJsonObject{{"Id", "AAMk2"}}};
const QString room1 = QStringLiteral("room1@belvo.test");

// The form of a recipient whose routing type is null: there is no RoutingType element.
QString mailbox(const QString& address)
{
    return QStringLiteral("<t:Mailbox><t:EmailAddress>%1</t:EmailAddress></t:Mailbox>").arg(address);
}

// The update of one field names its path first and then repeats a calendar item that holds the new
// value.
QString setField(const QString& field, const QString& inner)
{
    return QStringLiteral("<t:SetItemField><t:FieldURI FieldURI=\"%1\"/><t:CalendarItem>%2</t:CalendarItem></t:SetItemField>")
        .arg(field, inner);
}

// The property paths a read asks for, in order.
QStringList additionalProperties(const EWS::Request& request)
{
    QStringList out;
    // The search takes t:FieldURI elements from the whole document in document order, a
    // restriction's too. It therefore suits requests where the list of properties is the one place
    // that holds them.
    const QDomNodeList fields = request.elementsByTagName(QStringLiteral("t:FieldURI"));
    for (int i = 0; i < fields.size(); ++i)
        out << fields.at(i).toElement().attribute(QStringLiteral("FieldURI"));
    return out;
}

// An answer without Items would also come out as an empty array here. Whether the key is there is
// checked in answers().
QJsonArray itemsOf(const QByteArray& bytes)
{
    return EWS::Response(bytes).value(QStringLiteral("Items")).toArray();
}

// Turns the text of an expectation into an array. A syntax error stops the run, since the empty
// array it would otherwise give could match an answer that yields nothing.
QJsonArray json(const char* text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(text), &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("bad expectation: %s", qPrintable(error.errorString()));
    return doc.array();
}

// The error text the reader itself gives for the bytes.
QString readerError(const QByteArray& bytes)
{
    // The loop ends at the first error or at the end of the document. For well-formed bytes the
    // text is empty, so a comparison with it means something just for broken input.
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd())
        reader.readNext();
    return reader.errorString();
}

} // namespace

// QtTest runs the private slots in the order of their declaration and calls a slot ending in _data
// first, to fill the rows of the test with the same name. The class has no fields, so the tests
// share nothing but the logging filter, and one can be run alone. They go from small to large: the
// zone table, the builder, single writers, whole requests, then answers.
class tst_EwsWire : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void timeZoneTable();
    void timeZoneLookups_data();
    void timeZoneLookups();
    void zonesThroughQt();

    void builderCursor();
    void builderCollections();

    void writers_data();
    void writers();
    void keysFromRecords();

    void requests_data();
    void requests();
    void requestedProperties_data();
    void requestedProperties();
    void identityCaseFolds();
    void fewerBoundsThanItems();
    void resourceFlags();

    void answers_data();
    void answers();
    void responseClassesLogged();
    void foreignNamesLogged();
    void faultLogged();
    void refused_data();
    void refused();
    void deepNestingSkipped();
    void fuzzBodyOverCutAnswers();
};

// Runs before the first test. responseClassesLogged() compares debug lines, which a filter that
// turns debug output off would swallow, so the category is switched on here.
void tst_EwsWire::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("belvo.entities.meeting.debug=true"));
}

void tst_EwsWire::cleanupTestCase()
{
    // An empty set of rules withdraws the one set in initTestCase().
    QLoggingCategory::setFilterRules(QString());
}

void tst_EwsWire::timeZoneTable()
{
    // Keys run from 0 to 300 but just 75 of these 301 numbers are in use. The count notices an
    // entry lost or a key given twice, as a map keeps one value for a key.
    QCOMPARE(EWS::tzMap.size(), 75);
    QCOMPARE(EWS::tzMap.firstKey(), quint16(0));
    QCOMPARE(EWS::tzMap.lastKey(), quint16(300));
    // The names go out in requests as they stand in the table, so the exact spelling is what
    // counts, dots included.
    QCOMPARE(EWS::tzMap.value(175), QByteArray("Transitional Islamic State of Afghanistan Standard Time"));
    QCOMPARE(EWS::tzMap.value(255), QByteArray("A.U.S. Eastern Standard Time"));
}

void tst_EwsWire::timeZoneLookups_data()
{
    // QtTest wants the type of a streamed value to equal the type of its column. An int column
    // takes the plain literals, and the test narrows them to quint16 at the call.
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("first") << 0 << QByteArray("Dateline Standard Time");
    QTest::newRow("between") << 145 << QByteArray("Russian Standard Time");
    QTest::newRow("last") << 300 << QByteArray("Tonga Standard Time");
    QTest::newRow("dotted, as the server spells it") << 15 << QByteArray("U.S. Mountain Standard Time");
    // A number inside the range may still have no entry. The expected name is a null array here,
    // not just an empty one, and the test tells the two apart.
    QTest::newRow("gap") << 5 << QByteArray();
    QTest::newRow("unused") << 295 << QByteArray();
    QTest::newRow("past the end") << 301 << QByteArray();
    // 65535 is the largest quint16 and lies far outside the table. The request tests pass the same
    // number where a meeting has no zone.
    QTest::newRow("no time zone") << 65535 << QByteArray();
}

void tst_EwsWire::timeZoneLookups()
{
    QFETCH(int, index);
    QFETCH(QByteArray, name);
    const QByteArray found = EWS::getWindowsTimeZoneIdByWindowsIndex(quint16(index));
    QCOMPARE(found, name);
    // QByteArray compares null and empty as equal, so the comparison before this would accept an
    // empty name for an unknown index. This line asks for null.
    QCOMPARE(found.isNull(), name.isNull());
    // Just the direction from no name to no zone is checked. The reverse does not hold: index 15
    // has a name, yet no valid QTimeZone comes from it, as zonesThroughQt() shows.
    if (name.isNull()) {
        QVERIFY(!EWS::getQTimeZoneByWindowsIndex(quint16(index)).isValid());
        QVERIFY(!EWS::getQTimeZoneByWindowsIndex(quint16(index), QLocale::Germany).isValid());
    }
}

void tst_EwsWire::zonesThroughQt()
{
    // Qt knows the dotted name under another spelling only: no fallback makes it valid.
    QVERIFY(QTimeZone::windowsIdToDefaultIanaId("U.S. Mountain Standard Time").isEmpty());
    // The table does have a name for 15, so a request can still carry this zone although it cannot
    // be turned into a QTimeZone.
    QVERIFY(!EWS::getQTimeZoneByWindowsIndex(15).isValid());

    const QByteArray west = "W. Europe Standard Time";
    // The expected id is asked of Qt and not written out, since the default id for a Windows name
    // comes from Qt's own data and may differ between its versions.
    QCOMPARE(EWS::getQTimeZoneByWindowsIndex(110).id(), QTimeZone::windowsIdToDefaultIanaId(west));
    QCOMPARE(EWS::getQTimeZoneByWindowsIndex(110, QLocale::Germany).id(),
             QTimeZone::windowsIdToDefaultIanaId(west, QLocale::Germany));
    // Two empty ids would also compare equal in the lines before. Asking for a valid zone rules
    // that out.
    QVERIFY(EWS::getQTimeZoneByWindowsIndex(110, QLocale::Germany).isValid());
    // The country is what picks the zone, not the name alone.
    QCOMPARE(EWS::getQTimeZoneByWindowsIndex(110, QLocale::Switzerland).id(), QByteArray("Europe/Zurich"));
    // Index 145 stands for "Russian Standard Time" in the table, the same pair that
    // timeZoneLookups() and the item change row in writers_data() use.
    QCOMPARE(EWS::getQTimeZoneByWindowsIndex(145).id(), QTimeZone::windowsIdToDefaultIanaId("Russian Standard Time"));
}

// Follows the cursor that the builder moves through the caller's own QDomElement: begin() adds an
// element under it and steps in, and end() steps back to the parent.
void tst_EwsWire::builderCursor()
{
    QDomDocument doc;
    QDomElement current;
    XML::Builder builder(doc, current);
    builder.begin(QStringLiteral("root"));
    // With a null cursor the new element becomes the root of the document.
    QCOMPARE(doc.documentElement().tagName(), QStringLiteral("root"));
    QCOMPARE(current, doc.documentElement());
    builder.end();
    // The root's parent is the document, which is not an element, so the cursor is null again as
    // it was at the start.
    QVERIFY(current.isNull());
    // Nothing left on the stack: a further end changes nothing.
    builder.end();
    QVERIFY(current.isNull());

    QDomDocument nested;
    QDomElement at;
    // The builder here is a temporary and is gone after this statement. Its two begin() calls meet
    // one end(), so b is closed and a stays open. The cursor still stands on a afterwards:
    // destroying a builder closes nothing.
    XML::Builder(nested, at).begin(QStringLiteral("a"), QStringLiteral("text")).begin(QStringLiteral("b")).end();
    QCOMPARE(at.tagName(), QStringLiteral("a"));
    const QDomNodeList children = nested.documentElement().childNodes();
    // The text given to begin() becomes a child node ahead of the elements added later, so a holds
    // the text first and then b.
    QCOMPARE(children.size(), 2);
    QVERIFY(children.at(0).isText());
    QCOMPARE(children.at(1).toElement().tagName(), QStringLiteral("b"));
}

void tst_EwsWire::builderCollections()
{
    // A list of attribute sets gives one empty element for each set, in list order. The second set
    // has no ChangeKey, and the attribute is then left out rather than written empty.
    QCOMPARE(fragment([](XML::Builder& b) {
                 b.collection(QStringLiteral("t:ItemId"),
                              QList<XML::Attributes>{{{"Id", "1"}, {"ChangeKey", "a"}}, {{"Id", "2"}}});
             }),
             expected("<t:ItemId Id=\"1\" ChangeKey=\"a\"/><t:ItemId Id=\"2\"/>"));
    // A list of strings gives one element for each string, with the string as its text.
    QCOMPARE(fragment([](XML::Builder& b) {
                 b.collection(QStringLiteral("t:String"), QStringList{"x", "y"});
             }),
             expected("<t:String>x</t:String><t:String>y</t:String>"));
    QCOMPARE(fragment([](XML::Builder& b) {
                 // A name given twice in one list leaves a single attribute with the later value:
                 // Id is set to "first" and then replaced by "last".
                 b.begin(QStringLiteral("e")).attributes({{"Id", "first"}, {"Key", "k"}, {"Id", "last"}}).end();
             }),
             expected("<e Id=\"last\" Key=\"k\"/>"));
}

void tst_EwsWire::writers_data()
{
    using namespace EWS;
    // A row pairs a function that inserts one object with the XML expected inside the wrapping
    // element. The lambdas are converted to Write by hand, because the streamed type has to be
    // exactly that of the column. An empty expectation means that the writer adds no element at
    // all.
    QTest::addColumn<Write>("write");
    QTest::addColumn<QString>("inner");

    QTest::newRow("recipient, null routing type") << Write([](XML::Builder& b) { b.insert(Recipient("a@belvo.test")); })
                                                  << mailbox("a@belvo.test");
    // QLatin1String("") makes a string that is empty but not null, and the writer tells these
    // apart: a null routing type leaves the element out, while an empty one writes SMTP.
    QTest::newRow("recipient, empty routing type")
        << Write([](XML::Builder& b) { b.insert(Recipient("a@belvo.test", QLatin1String(""))); })
        << "<t:Mailbox><t:EmailAddress>a@belvo.test</t:EmailAddress><t:RoutingType>SMTP</t:RoutingType></t:Mailbox>";
    QTest::newRow("recipient, other routing type")
        << Write([](XML::Builder& b) { b.insert(Recipient("a@belvo.test", "EX")); })
        << "<t:Mailbox><t:EmailAddress>a@belvo.test</t:EmailAddress><t:RoutingType>EX</t:RoutingType></t:Mailbox>";
    // The address decides alone. When it is empty nothing is written, even though a routing type
    // is given.
    QTest::newRow("recipient, empty address") << Write([](XML::Builder& b) { b.insert(Recipient("", "SMTP")); })
                                              << "";
    // Of the two recipients the one without an address leaves no trace, while the element around
    // them stays for the other.
    QTest::newRow("recipients") << Write([](XML::Builder& b) {
        b.insert(RecipientsCollection(XML::IntruderList<Recipient>{Recipient("a@belvo.test"), Recipient("")}));
    }) << "<m:Recipients>" + mailbox("a@belvo.test") + "</m:Recipients>";
    QTest::newRow("no recipients") << Write([](XML::Builder& b) { b.insert(RecipientsCollection({})); }) << "";

    // The name is compared with its case: "calendar" is written and "Calendar" gives nothing, even
    // when a mailbox comes with it. A slip in the case thus drops the folder from the request
    // without an error.
    QTest::newRow("folder") << Write([](XML::Builder& b) { b.insert(FolderId("calendar")); })
                            << "<t:DistinguishedFolderId Id=\"calendar\"/>";
    QTest::newRow("folder of a mailbox") << Write([](XML::Builder& b) { b.insert(FolderId("calendar", room1)); })
                                         << "<t:DistinguishedFolderId Id=\"calendar\">" + mailbox(room1)
                                                + "</t:DistinguishedFolderId>";
    QTest::newRow("folder, wrong case") << Write([](XML::Builder& b) { b.insert(FolderId("Calendar", room1)); })
                                        << "";
    // The first argument picks the name of the element around the folders. "Contacts" is dropped
    // for its capital letter, so one folder of the two remains.
    QTest::newRow("parent folders") << Write([](XML::Builder& b) {
        b.insert(FolderIdsCollection(true, {FolderId("contacts"), FolderId("Contacts")}));
    }) << "<m:ParentFolderIds><t:DistinguishedFolderId Id=\"contacts\"/></m:ParentFolderIds>";
    QTest::newRow("no folders") << Write([](XML::Builder& b) { b.insert(FolderIdsCollection(false, {})); }) << "";

    // A null path selects the extended form, whose three attributes are then written empty. An
    // empty path that is not null still counts as a plain path, as the row "field, empty path"
    // shows.
    QTest::newRow("field, null path") << Write([](XML::Builder& b) { b.insert(FieldIntruder(QString())); })
                                      << "<t:ExtendedFieldURI DistinguishedPropertySetId=\"\" PropertyId=\"\" PropertyType=\"\"/>";
    QTest::newRow("field, extended") << Write([](XML::Builder& b) { b.insert(FieldIntruder("Meeting", "3", "Binary")); })
                                     << "<t:ExtendedFieldURI DistinguishedPropertySetId=\"Meeting\" PropertyId=\"3\" PropertyType=\"Binary\"/>";
    QTest::newRow("field, empty path") << Write([](XML::Builder& b) { b.insert(FieldIntruder(QLatin1String(""))); })
                                       << "<t:FieldURI FieldURI=\"\"/>";
    // Both comparisons stand side by side under the one Not, in list order, with no And put around
    // them.
    QTest::newRow("not over two") << Write([](XML::Builder& b) {
        b.insert(BoolBrakets(Logical::Not, {Comparison(Condition::IsEqualTo, FieldIntruder("item:Subject"), ValueIntruder("a")),
                                            Comparison(Condition::IsEqualTo, FieldIntruder("item:Subject"), ValueIntruder("b"))}));
    }) << "<t:Not><t:IsEqualTo><t:FieldURI FieldURI=\"item:Subject\"/><t:FieldURIOrConstant><t:Constant Value=\"a\"/></t:FieldURIOrConstant></t:IsEqualTo>"
          "<t:IsEqualTo><t:FieldURI FieldURI=\"item:Subject\"/><t:FieldURIOrConstant><t:Constant Value=\"b\"/></t:FieldURIOrConstant></t:IsEqualTo></t:Not>";
    // Without comparisons the operator element is left out as well. A search by no UID at all
    // depends on this in identityCaseFolds().
    QTest::newRow("no comparisons") << Write([](XML::Builder& b) { b.insert(BoolBrakets(Logical::Or, {})); }) << "";

    // The start of the period is compared with the end of the event, and the end of the period
    // with the event's start. This finds events that overlap the period and not just those inside
    // it: for 10:00 to 12:00, an event from 9:00 to 11:00 passes, as 11:00 is after 10:00 and 9:00
    // is before 12:00. One that ends at 10:00 sharp does not.
    QTest::newRow("bounds checked, start only")
        << Write([](XML::Builder& b) { b.insert(BoundChecker(at("2026-03-02T07:00:00Z"), QDateTime())); })
        << "<t:IsGreaterThan><t:FieldURI FieldURI=\"calendar:End\"/><t:FieldURIOrConstant><t:Constant Value=\"2026-03-02T07:00:00.000Z\"/></t:FieldURIOrConstant></t:IsGreaterThan>";
    // A bound that is not set adds no comparison, which leaves the period open on that side.
    QTest::newRow("bounds checked, end only")
        << Write([](XML::Builder& b) { b.insert(BoundChecker(QDateTime(), at("2026-03-02T07:00:00Z"))); })
        << "<t:IsLessThan><t:FieldURI FieldURI=\"calendar:Start\"/><t:FieldURIOrConstant><t:Constant Value=\"2026-03-02T07:00:00.000Z\"/></t:FieldURIOrConstant></t:IsLessThan>";
    QTest::newRow("bounds checked, neither") << Write([](XML::Builder& b) { b.insert(BoundChecker({}, {})); }) << "";

    // Every time goes out as its UTC instant: a wall-clock text would be read in the request's zone.
    QTest::newRow("east of UTC") << Write([](XML::Builder& b) { b.insert(BoundSetter(at("2026-03-02T10:00:00+03:00"), {})); })
                                 << setField("calendar:Start", "<t:Start>2026-03-02T07:00:00.000Z</t:Start>");
    // 10:00 at five hours behind UTC is 15:00Z, and in the row before, 10:00 at three hours ahead
    // is 07:00Z. The bound that is not set adds no field, so the server would leave it unchanged.
    QTest::newRow("west of UTC") << Write([](XML::Builder& b) { b.insert(BoundSetter({}, at("2026-03-02T10:00:00-05:00"))); })
                                 << setField("calendar:End", "<t:End>2026-03-02T15:00:00.000Z</t:End>");
    // The fraction is written with three digits: 250 milliseconds stay as .250 and a whole second
    // gets .000.
    QTest::newRow("UTC, milliseconds kept")
        << Write([](XML::Builder& b) { b.insert(BoundSetter(at("2026-03-02T10:00:00.250Z"), at("2026-03-02T11:00:00Z"))); })
        << setField("calendar:Start", "<t:Start>2026-03-02T10:00:00.250Z</t:Start>")
               + setField("calendar:End", "<t:End>2026-03-02T11:00:00.000Z</t:End>");
    QTest::newRow("bounds set, neither") << Write([](XML::Builder& b) { b.insert(BoundSetter({}, {})); }) << "";

    // canonical() keeps the order of elements, so this also fixes that the updates come as start,
    // end and then zone. Index 145 is looked up in the table and sent as "Russian Standard Time".
    QTest::newRow("item change in order")
        << Write([](XML::Builder& b) {
               b.insert(BoundUpdatersCollection({BoundUpdater("i1", "k1", at("2026-03-02T07:00:00Z"), at("2026-03-02T08:00:00Z"), 145)}));
           })
        << "<m:ItemChanges><t:ItemChange><t:ItemId Id=\"i1\" ChangeKey=\"k1\"/><t:Updates>"
               + setField("calendar:Start", "<t:Start>2026-03-02T07:00:00.000Z</t:Start>")
               + setField("calendar:End", "<t:End>2026-03-02T08:00:00.000Z</t:End>")
               + setField("calendar:MeetingTimeZone", "<t:MeetingTimeZone TimeZoneName=\"Russian Standard Time\"/>")
               + "</t:Updates></t:ItemChange></m:ItemChanges>";
    // An empty calendar item in the zone's field update would make the server refuse the change.
    QTest::newRow("item change, zone not in the table")
        << Write([](XML::Builder& b) { b.insert(BoundUpdater("i1", "k1", QDateTime(), at("2026-03-02T08:00:00Z"), 5)); })
        << "<t:ItemChange><t:ItemId Id=\"i1\" ChangeKey=\"k1\"/><t:Updates>"
               + setField("calendar:End", "<t:End>2026-03-02T08:00:00.000Z</t:End>") + "</t:Updates></t:ItemChange>";
    QTest::newRow("no item changes") << Write([](XML::Builder& b) { b.insert(BoundUpdatersCollection({})); }) << "";

    // The kind of zone picks both the element and its attribute: the meeting zone carries its name
    // in TimeZoneName, while the start and end zones carry it in Id.
    QTest::newRow("meeting zone") << Write([](XML::Builder& b) { b.insert(MeetingTimeZone(MeetingTimeZone::Meeting, 110)); })
                                  << "<t:MeetingTimeZone TimeZoneName=\"W. Europe Standard Time\"/>";
    QTest::newRow("start zone") << Write([](XML::Builder& b) { b.insert(MeetingTimeZone(MeetingTimeZone::Start, 110)); })
                                << "<t:StartTimeZone Id=\"W. Europe Standard Time\"/>";
    QTest::newRow("end zone") << Write([](XML::Builder& b) { b.insert(MeetingTimeZone(MeetingTimeZone::End, 110)); })
                              << "<t:EndTimeZone Id=\"W. Europe Standard Time\"/>";
    // One index fills both elements, the start zone ahead of the end zone.
    QTest::newRow("start and end zones")
        << Write([](XML::Builder& b) { b.insert(MeetingTimeZone(MeetingTimeZone::StartEnd, 110)); })
        << "<t:StartTimeZone Id=\"W. Europe Standard Time\"/><t:EndTimeZone Id=\"W. Europe Standard Time\"/>";
    // An index without a name writes neither element, not even an empty one.
    QTest::newRow("zone not in the table")
        << Write([](XML::Builder& b) { b.insert(MeetingTimeZone(MeetingTimeZone::StartEnd, 65535)); }) << "";

    // Unlike a recipient in RecipientsCollection, an attendee with an empty address keeps its own
    // element, and just the mailbox inside is missing.
    QTest::newRow("attendees") << Write([](XML::Builder& b) {
        b.insert(AttendeesCollection(CalendarItemElement::OptionalAttendees, {Attendee("a@belvo.test"), Attendee("")}));
    }) << "<t:OptionalAttendees><t:Attendee>" + mailbox("a@belvo.test") + "</t:Attendee><t:Attendee/></t:OptionalAttendees>";
    // An organizer is not one of the attendee lists, so this kind writes nothing even though the
    // list has an entry.
    QTest::newRow("attendees of another kind") << Write([](XML::Builder& b) {
        b.insert(AttendeesCollection(CalendarItemElement::Organizer, {Attendee("a@belvo.test")}));
    }) << "";
    QTest::newRow("no attendees") << Write([](XML::Builder& b) {
        b.insert(AttendeesCollection(CalendarItemElement::Resources, {}));
    }) << "";

    // An empty text leaves the Body out, while an empty change key is still written as an
    // attribute. The two items keep their order and their different kinds inside one Items
    // element.
    QTest::newRow("response items") << Write([](XML::Builder& b) {
        b.insert(CreateItemIntrudersCollection({CreateItemIntruder(CreateItemElement::TentativelyAcceptItem, "i", "k", ""),
                                                CreateItemIntruder(CreateItemElement::DeclineItem, "j", "", "No")}));
    }) << "<m:Items><t:TentativelyAcceptItem><t:ReferenceItemId Id=\"i\" ChangeKey=\"k\"/></t:TentativelyAcceptItem>"
          "<t:DeclineItem><t:ReferenceItemId Id=\"j\" ChangeKey=\"\"/><t:Body BodyType=\"HTML\">No</t:Body></t:DeclineItem></m:Items>";
    QTest::newRow("no response items") << Write([](XML::Builder& b) { b.insert(CreateItemIntrudersCollection({})); }) << "";
    // The flag picks NewBodyContent in place of Body. The HTML travels as escaped text, so its
    // tags do not become elements of the request.
    QTest::newRow("new body content") << Write([](XML::Builder& b) { b.insert(BodyIntruder("<b>x</b>", true)); })
                                      << "<t:NewBodyContent BodyType=\"HTML\">&lt;b&gt;x&lt;/b&gt;</t:NewBodyContent>";
    QTest::newRow("no body") << Write([](XML::Builder& b) { b.insert(BodyIntruder("", false)); }) << "";
    // Index 0 is a real zone, the first in the table, and must not be taken for a missing one. The
    // row after it shows 295, which has no entry and gives no context.
    QTest::newRow("zone context") << Write([](XML::Builder& b) { b.insert(TimeZoneContext(0)); })
                                  << "<t:TimeZoneContext><t:TimeZoneDefinition Id=\"Dateline Standard Time\"/></t:TimeZoneContext>";
    QTest::newRow("no zone context") << Write([](XML::Builder& b) { b.insert(TimeZoneContext(295)); }) << "";
    QTest::newRow("impersonation") << Write([](XML::Builder& b) { b.insert(ExchangeImpersonation(room1)); })
                                   << "<t:ExchangeImpersonation><t:ConnectingSID><t:PrimarySmtpAddress>room1@belvo.test"
                                      "</t:PrimarySmtpAddress></t:ConnectingSID></t:ExchangeImpersonation>";
    // Without an address there is no impersonation element, not an empty one. The request tests
    // that pass an empty last argument use this case.
    QTest::newRow("no impersonation") << Write([](XML::Builder& b) { b.insert(ExchangeImpersonation("")); }) << "";
}

void tst_EwsWire::writers()
{
    QFETCH(Write, write);
    QFETCH(QString, inner);
    // Both sides go through canonical(), so the expected text need not match in the order of
    // attributes or in how empty elements are closed.
    QCOMPARE(fragment(write), expected(inner));
}

void tst_EwsWire::keysFromRecords()
{
    // A record that lacks a part still gives a full pair, with the missing part as an empty
    // string. The result has one entry per record in the same order, so a position in it is also a
    // position in the records.
    const QList<XML::Attributes> keys = EWS::buildKeys(QJsonArray{QJsonObject{{"Id", "a"}}, QJsonObject{{"ChangeKey", "k"}}});
    QCOMPARE(keys.size(), 2);
    QCOMPARE(keys.at(0), (XML::Attributes{{"Id", "a"}, {"ChangeKey", ""}}));
    QCOMPARE(keys.at(1), (XML::Attributes{{"Id", ""}, {"ChangeKey", "k"}}));
    QVERIFY(EWS::buildKeys(QJsonArray()).isEmpty());
}

void tst_EwsWire::requests_data()
{
    using namespace EWS;
    // A row holds a function that makes the request and the name of the document to compare it
    // with. The request is built when the test runs, not while the rows are being filled.
    QTest::addColumn<Build>("build");
    QTest::addColumn<QString>("golden");
    // In UTC these are 07:00 and 08:00, which is how the times go out. The lambdas that use the
    // locals capture them by value, because they run after this function has returned and a
    // reference would then point to nothing.
    const QDateTime ten = at("2026-03-02T10:00:00+03:00"), eleven = at("2026-03-02T11:00:00+03:00");
    const QStringList required{"anna@belvo.test", "boris@belvo.test"}, optional{"carl@belvo.test"};

    // The two recipients differ in their routing type, null for the first and empty for the
    // second, so one request covers both forms that the writer tells apart.
    QTest::newRow("mail tips") << Build([] {
        return prepareGetMailTipsRequest({"ops@belvo.test", "SMTP"},
                                         {{"anna@belvo.test", QString()}, {"boris@belvo.test", QLatin1String("")}});
    }) << "getmailtips";
    QTest::newRow("password expiry") << Build([] { return prepareGetPasswordExpirationDateRequest("ops@belvo.test"); })
                                     << "passwordexpiration";
    QTest::newRow("room lists") << Build([] { return prepareGetRoomListsRequest(); }) << "getroomlists";
    QTest::newRow("rooms") << Build([] { return prepareGetRoomsRequest("floor2@belvo.test"); }) << "getrooms";
    QTest::newRow("list members") << Build([] { return prepareExpandDLRequest("team@belvo.test"); }) << "expanddl";
    QTest::newRow("photo 48") << Build([] { return prepareGetUserPhotoRequest("anna@belvo.test", SizeRequested::HR48x48, room1); })
                              << "getuserphoto48";
    // Covers the other picture size and, with the empty last argument, a request without
    // impersonation.
    QTest::newRow("photo 96, acting as no one")
        << Build([] { return prepareGetUserPhotoRequest("anna@belvo.test", SizeRequested::HR96X96, ""); }) << "getuserphoto96";
    QTest::newRow("names") << Build([] { return prepareResolveNamesRequest("ann", true, BaseShapeContent::AllProperties); })
                           << "resolvenames";
    QTest::newRow("folders of two mailboxes") << Build([] {
        return prepareGetFoldersRequest({DefFolderId::calendar}, {"room2@belvo.test", room1}, true, true, "ops@belvo.test");
    }) << "getfolders";
    QTest::newRow("folders of no mailbox") << Build([] {
        return prepareGetFoldersRequest({DefFolderId::contacts, DefFolderId::calendar}, {}, false, false, "");
    }) << "getfoldersplain";
    QTest::newRow("folder parents") << Build([] { return prepareGetFoldersParentsRequest(twoKeys, "ops@belvo.test"); })
                                    << "getfoldersparents";
    // QSet promises no order, while the comparison is by order, so the builder has to put the UIDs
    // in an order of its own. Mixed case in the first UID also needs folding, see
    // identityCaseFolds().
    QTest::newRow("events by identity") << Build([] {
        return prepareFindEventsRequest(twoKeys, QSet<QString>{"0A1b2C3d4E5f", "040000008200E00074C5B7101A82E008"}, room1);
    }) << "findeventsbyuid";
    // Both bounds read 10:00 on the clock but differ in their offset: they are 07:00Z and 15:00Z,
    // eight hours apart. If the offsets were dropped, the period would shrink to nothing.
    QTest::newRow("events by period") << Build([ten] {
        return prepareFindEventsRequest(twoKeys, ten, at("2026-03-02T10:00:00-05:00"), {"Room 2", "Room 1"}, 145, room1);
    }) << "findeventsbyperiod";
    // With no locations, no zone and no one to impersonate, all the optional parts of the search
    // are absent at once.
    QTest::newRow("events by period, anywhere") << Build([ten] {
        return prepareFindEventsRequest(twoKeys, ten, at("2026-03-02T10:00:00-05:00"), {}, 65535, "");
    }) << "findeventsnolocation";
    QTest::newRow("event parents") << Build([] { return prepareGetEventsParentsRequest(twoKeys, room1); }) << "geteventsparents";
    QTest::newRow("event bounds") << Build([] { return prepareGetEventsBoundsRequest(twoKeys, EventBounds::StartAndEnd, room1); })
                                  << "geteventsbounds";
    QTest::newRow("event properties") << Build([] { return prepareGetEventsPropsRequest(twoKeys, true, room1); })
                                      << "geteventsprops";
    QTest::newRow("event details")
        << Build([] { return prepareGetEventsDetailsRequest(twoKeys, EventDetails::CancelledAndAttendees, room1); })
        << "geteventsdetails";
    QTest::newRow("new meeting") << Build([=] {
        return prepareCreateEventRequest({"Room 1", room1}, ten, eleven, "Review", "<p>Agenda</p>", required, optional,
                                         SendInvitationsMode::SendToAllAndSaveCopy, false, false, "en-US", 110, room1);
    }) << "createevent";
    // Of the two flags after the invitation mode, the first asks to save the meeting in the room's
    // calendar and the second to name the room among the resources. This row sets the first alone,
    // the one before it sets neither, and resourceFlags() sets both.
    QTest::newRow("new meeting in the room's calendar") << Build([=] {
        return prepareCreateEventRequest({"Room 1", room1}, ten, eleven, "Review", "<p>Agenda</p>", required, optional,
                                         SendInvitationsMode::SendOnlyToAll, true, false, "en-US", 110, room1);
    }) << "createeventsaveinresource";
    // Nearly everything that may be missing is missing: the start, the room's address, the body,
    // the optional attendees, the zone and the impersonation.
    QTest::newRow("bare new meeting") << Build([=] {
        return prepareCreateEventRequest({"Room 1", ""}, QDateTime(), eleven, "Quick", "", {"anna@belvo.test"}, {},
                                         SendInvitationsMode::SendToNone, true, true, "en-US", 65535, "");
    }) << "createeventbare";
    // The bounds belong to the items by position: the first pair to AAMk1, the second to AAMk2.
    // What happens when there are fewer pairs is in fewerBoundsThanItems().
    QTest::newRow("new bounds") << Build([=] {
        return prepareNewEventsBoundsRequest(twoKeys, {{ten, eleven}, {at("2026-03-03T09:00:00Z"), at("2026-03-03T09:30:00Z")}},
                                             MessageDisposition::SaveOnly, ConflictResolutionMode::AlwaysOverwrite,
                                             SendInvitationsOrCancellationsMode::SendToAllAndSaveCopy, 110, room1);
    }) << "neweventsbounds";
    QTest::newRow("accept") << Build([] {
        return prepareAcceptEventsRequest(twoKeys, MessageDisposition::SendAndSaveCopy, "Yes", 110, room1);
    }) << "acceptevents";
    // The empty text goes through the same case as the first item of the row "response items" in
    // writers_data().
    QTest::newRow("decline, no body") << Build([] {
        return prepareDeclineEventsRequest(twoKeys, MessageDisposition::SendAndSaveCopy, "", 110, room1);
    }) << "declineevents";
    QTest::newRow("cancel") << Build([] {
        return prepareCancelEventsRequest(twoKeys, MessageDisposition::SendAndSaveCopy, "Sorry", 110, room1);
    }) << "cancelevents";
    QTest::newRow("delete") << Build([] {
        return prepareDeleteEventsRequest(twoKeys, SendCancellationsMode::SendToAllAndSaveCopy, DeleteType::MoveToDeletedItems,
                                          110, room1);
    }) << "deleteevents";
    QTest::newRow("people") << Build([] { return prepareFindPeopleRequest({DefFolderId::directory}, "ann", room1); })
                            << "findpeople";
    QTest::newRow("persona") << Build([] { return prepareGetPersonaRequest("AAUQAB", room1); }) << "getpersona";
}

void tst_EwsWire::requests()
{
    QFETCH(Build, build);
    QFETCH(QString, golden);
    const QByteArray wire = build().toByteArray(-1);
    // This looks at the raw bytes. The declaration must be the very first thing in the request,
    // with this quoting and spelling, while canonical() just compares the version and encoding it
    // reads. On failure the first 60 bytes are shown.
    QVERIFY2(wire.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"), wire.left(60).constData());
    // Going through canonical() lets the stored document be indented and its attributes stand in
    // another order, while elements, their order and their text must still match.
    QCOMPARE(canonical(wire), canonical(resource(QStringLiteral(":/ewswire/requests/%1.xml").arg(golden))));
}

void tst_EwsWire::requestedProperties_data()
{
    using namespace EWS;
    // These rows cover choices that requests_data() leaves out, such as one bound alone or
    // cancellation without attendees. They compare the list of properties and not the whole
    // document.
    QTest::addColumn<Build>("build");
    QTest::addColumn<QStringList>("properties");
    QTest::newRow("cancellation only") << Build([] { return prepareGetEventsDetailsRequest(twoKeys, EventDetails::Cancelled, ""); })
                                       << QStringList{"calendar:IsCancelled"};
    QTest::newRow("attendees only") << Build([] { return prepareGetEventsDetailsRequest(twoKeys, EventDetails::Attendees, ""); })
                                    << QStringList{"calendar:RequiredAttendees", "calendar:OptionalAttendees", "calendar:Resources"};
    QTest::newRow("start") << Build([] { return prepareGetEventsBoundsRequest(twoKeys, EventBounds::Start, ""); })
                           << QStringList{"calendar:Start"};
    QTest::newRow("end") << Build([] { return prepareGetEventsBoundsRequest(twoKeys, EventBounds::End, ""); })
                         << QStringList{"calendar:End"};
    // With the flag off, the list must be exactly these names, with nothing about rights among
    // them. The flag is on in the row "event properties" of requests_data().
    QTest::newRow("properties without rights") << Build([] { return prepareGetEventsPropsRequest(twoKeys, false, ""); })
                                               << QStringList{"item:ItemClass", "item:Subject", "item:Sensitivity",
                                                              "item:Culture", "calendar:UID", "calendar:Start",
                                                              "calendar:End", "calendar:OriginalStart",
                                                              "calendar:LegacyFreeBusyStatus", "calendar:Location",
                                                              "calendar:IsMeeting", "calendar:MyResponseType",
                                                              "calendar:Organizer"};
}

void tst_EwsWire::requestedProperties()
{
    QFETCH(Build, build);
    QFETCH(QStringList, properties);
    // The lists are compared with their order, so moving a property fails the test as well as
    // adding or dropping one.
    QCOMPARE(additionalProperties(build()), properties);
}

void tst_EwsWire::identityCaseFolds()
{
    const auto wire = [](const QSet<QString>& uids) {
        return canonical(EWS::prepareFindEventsRequest(twoKeys, uids, room1).toByteArray(-1));
    };
    // The same two UIDs as in requests_data(), here all in lower case, must match the same stored
    // document. Together the two tests show that the case given by the caller does not reach the
    // request.
    QCOMPARE(wire({"0a1b2c3d4e5f", "040000008200e00074c5b7101a82e008"}),
             canonical(resource(QStringLiteral(":/ewswire/requests/findeventsbyuid.xml"))));
    // Folding must also make a UID wholly in capitals equal to its lower-case form, so a caller
    // may use either.
    QCOMPARE(wire({"0A1B2C3D4E5F"}), wire({"0a1b2c3d4e5f"}));
    // No UID: the restriction stays, without its Or.
    const EWS::Request none = EWS::prepareFindEventsRequest(twoKeys, QSet<QString>(), room1);
    // The empty Or vanishes as in the row "no comparisons", but the Restriction around it remains.
    QCOMPARE(none.elementsByTagName(QStringLiteral("m:Restriction")).size(), 1);
    QCOMPARE(none.elementsByTagName(QStringLiteral("t:Or")).size(), 0);
}

void tst_EwsWire::fewerBoundsThanItems()
{
    // A search by identity may find two items where the caller moves one: only the paired one changes.
    const EWS::Request request = EWS::prepareNewEventsBoundsRequest(
        twoKeys, {{at("2026-03-03T09:00:00Z"), at("2026-03-03T09:30:00Z")}}, EWS::MessageDisposition::SaveOnly,
        EWS::ConflictResolutionMode::AutoResolve, EWS::SendInvitationsOrCancellationsMode::SendToNone, 110, room1);
    // Two items and one pair of bounds give one change: pairing stops at the shorter list.
    const QDomNodeList changes = request.elementsByTagName(QStringLiteral("t:ItemChange"));
    QCOMPARE(changes.size(), 1);
    // The first child of a change is its ItemId. It has to be the first item's, which shows that
    // pairing starts from the front.
    QCOMPARE(changes.at(0).firstChildElement().attribute(QStringLiteral("Id")), QStringLiteral("AAMk1"));
    const EWS::Request nothing = EWS::prepareNewEventsBoundsRequest(
        twoKeys, {}, EWS::MessageDisposition::SaveOnly, EWS::ConflictResolutionMode::AutoResolve,
        EWS::SendInvitationsOrCancellationsMode::SendToNone, 110, room1);
    // With no bounds the collection of changes writes nothing at all, yet the UpdateItem element
    // itself is still there.
    QCOMPARE(nothing.elementsByTagName(QStringLiteral("m:ItemChanges")).size(), 0);
    QCOMPARE(nothing.elementsByTagName(QStringLiteral("m:UpdateItem")).size(), 1);
}

void tst_EwsWire::resourceFlags()
{
    // Saved in the room's calendar and invited too: both the folder and the resources list name it.
    const EWS::Request both = EWS::prepareCreateEventRequest(
        {"Room 1", room1}, at("2026-03-02T07:00:00Z"), at("2026-03-02T08:00:00Z"), "s", "", {}, {},
        EWS::SendInvitationsMode::SendToNone, true, true, "en-US", 110, "");
    // The search for the address runs inside this element alone, so the address under Resources
    // cannot stand in for it. Should the element be missing, the node is null and its text empty,
    // and the comparison fails without a crash.
    const QDomElement folder = both.elementsByTagName(QStringLiteral("m:SavedItemFolderId")).at(0).toElement();
    QCOMPARE(folder.elementsByTagName(QStringLiteral("t:EmailAddress")).at(0).toElement().text(), room1);
    const QDomElement resources = both.elementsByTagName(QStringLiteral("t:Resources")).at(0).toElement();
    QCOMPARE(resources.elementsByTagName(QStringLiteral("t:EmailAddress")).at(0).toElement().text(), room1);
    // The lists of people and the body are empty in this call, and empty ones leave out their
    // elements instead of writing them without content.
    QCOMPARE(both.elementsByTagName(QStringLiteral("t:RequiredAttendees")).size(), 0);
    QCOMPARE(both.elementsByTagName(QStringLiteral("t:Body")).size(), 0);
}

void tst_EwsWire::answers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QJsonArray>("items");
    // A row names a recorded answer and gives the items expected from it as JSON text. The text is
    // parsed while the rows are filled, so a mistake in one ends the run before an answer is read.
    const auto row = [](const char* name, const char* file, const char* items) {
        QTest::newRow(name) << QString::fromLatin1(file) << json(items);
    };
    // The raw strings need the delimiter j because "Room 1 (East)" holds a closing bracket
    // followed by a quote, which would end a plain raw string early. The first record has real
    // booleans, while the second has IsMeeting as the string "True", so both forms can come out of
    // the parser. Empty values stay as empty strings, and an empty list stays as an empty array.
    row("items read, in order", "getitem", R"j([
        {"Id": "AAMkCal1", "ChangeKey": "DwAAAB", "ParentId": "AQMkFold", "ParentChangeKey": "AQAAAA",
         "ItemClass": "IPM.Appointment", "Subject": "Weekly review", "Sensitivity": "Normal", "Culture": "en-US",
         "UID": "040000008200E00074C5B7101A82E008", "Start": "2026-03-02T07:00:00Z", "End": "2026-03-02T08:00:00Z",
         "OriginalStart": "2026-03-02T07:00:00Z", "LegacyFreeBusyStatus": "Busy", "Location": "Room 1 (East)",
         "IsMeeting": true, "IsCancelled": false, "MyResponseType": "Organizer", "Duration": "PT1H",
         "Organizer": {"Mailbox": {"Name": "Anna Berg", "EmailAddress": "anna@belvo.test", "RoutingType": "SMTP",
                                   "MailboxType": "Mailbox"}},
         "RequiredAttendees": [
             {"Mailbox": {"Name": "Boris Lind", "EmailAddress": "boris@belvo.test", "RoutingType": "SMTP",
                          "MailboxType": "Mailbox"},
              "ResponseType": "Accept", "LastResponseTime": "2026-02-27T10:00:00Z"},
             {"Mailbox": {"EmailAddress": "carl@belvo.test"}, "ResponseType": "NoResponseReceived"}],
         "OptionalAttendees": [],
         "Resources": [{"Mailbox": {"Name": "Room 1", "EmailAddress": "room1@belvo.test", "MailboxType": "Mailbox"},
                        "ResponseType": "Accept"}],
         "EffectiveRights": {"CreateAssociated": false, "CreateContents": false, "CreateHierarchy": false,
                             "Delete": true, "Modify": true, "Read": true, "ViewPrivateItems": true}},
        {"Id": "AAMkCal2", "ChangeKey": "", "Subject": "", "IsMeeting": "True"}])j");
    // Two answers share this expectation: they differ in their namespace prefixes, and the
    // prefixes must not affect what is read.
    const char* found = R"j([{"Id": "AAMkF1", "ChangeKey": "DwA1"}, {"Id": "AAMkF2", "ChangeKey": "DwA2"},
                            {"Id": "AAMkF3", "ChangeKey": "DwA3"}])j";
    row("found items, no paging", "finditem", found);
    row("other prefixes read the same", "finditemprefixes", found);
    row("created", "createitem", R"j([{"Id": "AAMkNew", "ChangeKey": "DwNew"}])j");
    row("responses to meetings give none", "acceptitem", "[]");
    row("updated", "updateitem", R"j([{"Id": "AAMk1", "ChangeKey": "DwAA9"}])j");
    row("deleted", "deleteitem", "[]");
    // The second folder has no parent, class or rights, and the keys are simply absent from its
    // record. Code that uses such records has to expect that.
    row("folders", "getfolder", R"j([
        {"Id": "AQMkCal", "ChangeKey": "AgAAAB", "ParentId": "AQMkRoot", "ParentChangeKey": "",
         "FolderClass": "IPF.Appointment", "DisplayName": "Calendar",
         "EffectiveRights": {"CreateAssociated": true, "CreateContents": true, "CreateHierarchy": false,
                             "Delete": true, "Modify": true, "Read": true, "ViewPrivateItems": false}},
        {"Id": "AQMkOther", "ChangeKey": "AQAAAC", "DisplayName": "Notes"}])j");
    row("resolutions", "resolvenames", R"j([
        {"Mailbox": {"Name": "Anna Berg", "EmailAddress": "anna@belvo.test", "RoutingType": "SMTP", "MailboxType": "Mailbox"},
         "Contact": {"DisplayName": "Anna Berg", "GivenName": "Anna", "Initials": "AB", "CompanyName": "Belvo",
                     "ContactSource": "ActiveDirectory", "Surname": "Berg"}},
        {"Mailbox": {"Name": "Annette Kurz", "EmailAddress": "annette@belvo.test"}}])j");
    // Here the fields of a mailbox lie directly in the item, while resolutions and attendees keep
    // them in a nested Mailbox object. A private list has an Id and no address.
    row("list members", "expanddl", R"j([
        {"Name": "Anna Berg", "EmailAddress": "anna@belvo.test", "RoutingType": "SMTP", "MailboxType": "Mailbox"},
        {"Name": "Contacts", "MailboxType": "PrivateDL", "Id": "AAMkDL"}])j");
    row("room lists", "getroomlists", R"j([
        {"Name": "Floor 2", "EmailAddress": "floor2@belvo.test", "RoutingType": "SMTP", "MailboxType": "PublicDL"},
        {"Name": "Floor 3", "EmailAddress": "floor3@belvo.test", "RoutingType": "SMTP", "MailboxType": "PublicDL"}])j");
    row("rooms", "getrooms", R"j([
        {"Name": "Room 1", "EmailAddress": "room1@belvo.test", "RoutingType": "SMTP", "MailboxType": "Mailbox"},
        {"Name": "Room 2", "EmailAddress": "room2@belvo.test", "RoutingType": "SMTP", "MailboxType": "Mailbox"}])j");
    row("people", "findpeople", R"j([
        {"Id": "AAUQAB", "PersonaType": "Person", "DisplayName": "Anna Berg", "Title": "Manager", "Department": "Facilities",
         "EmailAddress": {"Name": "Anna Berg", "EmailAddress": "anna@belvo.test", "RoutingType": "SMTP"}},
        {"Id": "AAUQAC", "PersonaType": "Room", "DisplayName": "Room 1"}])j");
    row("persona", "getpersona", R"j([{"Id": "AAUQAB", "PersonaType": "Person", "DisplayName": "Anna Berg", "Title": "Manager"}])j");
    // The items are bare strings and not objects. Nothing marks which is which, so a user has to
    // rely on the order: the picture first, its type second.
    row("photo, two texts in document order", "getuserphoto", R"j([
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==", "image/png"])j");
    row("password expiry, one text", "passwordexpiration", R"j(["2026-04-01T10:15:00"])j");
    row("mail tips give none", "getmailtips", "[]");
    // From here to the empty answer, documents with no usable items give an empty list and no
    // exception. The answers that do throw are in refused_data().
    row("fault", "fault", "[]");
    row("SOAP 1.2", "soap12", "[]");
    row("HTML page", "htmlpage", "[]");
    row("nothing at all", "empty", "[]");
    row("foreign children skipped whole", "foreignchild", R"j([
        {"Id": "AAMkX", "ChangeKey": "DwX", "Subject": "Board", "Start": "2026-03-02T07:00:00Z",
         "RequiredAttendees": [{"Mailbox": {"EmailAddress": "boris@belvo.test"}},
                               {"Mailbox": {"EmailAddress": "carl@belvo.test"}}]}])j");
}

void tst_EwsWire::answers()
{
    QFETCH(QString, answer);
    QFETCH(QJsonArray, items);
    const EWS::Response response(resource(QStringLiteral(":/ewswire/answers/%1.xml").arg(answer)));
    // Items is there even when nothing was found, and no other key stands beside it.
    QCOMPARE(response.keys(), QStringList{"Items"});
    // The indented JSON is compared line by line, so a failure points at the first differing line
    // and not at two long texts. QJsonObject keeps its keys sorted, so their order in the
    // expectation does not matter.
    QCOMPARE(QString::fromUtf8(QJsonDocument(response.value("Items").toArray()).toJson()).split('\n'),
             QString::fromUtf8(QJsonDocument(items).toJson()).split('\n'));
}

void tst_EwsWire::responseClassesLogged()
{
    // The capture has to exist before the answer is parsed, since the lines are logged during
    // parsing.
    BelvoTest::MessageCapture capture(false);
    itemsOf(resource(":/ewswire/answers/getitem.xml"));
    // The inner quotes are those QDebug puts around strings. The message with class Error does not
    // end the reading: the Success line follows it, and answers() gets two items from the same
    // file.
    QCOMPARE(capture.texts(QtDebugMsg),
             (QStringList{"\"GetItemResponseMessage\" : \"Error\"", "\"GetItemResponseMessage\" : \"Success\""}));
    QCOMPARE(capture.texts(QtCriticalMsg), QStringList());
}

void tst_EwsWire::foreignNamesLogged()
{
    // A line names both the unknown element and the level where it was met, a calendar item for
    // the first and a mailbox for the second. The rest of the record is still read, which
    // answers() checks on the same file.
    BelvoTest::MessageCapture capture(false);
    itemsOf(resource(":/ewswire/answers/foreignchild.xml"));
    // DateTimeReceived is a key that is not kept: no line for it.
    QCOMPARE(capture.texts(QtCriticalMsg), (QStringList{"unknown key ReminderIsSet of EWS::CalendarItemElement",
                                                        "unknown key OriginalDisplayName of EWS::EmailAddressElement"}));
}

void tst_EwsWire::faultLogged()
{
    BelvoTest::MessageCapture capture(false);
    QCOMPARE(itemsOf(resource(":/ewswire/answers/fault.xml")), QJsonArray());
    // Comparing the whole list also fixes the count: the same line is expected twice for this one
    // answer, and nothing else at this level.
    QCOMPARE(capture.texts(QtCriticalMsg), (QStringList{"unknown key Fault of EWS::SOAPElement", "unknown key Fault of EWS::SOAPElement"}));
}

void tst_EwsWire::refused_data()
{
    QTest::addColumn<QString>("answer");
    // True means that the message must be the stream reader's own text for the same bytes. For a
    // refused document type the test just asks that there is some message.
    QTest::addColumn<bool>("readerText");
    QTest::newRow("cut inside a calendar item") << "truncated" << true;
    QTest::newRow("DTD with an entity") << "dtd" << false;
    // Any document type is refused before the reader could take a declaration from it, an error
    // page's too: the request layer reports that like a cut answer.
    QTest::newRow("HTML page with a document type") << "htmldoctype" << false;
}

void tst_EwsWire::refused()
{
    QFETCH(QString, answer);
    QFETCH(bool, readerText);
    const QByteArray bytes = resource(QStringLiteral(":/ewswire/answers/%1.xml").arg(answer));
    // Declared outside the try block so that the checks after it can see the text taken from the
    // exception.
    QString message;
    try {
        EWS::Response response(bytes);
        // Reached when the constructor does not throw. An exception of another type is not caught
        // here and fails the test as well.
        QFAIL("an answer was made");
    } catch (const EWS::ParseError& error) {
        message = error.message();
    }
    QVERIFY(!message.isEmpty());
    if (readerText)
        QCOMPARE(message, readerError(bytes));
    // The fuzz target's body turns the refusal into a return value of -1 instead of letting the
    // exception out. fuzzBodyOverCutAnswers() counts on this sign.
    QCOMPARE(BelvoFuzz::readEwsResponse(bytes), -1);
}

void tst_EwsWire::deepNestingSkipped()
{
    // However deep a child the levels do not read, the stack stays where the levels put it.
    constexpr int depth = 200000;
    // The nest is 200000 start tags of 9 bytes, 4 bytes of text and 200000 end tags of 10 bytes,
    // 3800004 bytes in all.
    QByteArray deep;
    for (int i = 0; i < depth; ++i)
        deep += "<t:Extra>";
    deep += "text";
    for (int i = 0; i < depth; ++i)
        deep += "</t:Extra>";
    QByteArray answer = resource(":/ewswire/answers/foreignchild.xml");
    // The nest goes in twice: once inside MimeContent and once directly under the calendar item.
    // If the text to replace were not in the file, the answer would stay as it was and the count
    // at the end of the test would be 0.
    answer.replace("<t:ReminderIsSet>true</t:ReminderIsSet>", "<t:MimeContent>" + deep + "</t:MimeContent>" + deep);
    BelvoTest::MessageCapture capture(false);
    const QJsonArray items = itemsOf(answer);
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.at(0).toObject().value("Start").toString(), QStringLiteral("2026-03-02T07:00:00Z"));
    // One line for both nests together: inside MimeContent nothing is reported, and directly under
    // the item just the outermost Extra is, because the levels below it are skipped along with it.
    QCOMPARE(capture.count(QtCriticalMsg, "unknown key Extra of EWS::CalendarItemElement"), 1);
}

void tst_EwsWire::fuzzBodyOverCutAnswers()
{
    // The fuzz target's own checks over every recorded answer and every 61st prefix of each.
    const QStringList names = QDir(":/ewswire/answers").entryList(QDir::Files);
    // With an empty folder the loop would check nothing, so a least number of answers is asked for
    // first.
    QVERIFY(names.size() >= 20);
    int refused = 0, inputs = 0;
    for (const QString& name : names) {
        const QByteArray bytes = resource(":/ewswire/answers/" + name);
        BelvoTest::MessageCapture capture(false);
        // The cuts have 0, 61, 122 bytes and so on, below the full size; a file of 150 bytes gives
        // three. The comparison yields 0 or 1, so refused counts the cuts that were turned down.
        for (int size = 0; size < bytes.size(); size += 61, ++inputs)
            refused += BelvoFuzz::readEwsResponse(bytes.left(size)) < 0;
        // The whole answer, which the loop before leaves out, must be read unless it is one of the
        // three listed in refused_data(). That these three are in fact refused is checked in
        // refused().
        QVERIFY(BelvoFuzz::readEwsResponse(bytes) >= 0 || name == "truncated.xml" || name == "dtd.xml"
                || name == "htmldoctype.xml");
    }
    // Both outcomes must occur among the cuts. If all were refused or none were, the inputs would
    // exercise one side of the parser alone.
    QVERIFY(refused > 0 && refused < inputs);
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the code moc
// makes for it has to be included at the end, after the class is known.
BELVO_TEST_MAIN(tst_EwsWire)
#include "tst_ewswire.moc"
