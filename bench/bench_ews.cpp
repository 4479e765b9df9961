// The web-services client's wire forms at their largest: the answer to a GetItem of 500 calendar
// items with attendee lists parsed into the answer object, against one bare pass of the stream
// reader over the same bytes; and a new meeting with 50 attendees built and serialised, against a
// DOM of the same tree built by hand. Side by side in one run.
#include "SideBySide.h"

#include "entities/meeting/ews/Request.h"
#include "entities/meeting/ews/Response.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QXmlStreamReader>

namespace {

// Two benchmarks time the client's XML work in both directions, each next to a hand-written
// routine that handles the same data. The first makes up a response once, then hands its bytes to
// EWS::Response and to a plain token loop; the second feeds identical addresses to the request
// builder and to direct DOM calls. Results land in variables outside the timed lambdas, so they
// can be checked after timing, before the ratio goes to checkGoal. main prints the goals last.
constexpr int kItems = 500;
// The two counts also stand as literals in the labels given to checkGoal, "500 items" and "50
// attendees", so a change here has to be made there too.
constexpr int kAttendees = 50;
constexpr double kParseGoal = 3.0;
constexpr double kBuildGoal = 1.5;

QByteArray attendee(int i)
{
    return QStringLiteral("<t:Attendee><t:Mailbox><t:Name>Person %1</t:Name>"
                          "<t:EmailAddress>person%1@belvo.test</t:EmailAddress><t:RoutingType>SMTP</t:RoutingType>"
                          "<t:MailboxType>Mailbox</t:MailboxType></t:Mailbox><t:ResponseType>Accept</t:ResponseType>"
                          "<t:LastResponseTime>2026-02-27T10:00:00Z</t:LastResponseTime></t:Attendee>")
        .arg(i)
        .toUtf8();
}

// A GetItem answer as a server writes it for a busy day of many rooms.
QByteArray getItemAnswer()
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                     "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Header>"
                     "<h:ServerVersionInfo MajorVersion=\"15\" xmlns:h=\"http://schemas.microsoft.com/exchange/services/2006/types\"/>"
                     "</s:Header><s:Body><m:GetItemResponse xmlns:m=\"http://schemas.microsoft.com/exchange/services/2006/messages\" "
                     "xmlns:t=\"http://schemas.microsoft.com/exchange/services/2006/types\"><m:ResponseMessages>";
    for (int i = 0; i < kItems; ++i) {
        // The number goes into the item id, change key, UID, subject and location, so no two items
        // are textually alike; the times are the same throughout.
        out += QStringLiteral("<m:GetItemResponseMessage ResponseClass=\"Success\"><m:ResponseCode>NoError</m:ResponseCode>"
                              "<m:Items><t:CalendarItem><t:ItemId Id=\"AAMkItem%1\" ChangeKey=\"DwAA%1\"/>"
                              "<t:ParentFolderId Id=\"AQMkFolder\" ChangeKey=\"AQAA\"/><t:ItemClass>IPM.Appointment</t:ItemClass>"
                              "<t:Subject>Meeting %1</t:Subject><t:Sensitivity>Normal</t:Sensitivity>"
                              "<t:DateTimeReceived>2026-02-27T09:12:40Z</t:DateTimeReceived><t:Size>5120</t:Size>"
                              "<t:Culture>en-US</t:Culture><t:UID>040000008200E00074C5B7101A82E008%1</t:UID>"
                              "<t:Start>2026-03-02T07:00:00Z</t:Start><t:End>2026-03-02T08:00:00Z</t:End>"
                              "<t:LegacyFreeBusyStatus>Busy</t:LegacyFreeBusyStatus><t:Location>Room %1</t:Location>"
                              "<t:IsMeeting>true</t:IsMeeting><t:IsCancelled>false</t:IsCancelled>"
                              "<t:MyResponseType>Organizer</t:MyResponseType><t:Organizer><t:Mailbox><t:Name>Anna Berg</t:Name>"
                              "<t:EmailAddress>anna@belvo.test</t:EmailAddress></t:Mailbox></t:Organizer>"
                              "<t:RequiredAttendees>")
                   .arg(i)
                   .toUtf8();
        // Ten numbers are set aside per item, so people do not repeat across items: item 3 has 30
        // to 33 as required, 35 as optional and 36 as resource, six attendees together.
        for (int a = 0; a < 4; ++a)
            out += attendee(i * 10 + a);
        out += "</t:RequiredAttendees><t:OptionalAttendees>" + attendee(i * 10 + 5)
               + "</t:OptionalAttendees><t:Resources>" + attendee(i * 10 + 6)
               + "</t:Resources></t:CalendarItem></m:Items></m:GetItemResponseMessage>";
    }
    return out + "</m:ResponseMessages></m:GetItemResponse></s:Body></s:Envelope>";
}

// Every token once, with the names and texts a reader has to look at.
int barePass(const QByteArray& bytes)
{
    QXmlStreamReader reader(bytes);
    int seen = 0;
    // atEnd also turns true on a parse error, so malformed bytes end the loop early with a smaller
    // sum instead of hanging it.
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            seen += reader.namespaceUri().size() + reader.name().size() + reader.attributes().size();
            break;
        case QXmlStreamReader::Characters:
            seen += reader.text().size();
            break;
        default:
            break;
        }
    }
    return seen;
}

// The answer is built once before timing, so assembling its strings stays out of both figures.
void BM_ParseGetItem(benchmark::State& state)
{
    const QByteArray answer = getItemAnswer();
    int items = 0, seen = 0;
    BelvoBench::sideBySide(state, {{"parse", [&] { items = EWS::Response(answer).value("Items").toArray().size(); }},
                                   {"reader", [&] { seen = barePass(answer); }}});
    // Counting the items guards against a parse that is quick because it dropped some: exactly 500
    // must come back, and the bare pass must have seen something.
    if (items != kItems || seen == 0)
        state.SkipWithError("the answer lost items");
    state.SetBytesProcessed(state.iterations() * answer.size());
    BelvoBench::checkGoal(state, "GetItem answer of 500 items", "parse/reader", kParseGoal);
}

QStringList addresses(const char* prefix, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QStringLiteral("%1%2@belvo.test").arg(QLatin1String(prefix)).arg(i);
    return out;
}

// Written with a +03:00 offset, so the conversion to UTC in byHand changes the hour: 10:00 becomes
// 07:00, and the end at 11:00 becomes 08:00.
const QDateTime kStart = QDateTime::fromString("2026-03-02T10:00:00+03:00", Qt::ISODate);
const QDateTime kEnd = QDateTime::fromString("2026-03-02T11:00:00+03:00", Qt::ISODate);

QByteArray built(const QStringList& required, const QStringList& optional)
{
    return EWS::prepareCreateEventRequest({"Room 1", "room1@belvo.test"}, kStart, kEnd, "Review", "<p>Agenda</p>", required,
                                          optional, EWS::SendInvitationsMode::SendToAllAndSaveCopy, false, false, "en-US",
                                          110, "room1@belvo.test")
        .toByteArray(-1);
}

// The same tree, element by element on the DOM.
QByteArray byHand(const QStringList& required, const QStringList& optional)
{
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction("xml", "version=\"1.0\" encoding=\"utf-8\""));
    // A QDomNode is a handle to shared data, so appending to the by-value parent changes the real
    // tree, and the returned element can serve as the next parent or be given attributes. A null
    // text, the default, makes an element without a text node.
    const auto add = [&doc](QDomNode parent, const char* name, const QString& text = QString()) {
        QDomElement e = doc.createElement(QLatin1String(name));
        if (!text.isNull())
            e.appendChild(doc.createTextNode(text));
        parent.appendChild(e);
        return e;
    };
    QDomElement envelope = add(doc, "s:Envelope");
    envelope.setAttribute("xmlns:s", "http://schemas.xmlsoap.org/soap/envelope/");
    envelope.setAttribute("xmlns:t", "http://schemas.microsoft.com/exchange/services/2006/types");
    envelope.setAttribute("xmlns:m", "http://schemas.microsoft.com/exchange/services/2006/messages");
    QDomElement header = add(envelope, "s:Header");
    add(header, "t:RequestServerVersion").setAttribute("Version", "Exchange2007_SP1");
    add(add(header, "t:TimeZoneContext"), "t:TimeZoneDefinition").setAttribute("Id", "W. Europe Standard Time");
    add(add(add(header, "t:ExchangeImpersonation"), "t:ConnectingSID"), "t:PrimarySmtpAddress", "room1@belvo.test");
    QDomElement create = add(add(envelope, "s:Body"), "m:CreateItem");
    create.setAttribute("SendMeetingInvitations", "SendToAllAndSaveCopy");
    add(add(create, "m:SavedItemFolderId"), "t:DistinguishedFolderId").setAttribute("Id", "calendar");
    QDomElement item = add(add(create, "m:Items"), "t:CalendarItem");
    add(item, "t:Subject", "Review");
    // The markup is added as text, so serialising escapes its opening angle brackets and the body
    // holds no child elements.
    add(item, "t:Body", "<p>Agenda</p>").setAttribute("BodyType", "HTML");
    add(item, "t:Culture", "en-US");
    add(item, "t:Start", kStart.toUTC().toString(Qt::ISODateWithMs));
    add(item, "t:End", kEnd.toUTC().toString(Qt::ISODateWithMs));
    add(item, "t:Location", "Room 1");
    const auto list = [&](const char* name, const QStringList& people) {
        QDomElement l = add(item, name);
        for (const QString& person : people)
            add(add(add(l, "t:Attendee"), "t:Mailbox"), "t:EmailAddress", person);
    };
    list("t:RequiredAttendees", required);
    list("t:OptionalAttendees", optional);
    // The room is listed as an attendee too, on top of the 40 required and 10 optional people, so
    // the tree holds 51 Attendee elements.
    list("t:Resources", {"room1@belvo.test"});
    add(item, "t:MeetingTimeZone").setAttribute("TimeZoneName", "W. Europe Standard Time");
    // Indent -1 writes no line breaks or indentation; built passes the same value, which the
    // length comparison depends on.
    return doc.toByteArray(-1);
}

void BM_BuildCreateItem(benchmark::State& state)
{
    const QStringList required = addresses("required", kAttendees - 10), optional = addresses("optional", 10);
    QByteArray a, b;
    BelvoBench::sideBySide(state, {{"build", [&] { a = built(required, optional); }},
                                   {"dom", [&] { b = byHand(required, optional); }}});
    // An element left out on one side, or a date written there with another precision, changes the
    // length and fails the benchmark, so byHand has to follow changes in the request builder.
    if (a.size() != b.size())
        state.SkipWithError("the two trees differ");
    BelvoBench::checkGoal(state, "CreateItem with 50 attendees", "build/dom", kBuildGoal);
}

// Fixed iteration counts, 60 and 400, replace the library's own search for a long enough run.
BENCHMARK(BM_ParseGetItem)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_BuildCreateItem)->Unit(benchmark::kMillisecond)->Iterations(400);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Each answer message's class is a debug line: the table would time the log, not the parse.
    QLoggingCategory::setFilterRules(QStringLiteral("belvo.*.debug=false"));
    // Initialize takes the library's own flags out of argv, so it has to precede the run;
    // printGoals follows because checkGoal is called while the benchmarks run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    BelvoBench::printGoals();
    return 0;
}
