// The web-services request layer and the mail manager built on it, against one scripted mail
// server over TLS on loopback: the wire form of every post, the fixed choices of each operation,
// the failures a server or a network can cause, the manager's forwarding and account refresh, and
// the credentials, which answer the server's challenge and reach no log. Then the road: the first
// demo project retained on a real mosquitto and loaded by the UI session from it, its meeting rooms
// polled, booked and released against the same server.
#include "../meeting/MeetingFixture.h"
#include "../session/DemoClasses.h"
#include "../session/SessionDoubles.h"
#include "app/net/Requests.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/hardware/live/EwsResourceObject.h"
#include "entities/meeting/booking/CoworkingEvent.h"
#include "entities/meeting/ews/EwsHostObject.h"
#include "entities/meeting/ews/EwsRequests.h"
#include "entities/meeting/rooms/CoworkingResObject.h"
#include "support/Broker.h"
#include "support/EwsStandIn.h"
#include "support/LoadLag.h"
#include "support/LoopbackPort.h"
#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"
#include "support/TestCa.h"
#include "support/TestMain.h"
#include "support/TrustedCa.h"
#include "support/ZipArchive.h"

#include <QDomDocument>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>

#include <functional>

using namespace MeetingTest;
using BelvoTest::EwsStandIn;
using EWS::__Requests;
namespace System = Vesk::Orvel::System;

namespace {

const QString kLogin = QStringLiteral("CORP\\jdoe");
// The passwords are unusual strings so that cleanupTestCase() can search the whole log for them
// without a chance match.
const QString kPassword = QStringLiteral("pw-7f3e91c2");
const QString kMailbox = QStringLiteral("jdoe@corp.example");
const QString kRoom = QStringLiteral("aurora@corp.example");
const QString kOrganizer = QStringLiteral("ann@corp.example");
const QString kAnnPassword = QStringLiteral("pw-ann-55e0a8");
// The road's demo account, as the loader writes it, and the broker's users.
const QString kDemoLogin = QStringLiteral("demo");
// Searched for in the log at the end as well, like the broker users' passwords below.
const QString kDemoPassword = QStringLiteral("pw-demo-0b71d4");
const QString kDemoMailbox = QStringLiteral("demo@demo.invalid");
const QString kSiteUser = QStringLiteral("site");
const QString kSitePass = QStringLiteral("pw-site-93c2");
const QString kToolUser = QStringLiteral("tool");
const QString kToolPass = QStringLiteral("pw-tool-41aa");
constexpr int kDemoProject = 1001;
// The id of the enginery record whose room the road follows; its alias is not written down here
// but worked out by demoAliases().
constexpr int kAurora = 64;

QJsonArray itemsOf(const QJsonObject& answer)
{
    return answer.value(QStringLiteral("Items")).toArray();
}

// Makes up keys: "I1" becomes the Id "I1" with the change key "CK-I1". They serve the cases that
// look at the request sent and not at the items answered.
QJsonArray keys(const QStringList& ids)
{
    QJsonArray out;
    for (const QString& id : ids)
        out.append(QJsonObject{{"Id", id}, {"ChangeKey", "CK-" + id}});
    return out;
}

// A web-services manager of the stand-in, with the record's account or a chosen one.
struct HostSetup
{
    // Attributes given by a case replace the defaults of the same name. The address is passed
    // without credentials, which come from the record's login and password or from a chosen
    // account.
    explicit HostSetup(const QUrl& url, const QJsonObject& attributes = {})
    {
        QJsonObject attrs{{"url", url.toString()},   {"login", kLogin},          {"password", kPassword},
                          {"domain", "corp.example"}, {"pollRate", 30000},       {"timeZoneIndex", 145},
                          {"daysToPasswordExpirationWarning", 7}};
        for (auto it = attributes.begin(); it != attributes.end(); ++it)
            attrs.insert(it.key(), it.value());
        record = managerRecord(attrs);
        manager = std::make_unique<E::EwsHostObject>(record.get(), providers, &session, options);
        manager->setController(&controller);
    }

    // The manager is declared last and so destroyed first, while the controller, session and
    // options it uses are still there.
    System::CoreOptions options;
    BelvoTest::RecordingNavoManager session;
    CountingController controller;
    std::unique_ptr<Vesk::Orvel::Zir::Manager> record;
    // Stays empty, so this manager has no mailbox to poll and the posts seen come from the account
    // refresh or from the calls a case makes.
    E::ManagerShell::Providers providers;
    std::unique_ptr<E::EwsHostObject> manager;
};

using Call = std::function<QJsonObject(const QUrl&, int*)>;

// The second argument turns on namespace processing; without it elementsByTagNameNS() finds
// nothing in the parsed request.
QDomDocument dom(const QByteArray& body)
{
    QDomDocument doc;
    doc.setContent(body, true);
    return doc;
}

// The mailbox aliases the loader gives the first demo project's rooms and desks without a mailbox,
// by enginery id: each takes the next provider id after the archive's.
QMap<int, QString> demoAliases()
{
    // Reads the same archive that the road later publishes, so the expected aliases follow the
    // demo project if its records change.
    const QMap<QString, QByteArray> members = BelvoTest::unzipResource(QStringLiteral(":/Project1"));
    // Ends one above the highest provider id in the archive, and stays 0 if there are no
    // providers.
    int next = 0;
    for (const QJsonValue p : QJsonDocument::fromJson(members.value("providers.json")).object().value("providers").toArray())
        next = qMax(next, p.toObject().value("id").toInt() + 1);
    QMap<int, QString> aliases;
    // The numbers are given out in the order of the records, so this loop has to walk them as they
    // stand. If the highest provider id were 40, the first room would become "EwsRoom 41" and a
    // desk after it "EwsEquipment 42".
    for (const QJsonValue e : QJsonDocument::fromJson(members.value("engineries.json")).object().value("engineries").toArray()) {
        const QJsonObject record = e.toObject();
        const QString type = record.value("type").toString();
        // A record whose recipe has ingredients already names its providers; it gets no alias here
        // and uses up no number.
        const bool hasRecipe = !record.value("recipe").toObject().value("ingredients").toArray().isEmpty();
        if ((type == QLatin1String("MeetingRoom") || type == QLatin1String("Workplace")) && !hasRecipe)
            aliases.insert(record.value("id").toInt(),
                           QStringLiteral("%1 %2").arg(type == QLatin1String("MeetingRoom") ? "EwsRoom" : "EwsEquipment").arg(next++));
    }
    return aliases;
}

QString addressOfAlias(const QString& alias)
{
    // For example "EwsRoom 41" becomes the local part "ewsroom41" in the demo account's domain.
    // The server's mailboxes are registered under the same result, so aliases and calendars meet.
    return alias.toLower().remove(QLatin1Char(' ')) + QStringLiteral("@demo.invalid");
}

// The operations of one poll after the names are known: the own calendar, then each mailbox's in
// the order of their names, two item reads where a calendar holds something in the window.
QStringList pollOperations(const QMap<QString, bool>& holdsSomething)
{
    // The own calendar comes first and is expected to be empty. With two mailboxes of which the
    // first holds something, the list is folder, find; folder, find, item, item; folder, find:
    // eight operations. QMap walks its keys in sorted order, which gives the order of the names.
    QStringList out{"GetFolder", "FindItem"};
    for (auto it = holdsSomething.cbegin(); it != holdsSomething.cend(); ++it) {
        out << "GetFolder" << "FindItem";
        if (it.value())
            out << "GetItem" << "GetItem";
    }
    return out;
}

} // namespace

// The data tables keep their calls in a column of this type, and a QVariant holds a std::function
// only once it is declared as a metatype.
Q_DECLARE_METATYPE(Call)

class tst_EwsHost : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

    std::unique_ptr<BelvoTest::TrustedCa> m_trust;
    // One server for all cases. Its accounts, mailboxes and people are added once and stay, while
    // init() clears it before each case.
    std::unique_ptr<EwsStandIn> m_server;
    // Collects messages from the first case to the last, so the search for passwords at the end
    // covers the whole run.
    std::unique_ptr<BelvoTest::MessageCapture> m_capture;
    // The road's settings, broker and the rooms' aliases, made by its first case.
    std::unique_ptr<System::CoreOptions> m_options;
    // Kept as a member because the later road cases go on using the project that was loaded from
    // this broker.
    std::unique_ptr<BelvoTest::Broker> m_broker;
    QMap<int, QString> m_aliases;

    // Carries the credentials in the address itself, which is how the request functions take them
    // when no manager is between.
    QUrl url() const { return m_server->url(kLogin, kPassword); }

    // Null while the session has no entities, and null for an id that belongs to something else
    // than a room or desk.
    E::CoworkingResObject* room(int id)
    {
        return session().entities()
            ? qobject_cast<E::CoworkingResObject*>(session().entities()->getEnginery(id).data())
            : nullptr;
    }
    // Goes from Aurora to its first mailbox and on to the mailbox's parent, giving null when a
    // step is missing. The last cast also fails for a manager of another class, so a result that
    // is not null proves that the project got the web-services one.
    E::EwsHostObject* demoManager()
    {
        E::CoworkingResObject* aurora = room(kAurora);
        if (!aurora || aurora->providers().isEmpty())
            return nullptr;
        auto* mailbox = qobject_cast<E::EwsResourceObject*>(aurora->providers().first().data());
        return mailbox ? qobject_cast<E::EwsHostObject*>(mailbox->zirParent().data()) : nullptr;
    }
    // Gives the first event with this subject, or null, so it also serves to wait until a booking
    // appears or is gone.
    E::CoworkingEvent* eventOf(E::CoworkingResObject* r, const QString& subject)
    {
        for (E::CoworkingEvent* event : r->events())
            if (event->subject() == subject)
                return event;
        return nullptr;
    }
    // Whether every calendar the poll reads holds something in its window, by mailbox name.
    QMap<QString, bool> roadCalendars() const
    {
        QMap<QString, bool> out;
        // A meeting counts if it ends after now and starts within 43200 seconds, twelve hours. One
        // that is already running is in, one that ended a minute ago is out. This mirrors the
        // poll's own window, so that pollOperations() knows where item reads follow.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (const QString& alias : m_aliases) {
            bool holds = false;
            for (const EwsStandIn::Meeting& m : m_server->calendar(addressOfAlias(alias)))
                holds = holds || (m.end > now && m.start < now.addSecs(43200));
            out.insert(alias, holds);
        }
        return out;
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void transport();
    void emptyKeys_data();
    void emptyKeys();
    void fixedChoices_data();
    void fixedChoices();
    void dump();
    void expiry();
    void failures_data();
    void failures();
    void unreadableAnswer();
    void unreadableAnswerInAPoll();
    void untrustedServer();
    void timeOutsInOneWait();

    void forwarding_data();
    void forwarding();
    void resolveAndGroup();
    void accountRefresh_data();
    void accountRefresh();
    void accountTimer();
    void chosenAccount();

    // Qt Test runs the slots in the order in which they are declared. The second and third road
    // cases use the broker, the loaded project and the meetings of the first, so these three must
    // keep their order and cannot be run alone.
    void roadFirstPoll();
    void roadBookingWhilePollHeld();
    void roadChosenAccount();
};

void tst_EwsHost::initTestCase()
{
    qRegisterMetaType<Call>();
    // Installed before the server and before any request, so no line that might carry a credential
    // is missed.
    m_capture = std::make_unique<BelvoTest::MessageCapture>();
    // The shared authority is made on first use; exactly one certificate shows that this worked
    // before the server and the trust are built on it.
    QVERIFY(BelvoTest::TestCa::shared().caCertificates().size() == 1);
    // Makes the client accept certificates of this authority for as long as the object lives. The
    // server below takes its certificate from the same one, so the handshakes succeed.
    m_trust = std::make_unique<BelvoTest::TrustedCa>(BelvoTest::TestCa::shared());
    m_server = std::make_unique<EwsStandIn>(BelvoTest::TestCa::shared());
    m_server->addAccount(kLogin, kPassword, kMailbox);
    m_server->addAccount(QStringLiteral("ann"), kAnnPassword, kOrganizer);
    m_server->addMailbox(kMailbox, QStringLiteral("John Doe"));
    m_server->addMailbox(kOrganizer, QStringLiteral("Ann Organizer"));
    m_server->addMailbox(kRoom, QStringLiteral("Aurora"));
    m_server->addPerson(kMailbox, QStringLiteral("John Doe"), QByteArray("\x89PNG-face", 9), QStringLiteral("image/png"));
    // This person has no picture, which accountTimer() needs to see an old picture cleared.
    m_server->addPerson(kOrganizer, QStringLiteral("Ann Organizer"));
    // Two members, the count that resolveAndGroup() expects once the group has been expanded.
    m_server->addGroup(QStringLiteral("rooms@corp.example"), {kRoom, kOrganizer});
}

// Over every case: no password, no credentials header value and no user info in any line.
void tst_EwsHost::cleanupTestCase()
{
    // The session ends first, then the broker it was connected to, and the log is searched after
    // both, so lines written while shutting down are covered as well.
    reset();
    m_broker.reset();
    // Basic authentication sends user and password joined by a colon in base64. A search for the
    // plain password would miss that form, so the encoded one is looked for too.
    const QByteArray demoBasic = QByteArray(kDemoLogin.toUtf8() + ':' + kDemoPassword.toUtf8()).toBase64();
    for (const QString& text : m_capture->texts()) {
        for (const QString& secret : {kDemoPassword, kSitePass, kToolPass, QString::fromLatin1(demoBasic)})
            QVERIFY2(!text.contains(secret), qPrintable(text));
        // A login followed by a colon is how user info starts in an address, so this catches a
        // logged address even if its password was cut out.
        QVERIFY2(!text.contains("demo:"), qPrintable(text));
    }
    const QByteArray annBasic = QByteArray("ann:" + kAnnPassword.toUtf8()).toBase64();
    const QByteArray ownBasic = QByteArray(kLogin.toUtf8() + ':' + kPassword.toUtf8()).toBase64();
    for (const QString& text : m_capture->texts()) {
        QVERIFY2(!text.contains(kPassword) && !text.contains(kAnnPassword), qPrintable(text));
        QVERIFY2(!text.contains(QString::fromLatin1(annBasic)) && !text.contains(QString::fromLatin1(ownBasic)),
                 qPrintable(text));
        // The first text also matches the login with its domain part in front, since it is
        // searched for anywhere in the line.
        QVERIFY2(!text.contains("jdoe:") && !text.contains("ann:"), qPrintable(text));
    }
    m_capture.reset();
}

void tst_EwsHost::init()
{
    // Qt Test calls this before each row of a data table as well, so a row never sees the posts of
    // the one before.
    m_server->clear();
}

void tst_EwsHost::transport()
{
    int error = -1;
    const QDateTime start(QDate(2026, 5, 4), QTime(9, 0), Qt::UTC);
    // The subject mixes Cyrillic and a German letter, so an encoding other than UTF-8 would show
    // both in the body sent and in what the server stores.
    const QJsonObject created = __Requests::eventAppendObject(
        url(), start, start.addSecs(3600), QStringLiteral("Планёрка über"), QString(), {kOrganizer}, {},
        {QStringLiteral("Aurora"), kRoom}, true, false, QStringLiteral("ru-RU"), 145, QString(), &error);
    QCOMPARE(error, 0);
    QCOMPARE(itemsOf(created).size(), 1);

    // Two requests: the challenged one without credentials, then the one that answers it.
    const auto requests = m_server->requests();
    QCOMPARE(requests.size(), 2);
    // The first request must go out bare: credentials are sent in answer to the server's challenge
    // and not ahead of it.
    QVERIFY(!requests.first().headers.contains("authorization"));
    const auto& sent = requests.last();
    QCOMPARE(sent.method, QByteArray("POST"));
    QCOMPARE(sent.path, EwsStandIn::kPath);
    QCOMPARE(sent.headers.value("content-type"), QByteArray("text/xml"));
    // The length counts bytes. The subject has nine letters that take two bytes each in UTF-8, so
    // a length counted in characters would fall short and cut the envelope.
    QCOMPARE(sent.headers.value("content-length").toInt(), sent.body.size());
    QVERIFY(sent.body.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<s:Envelope"));
    QVERIFY(sent.body.contains(QStringLiteral("Планёрка über").toUtf8()));
    // One space per level: the header one in, its version two in.
    QVERIFY(sent.body.contains("\n <s:Header>\n  <t:RequestServerVersion"));
    // The server took the subject out of the envelope again, so the text survived the whole way
    // and not merely the writing.
    QCOMPARE(m_server->calendar(kRoom).last().subject, QStringLiteral("Планёрка über"));

    // A refused port: a code and the empty answer, the error text dropped.
    QUrl closed = url();
    // Nothing listens on this port, so the connection is refused at once and the case needs no
    // time-out.
    closed.setPort(BelvoTest::freeLoopbackPort());
    error = -1;
    const QJsonObject none = __Requests::recipientsObject(closed, kRoom, &error);
    QCOMPARE(error, int(QNetworkReply::ConnectionRefusedError));
    QCOMPARE(none, (QJsonObject{{"Items", QJsonArray()}}));
}

void tst_EwsHost::emptyKeys_data()
{
    QTest::addColumn<Call>("call");
    const QDateTime t = QDateTime::currentDateTimeUtc();
    // A null text, which here stands for no impersonation.
    const QString imp = QString();
    QTest::newRow("find by identity") << Call([=](const QUrl& u, int* e) {
        return __Requests::eventsFindObject(u, {}, QSet<QString>{"AB"}, imp, e);
    });
    // The period is a valid one, so the empty list of folders is the only reason to send nothing.
    QTest::newRow("find by period") << Call([=](const QUrl& u, int* e) {
        return __Requests::eventsFindObject(u, {}, QSet<QString>{}, t, t.addDays(1), 145, imp, e);
    });
    QTest::newRow("dump") << Call([=](const QUrl& u, int* e) { return __Requests::eventsDumpObject(u, {}, imp, true, e); });
    QTest::newRow("members") << Call([=](const QUrl& u, int* e) { return __Requests::eventsGetMembers(u, {}, imp, e); });
    // One pair of times is given without a key to go with it; the missing key decides.
    QTest::newRow("update") << Call([=](const QUrl& u, int* e) {
        return __Requests::eventsUpdateBound(u, {}, {{t, t.addSecs(60)}}, 145, imp, e);
    });
    QTest::newRow("accept") << Call([=](const QUrl& u, int* e) { return __Requests::eventsAcceptObject(u, {}, true, 145, imp, e); });
    QTest::newRow("decline") << Call([=](const QUrl& u, int* e) { return __Requests::eventsDeclineObject(u, {}, true, 145, imp, e); });
    QTest::newRow("cancel") << Call([=](const QUrl& u, int* e) { return __Requests::eventsCancelObject(u, {}, false, 145, imp, e); });
    QTest::newRow("delete") << Call([=](const QUrl& u, int* e) { return __Requests::eventsDeleteObject(u, {}, true, 145, imp, e); });
}

void tst_EwsHost::emptyKeys()
{
    QFETCH(Call, call);
    int error = -1;
    QCOMPARE(call(url(), &error), (QJsonObject{{"Items", QJsonArray()}}));
    // With nothing to ask for, the functions return before any post and leave the caller's code
    // untouched. A caller that presets a failure code will therefore still see it, together with
    // the empty answer.
    QCOMPARE(error, -1);
    // Not even the unauthenticated first request was made.
    QCOMPARE(m_server->requests().size(), 0);
}

void tst_EwsHost::fixedChoices_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    const QDateTime t(QDate(2026, 5, 4), QTime(10, 0), Qt::UTC);
    // Two keys, so that operations on several items are seen to go out as one post.
    const QJsonArray two = keys({"I1", "I2"});
    // The impersonation header is listed as absent, since resolving a name takes no such text and
    // acts as the account itself.
    QTest::newRow("contact data") << Call([](const QUrl& u, int* e) { return __Requests::recipientsObject(u, "Aurora", e); })
                                  << "ResolveNames"
                                  << QStringList{"ReturnFullContactData=\"true\"", "ContactDataShape=\"IdOnly\""}
                                  << QStringList{"ExchangeImpersonation"};
    QTest::newRow("invitations") << Call([=](const QUrl& u, int* e) {
        return __Requests::eventAppendObject(u, t, t.addSecs(1800), "s", "b", {}, {}, {"Aurora", kRoom}, false, false,
                                             "ru-RU", 145, QString(), e);
    }) << "CreateItem" << QStringList{"SendMeetingInvitations=\"SendToAllAndSaveCopy\"", "<t:Culture>ru-RU</t:Culture>"}
                                 << QStringList{};
    // Two keys with two pairs of times. The conflict setting makes the server overwrite, whatever
    // the state of its item.
    QTest::newRow("update") << Call([=](const QUrl& u, int* e) {
        return __Requests::eventsUpdateBound(u, two, {{t, t.addSecs(60)}, {t, t.addSecs(120)}}, 145, QString(), e);
    }) << "UpdateItem"
       << QStringList{"MessageDisposition=\"SendAndSaveCopy\"", "ConflictResolution=\"AlwaysOverwrite\"",
                      "SendMeetingInvitationsOrCancellations=\"SendToAllAndSaveCopy\""}
       << QStringList{};
    // The true after the keys means save without sending; the row after this one passes false and
    // gets the disposition that also sends. Neither writes a body into the response.
    QTest::newRow("accept, save only") << Call([=](const QUrl& u, int* e) {
        return __Requests::eventsAcceptObject(u, two, true, 145, QString(), e);
    }) << "CreateItem" << QStringList{"MessageDisposition=\"SaveOnly\"", "<t:AcceptItem>"} << QStringList{"<t:Body"};
    QTest::newRow("accept, sent") << Call([=](const QUrl& u, int* e) {
        return __Requests::eventsAcceptObject(u, two, false, 145, QString(), e);
    }) << "CreateItem" << QStringList{"MessageDisposition=\"SendAndSaveCopy\""} << QStringList{"<t:Body"};
    QTest::newRow("decline") << Call([=](const QUrl& u, int* e) {
        return __Requests::eventsDeclineObject(u, two, true, 145, QString(), e);
    }) << "CreateItem" << QStringList{"MessageDisposition=\"SaveOnly\"", "<t:DeclineItem>"} << QStringList{"<t:Body"};
    // The same flag with false: the cancellation is sent and a copy kept.
    QTest::newRow("cancellation") << Call([=](const QUrl& u, int* e) {
        return __Requests::eventsCancelObject(u, two, false, 145, QString(), e);
    }) << "CreateItem" << QStringList{"MessageDisposition=\"SendAndSaveCopy\"", "<t:CancelCalendarItem>"}
                                  << QStringList{"<t:Body"};
    // Here the flag chooses the kind of deletion: false moves the item to the deleted items and
    // true, in the next row, removes it for good. In both the server is told to send no
    // cancellations.
    QTest::newRow("soft deletion") << Call([=](const QUrl& u, int* e) {
        return __Requests::eventsDeleteObject(u, two, false, 145, QString(), e);
    }) << "DeleteItem" << QStringList{"DeleteType=\"MoveToDeletedItems\"", "SendMeetingCancellations=\"SendToNone\""}
                                   << QStringList{};
    QTest::newRow("hard deletion") << Call([=](const QUrl& u, int* e) {
        return __Requests::eventsDeleteObject(u, two, true, 145, QString(), e);
    }) << "DeleteItem" << QStringList{"DeleteType=\"HardDelete\"", "SendMeetingCancellations=\"SendToNone\""}
                                   << QStringList{};
    QTest::newRow("photo size") << Call([](const QUrl& u, int* e) { return __Requests::userPhotoObject(u, kMailbox, QString(), e); })
                                << "GetUserPhoto" << QStringList{"<m:SizeRequested>HR48x48</m:SizeRequested>"}
                                << QStringList{};
    QTest::newRow("people in the directory") << Call([](const QUrl& u, int* e) {
        return __Requests::foundPeopleObject(u, "Ann", QString(), e);
    }) << "FindPeople" << QStringList{"Id=\"directory\"", "<m:QueryString>Ann</m:QueryString>"} << QStringList{};
    // Both mailboxes go into a single request. The rights are listed as absent, so the answer does
    // not have to carry them.
    QTest::newRow("one calendar per mailbox") << Call([](const QUrl& u, int* e) {
        return __Requests::foldersFindObject(u, {kRoom, kOrganizer}, QString(), e);
    }) << "GetFolder"
       << QStringList{"<t:EmailAddress>" + kOrganizer + "</t:EmailAddress>", "<t:EmailAddress>" + kRoom + "</t:EmailAddress>"}
       << QStringList{"PermissionSet", "EffectiveRights"};
}

void tst_EwsHost::fixedChoices()
{
    QFETCH(Call, call);
    QFETCH(QString, operation);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    int error = -1;
    // The answer is dropped, because this case judges the request and the code alone.
    call(url(), &error);
    QCOMPARE(error, 0);
    // One entry, although the exchange takes two requests: the challenged one without credentials
    // does not count as an operation.
    QCOMPARE(m_server->operations(), QStringList{operation});
    const QString body = QString::fromUtf8(m_server->posts().first().body);
    for (const QString& text : present)
        QVERIFY2(body.contains(text), qPrintable(text));
    for (const QString& text : absent)
        QVERIFY2(!body.contains(text), qPrintable(text));
    if (operation == QLatin1String("GetFolder")) {
        // Searched by namespace and local name, so the check does not depend on the prefix used in
        // the envelope.
        const QDomNodeList ids = dom(m_server->posts().first().body)
                                     .elementsByTagNameNS("http://schemas.microsoft.com/exchange/services/2006/types",
                                                          "DistinguishedFolderId");
        // One folder id for each of the two mailboxes, both naming the calendar.
        QCOMPARE(ids.size(), 2);
        for (int i = 0; i < ids.size(); ++i)
            QCOMPARE(ids.at(i).toElement().attribute("Id"), QStringLiteral("calendar"));
    }
}

void tst_EwsHost::dump()
{
    EwsStandIn::Meeting meeting;
    meeting.subject = QStringLiteral("Planning");
    meeting.start = QDateTime(QDate(2026, 5, 4), QTime(9, 0), Qt::UTC);
    meeting.end = meeting.start.addSecs(3600);
    meeting.organizer = kOrganizer;
    meeting.organizerName = QStringLiteral("Ann Organizer");
    meeting.required = QStringList{kMailbox};
    // Set to true because false is also what a missing value reads as, so only a cancelled meeting
    // shows that the flag was carried over.
    meeting.cancelled = true;
    const QString id = m_server->addMeeting(kRoom, meeting);
    // The server gives the change key when the meeting is added, so it has to be read back from
    // the calendar.
    const QString changeKey = m_server->calendar(kRoom).last().changeKey;
    const QJsonArray key{QJsonObject{{"Id", id}, {"ChangeKey", changeKey}}};

    for (bool attendees : {true, false}) {
        // Each round counts its own two posts, so those of the round before have to go.
        m_server->clear();
        int error = -1;
        const QJsonArray items = itemsOf(__Requests::eventsDumpObject(url(), key, QString(), attendees, &error));
        QCOMPARE(error, 0);
        // One dump takes two reads of the same items: the first asks for the organizer among
        // others, the second for the cancelled flag and, if wanted, the attendees.
        QCOMPARE(m_server->operations(), (QStringList{"GetItem", "GetItem"}));
        const QByteArray props = m_server->posts().at(0).body;
        const QByteArray details = m_server->posts().at(1).body;
        QVERIFY(props.contains("calendar:Organizer") && !props.contains("EffectiveRights"));
        QVERIFY(details.contains("calendar:IsCancelled"));
        QCOMPARE(details.contains("calendar:RequiredAttendees"), attendees);
        // Two answers about one meeting are joined into one item and not listed as two.
        QCOMPARE(items.size(), 1);
        const QJsonObject item = items.first().toObject();
        QCOMPARE(item.value("Subject").toString(), QStringLiteral("Planning"));
        QCOMPARE(item.value("IsCancelled").toBool(), true);
        // Without the request for attendees the key is missing altogether, so a reader can tell
        // "not asked" from "nobody invited".
        QCOMPARE(item.contains("RequiredAttendees"), attendees);
    }

    // The second post failing drops the first's answer and reports the second's code.
    m_server->failNext(EwsStandIn::Failure::None, "GetItem");
    // Failures wait in a queue for their operation: the entry before this one lets the first read
    // through, this one strikes the second.
    m_server->failNext(EwsStandIn::Failure::Fault, "GetItem");
    int error = -1;
    QCOMPARE(__Requests::eventsDumpObject(url(), key, QString(), true, &error), (QJsonObject{{"Items", QJsonArray()}}));
    // The server sends its fault with status 500, which Qt reports as an internal server error.
    // Half a dump is not handed out, since its items would lack fields without a sign of it.
    QCOMPARE(error, int(QNetworkReply::InternalServerError));
}

void tst_EwsHost::expiry()
{
    int error = -1;
    QUrl closed = url();
    closed.setPort(BelvoTest::freeLoopbackPort());
    QCOMPARE(itemsOf(__Requests::expirationObject(closed, kMailbox, &error)), QJsonArray());
    // An empty list alone does not tell why there is no date. Here the code is set, and in the
    // next step, where the server simply knows no date, it is 0.
    QVERIFY(error != 0);

    // A mailbox whose password has no expiry date: the request succeeds and the list is empty.
    m_server->setExpiry(kMailbox, QString());
    error = -1;
    QCOMPARE(itemsOf(__Requests::expirationObject(url(), kMailbox, &error)), QJsonArray());
    QCOMPARE(error, 0);

    m_server->setExpiry(kMailbox, QStringLiteral("2026-06-01T08:30:00.250Z"));
    error = -1;
    const QJsonArray items = itemsOf(__Requests::expirationObject(url(), kMailbox, &error));
    QCOMPARE(error, 0);
    // The date is passed on as the text the server sent, milliseconds included; reading it is left
    // to the caller.
    QCOMPARE(items.first().toString(), QStringLiteral("2026-06-01T08:30:00.250Z"));
}

void tst_EwsHost::failures_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("code");
    // A fault is the one row of the server's own failures with a code, as it arrives with an error
    // status. The error message and the page arrive as successful replies, so their code stays 0
    // and just the empty answer tells.
    QTest::newRow("fault") << int(EwsStandIn::Failure::Fault) << kPassword << int(QNetworkReply::InternalServerError);
    QTest::newRow("error message") << int(EwsStandIn::Failure::ErrorMessage) << kPassword << 0;
    QTest::newRow("html page") << int(EwsStandIn::Failure::Html) << kPassword << 0;
    // The server is not told to fail here; the login is refused because of the password.
    QTest::newRow("wrong password") << int(EwsStandIn::Failure::None) << QStringLiteral("wrong")
                                    << int(QNetworkReply::AuthenticationRequiredError);
}

void tst_EwsHost::failures()
{
    QFETCH(int, failure);
    QFETCH(QString, password);
    QFETCH(int, code);
    m_server->failNext(EwsStandIn::Failure(failure), "ResolveNames");
    int error = -1;
    // The address is built with the row's password, so one case covers both the failing server and
    // the refused login.
    const QJsonObject answer = __Requests::recipientsObject(m_server->url(kLogin, password), "Aurora", &error);
    QCOMPARE(error, code);
    QCOMPARE(answer, (QJsonObject{{"Items", QJsonArray()}}));
    // A request whose credentials are refused is not counted as a post, so nothing of the
    // operation was carried out.
    if (password != kPassword)
        QVERIFY(m_server->posts().isEmpty());
}

void tst_EwsHost::unreadableAnswer()
{
    m_server->failNext(EwsStandIn::Failure::Cut, "GetItem");
    // A second capture for this case alone, so that the warnings counted below are not those of
    // earlier cases.
    BelvoTest::MessageCapture capture;
    int error = -1;
    const QJsonObject answer = __Requests::eventsGetMembers(url(), keys({"I1"}), QString(), &error);
    QCOMPARE(error, int(QNetworkReply::ProtocolFailure));
    // Pins the number as well as the name, for anything that sees the code as a plain int.
    QCOMPARE(error, 399);
    QCOMPARE(answer, (QJsonObject{{"Items", QJsonArray()}}));
    const QStringList warnings = capture.texts(QtWarningMsg);
    // One broken answer gives one warning, so the failure is reported once and not again on its
    // way up.
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().startsWith("unreadable answer"), qPrintable(warnings.first()));
    // Neither text may stand in the warning: it says that an answer could not be read, but does
    // not quote mail content into the log.
    QVERIFY(!warnings.first().contains("Cut short") && !warnings.first().contains("AAMkCut"));
}

// The poller takes the unreadable answer like any failed read: the room's poll result is invalid.
void tst_EwsHost::unreadableAnswerInAPoll()
{
    EwsStandIn::Meeting meeting;
    meeting.subject = QStringLiteral("Retro");
    // Half an hour ahead, so the meeting lies well inside the poll's window while the case runs.
    meeting.start = QDateTime::currentDateTimeUtc().addSecs(1800);
    meeting.end = meeting.start.addSecs(1800);
    meeting.location = QStringLiteral("Aurora");
    meeting.organizer = kOrganizer;
    m_server->addMeeting(kRoom, meeting);

    System::CoreOptions options;
    BelvoTest::RecordingNavoManager session;
    // With a lead of 0 the password's expiry plays no part, and the long poll rate keeps the
    // poller's own timer from adding a poll to the two made here.
    const auto record = managerRecord(QJsonObject{{"url", m_server->url().toString()}, {"login", kLogin},
                                                  {"password", kPassword}, {"domain", "corp.example"},
                                                  {"pollRate", 60000}, {"daysToPasswordExpirationWarning", 0}});
    const auto room = providerRecord(31, "EwsRoom", QUuid::createUuid(), QJsonObject{{"alias", kRoom}});
    auto provider = QSharedPointer<E::EwsResourceObject>::create(room.get(), &session);
    E::ManagerShell::Providers providers{provider};
    // Made as a shared pointer because the mailbox is given its parent as one on the next line.
    auto manager = QSharedPointer<E::EwsHostObject>::create(record.get(), providers, &session, options);
    // The link is set by hand, since the manager needs the providers to be built and so cannot be
    // there before them.
    provider->setZirParent(manager);
    RecordingHandler handler;
    manager->subscribe(provider->key(), &handler);
    // Drops what the subscription itself may have reported, so the calls seen from here on come
    // from polls.
    handler.calls.clear();
    // Starts the poller alone and not the whole manager, so no account refresh mixes its requests
    // in.
    manager->dumper().startFilling();
    // A good poll has to come first. It shows that the meeting is read correctly, so the invalid
    // result later is due to the cut answer.
    QTRY_VERIFY(handler.calls.contains("fillData(1)"));
    QCOMPARE(handler.resource.last().value("Items").toArray().first().toObject().value("Subject").toString(),
             QStringLiteral("Retro"));

    handler.calls.clear();
    m_server->failNext(EwsStandIn::Failure::Cut, "GetItem");
    // Asks for the next poll at once instead of waiting out the interval of a minute.
    QMetaObject::invokeMethod(&manager->dumper(), "fillData");
    QTRY_VERIFY(!handler.calls.isEmpty());
    // Exactly one report, an invalid one: the broken answer is neither shown as an empty calendar
    // nor followed by a second call.
    QCOMPARE(handler.calls, QStringList{"fillData(0)"});
    manager->dumper().stopFilling();
    // Undoes the link made above, so the mailbox does not point at the manager while the locals
    // are destroyed.
    provider->setZirParent({});
}

void tst_EwsHost::untrustedServer()
{
    // A second authority with the same abilities as the first, but never added to the trusted
    // ones.
    BelvoTest::TestCa other;
    QVERIFY2(other.create(QStringLiteral("Other CA")), qPrintable(other.errorString()));
    BelvoTest::HttpStandIn stranger;
    QVERIFY(stranger.useTls(other));
    int error = -1;
    QUrl target = stranger.url(EwsStandIn::kPath);
    // The credentials are in the address, so they would be at hand if the connection were
    // accepted.
    target.setUserName(kLogin);
    target.setPassword(kPassword);
    QCOMPARE(itemsOf(__Requests::recipientsObject(target, "Aurora", &error)), QJsonArray());
    QCOMPARE(error, int(QNetworkReply::SslHandshakeFailedError));
    // The handshake fails before any HTTP is spoken, so the unknown server sees neither a request
    // nor a credential.
    QVERIFY(stranger.requests().isEmpty());
}

// Each case that waits out the transfer time-out starts inside the previous one's wait, so the
// run waits it out once.
void tst_EwsHost::timeOutsInOneWait()
{
    // Failures are filed by operation, so each of the two calls meets its own although they
    // overlap.
    m_server->failNext(EwsStandIn::Failure::Hang, "FindPeople");
    m_server->failNext(EwsStandIn::Failure::Hang, "GetUserPhoto");
    int people = -1;
    int photo = -1;
    QJsonObject photoAnswer;
    // Fires while the call below is still waiting, which works because that call runs an event
    // loop. The photo request is thus sent from inside the other one's wait, 200 ms later, and
    // both time-outs pass together.
    QTimer::singleShot(200, [&] { photoAnswer = __Requests::userPhotoObject(url(), kMailbox, QString(), &photo); });
    QElapsedTimer clock;
    clock.start();
    // The inner call's loop runs on top of this one's, so this call cannot return before the photo
    // request has ended too.
    const QJsonObject peopleAnswer = __Requests::foundPeopleObject(url(), "Ann", QString(), &people);
    QTRY_VERIFY(photo != -1);
    QCOMPARE(people, int(QNetworkReply::OperationCanceledError));
    QCOMPARE(photo, int(QNetworkReply::OperationCanceledError));
    QCOMPARE(peopleAnswer, (QJsonObject{{"Items", QJsonArray()}}));
    QCOMPARE(photoAnswer, (QJsonObject{{"Items", QJsonArray()}}));
    // The helper's timer is a coarse one, which may fire up to a twentieth early.
    QVERIFY(clock.elapsed() >= Requests::kTransferTimeoutMs * 19 / 20);
}

void tst_EwsHost::forwarding_data()
{
    QTest::addColumn<QString>("impersonation");
    QTest::addColumn<QString>("expected");
    // A null text and an empty one mean different things here: null leaves the choice to the
    // manager, while empty asks for no impersonation at all. Passing one for the other changes
    // whom the server takes the caller for.
    QTest::newRow("null: the manager's") << QString() << QString(kMailbox);
    QTest::newRow("empty: none") << QString("") << QString();
    QTest::newRow("an organizer's") << kOrganizer << kOrganizer;
}

// Every scheduler operation posts its operation; the ones with an impersonation text follow it,
// the others act as the manager; the zone goes where the request carries one.
void tst_EwsHost::forwarding()
{
    QFETCH(QString, impersonation);
    QFETCH(QString, expected);
    writeAccounts(QJsonArray{QJsonObject{{"login", "ann"}, {"domain", "corp.example"}, {"password", kAnnPassword},
                                         {"impersonate", true}}},
                  kOrganizer);
    // The record's login is the impersonated mailbox; ann's credentials travel.
    HostSetup host(m_server->url(), QJsonObject{{"login", "jdoe"}});
    // The account file is read while the manager is built, so it can be emptied at once and later
    // cases do not inherit the choice.
    writeAccounts({}, QString());
    E::EwsHostObject& m = *host.manager;
    // The record's login and domain, joined into an address, give the mailbox the manager acts as.
    QCOMPARE(m.impersonation(), kMailbox);
    const QDateTime t(QDate(2026, 5, 4), QTime(10, 0), Qt::UTC);
    const QJsonArray one = keys({"I1"});
    // In a row, "follows" says whether the operation obeys the impersonation text it is given, and
    // "zone" whether its request carries a time zone definition.
    struct Row
    {
        QString operation;
        bool follows;
        bool zone;
        std::function<void(int*)> call;
    };
    // The lambdas take the locals by reference and run within this case. Three rows share the
    // operation CreateItem: the booking, which ignores the text, and the acceptance and the
    // cancellation, which follow it.
    const QList<Row> rows{
        {"FindPeople", false, false, [&](int* e) { m.foundPeopleObject("Ann", e); }},
        {"GetUserPhoto", false, false, [&](int* e) { m.getUserPhoto(kOrganizer, e); }},
        {"GetFolder", true, false, [&](int* e) { m.foldersFindObject({kRoom}, impersonation, e); }},
        {"FindItem", true, false, [&](int* e) { m.eventsFindObject(one, QSet<QString>{"0A0B"}, impersonation, e); }},
        {"FindItem", false, true, [&](int* e) { m.eventsFindObject(one, t, t.addDays(1), {}, e); }},
        {"GetItem", false, false, [&](int* e) { m.eventsGetMembers(one, e); }},
        {"CreateItem", false, true, [&](int* e) {
             m.eventAppendObject({"Aurora", kRoom}, true, t, t.addSecs(60), "s", "b", {}, {}, false, e);
         }},
        {"UpdateItem", true, true, [&](int* e) { m.eventsUpdateBound(one, {{t, t.addSecs(60)}}, impersonation, e); }},
        {"CreateItem", true, true, [&](int* e) { m.eventsAcceptObject(one, true, impersonation, e); }},
        {"CreateItem", true, true, [&](int* e) { m.eventsCancelObject(one, false, impersonation, e); }},
        {"DeleteItem", true, true, [&](int* e) { m.eventsDeleteObject(one, true, impersonation, e); }},
    };
    for (const Row& row : rows) {
        // The operations that ignore the text were seen acting as the manager in the first row.
        if (!impersonation.isNull() && !row.follows)
            continue;
        m_server->clear();
        int error = -1;
        row.call(&error);
        QCOMPARE(error, 0);
        // Each scheduler call makes one post of the expected kind, with no extra lookups around
        // it.
        QCOMPARE(m_server->operations(), QStringList{row.operation});
        const EwsStandIn::Post& post = m_server->posts().first();
        QCOMPARE(post.impersonated, row.follows ? expected : QString(kMailbox));
        // The credentials are those of the chosen account in every row, whoever is impersonated:
        // the two are independent of each other.
        QCOMPARE(post.authorization.toLatin1(), "Basic " + QByteArray("ann:" + kAnnPassword.toUtf8()).toBase64());
        // The zone index 145 in the record comes out as this zone. Rows that do not expect it must
        // lack the definition, so the check works both ways.
        QCOMPARE(post.body.contains("<t:TimeZoneDefinition Id=\"Russian Standard Time\""), row.zone);
        // Of the CreateItem rows the booking alone does not follow the text, so this condition
        // picks it out; it is the one that writes an item with a culture.
        if (row.operation == QLatin1String("CreateItem") && !row.follows)
            QVERIFY(post.body.contains("<t:Culture>ru-RU</t:Culture>"));
    }
    m_server->clear();
    int error = -1;
    // The dump stands outside the table because it makes two posts. The made-up key matches no
    // meeting, so the items are empty although both reads are sent.
    QCOMPARE(itemsOf(m.eventsDumpObject(one, true, &error)).size(), 0);
    QCOMPARE(m_server->operations(), (QStringList{"GetItem", "GetItem"}));
}

void tst_EwsHost::resolveAndGroup()
{
    HostSetup host(m_server->url());
    E::EwsHostObject& m = *host.manager;
    BelvoTest::MessageCapture capture;
    // The alias is a display name here; the checks below show that it leads to the mailbox's
    // address and directory id.
    const QJsonArray found = m.resolve("Aurora");
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().toObject().value("Mailbox").toObject().value("EmailAddress").toString(), kRoom);
    QVERIFY(found.first().toObject().value("Contact").toObject().value("DirectoryId").toString().startsWith("<GUID="));
    QVERIFY(capture.texts(QtInfoMsg).contains(" begin [getAliasEntries]( Aurora )"));
    QVERIFY(capture.texts(QtInfoMsg).contains(" end [getAliasEntries] success"));

    // A failed resolution keeps nothing, so the next poll asks again.
    m_server->failNext(EwsStandIn::Failure::Fault, "ResolveNames");
    capture.clear();
    QCOMPARE(m.resolve("Aurora"), QJsonArray());
    // The line gives the name of the code and the request that failed, so a log can be read
    // without looking up numbers.
    QVERIFY(capture.texts(QtInfoMsg).contains(" end [getAliasEntries] InternalServerError recipientsObject failed"));

    // No group: nothing sent, nothing logged.
    m_server->clear();
    capture.clear();
    // The record has no distribution group, so there is nothing to expand and the call has to
    // return quietly.
    m.getDgroupMembers();
    QVERIFY(m_server->requests().isEmpty());
    QVERIFY(capture.texts().isEmpty());

    HostSetup grouped(m_server->url(), QJsonObject{{"distributionGroup", "rooms"}});
    grouped.manager->getDgroupMembers();
    QCOMPARE(m_server->operations(), QStringList{"ExpandDL"});
    // The record says just "rooms"; the manager adds the domain before it asks the server.
    QVERIFY(m_server->posts().first().body.contains("<t:EmailAddress>rooms@corp.example</t:EmailAddress>"));
    QCOMPARE(grouped.manager->dgroupMembersCount(), 2);
}

void tst_EwsHost::accountRefresh_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("ahead");
    QTest::addColumn<int>("alerts");
    // An alert needs a date that lies no further ahead than the lead: 5 days with a lead of 7
    // warns, 10 days does not. An "ahead" of -1 stands for a mailbox without a date.
    QTest::newRow("5 days ahead, lead 7") << 7 << 5 << 1;
    QTest::newRow("10 days ahead, lead 7") << 7 << 10 << 0;
    QTest::newRow("no date") << 7 << -1 << 0;
    // A lead of 0 turns the warning off, even though the date is as near as in the first row.
    QTest::newRow("lead 0") << 0 << 5 << 0;
}

void tst_EwsHost::accountRefresh()
{
    QFETCH(int, days);
    QFETCH(int, ahead);
    QFETCH(int, alerts);
    m_server->setExpiry(kMailbox, ahead < 0 ? QString()
                                            : QDateTime::currentDateTimeUtc().addDays(ahead).toString(Qt::ISODateWithMs));
    HostSetup host(m_server->url(), QJsonObject{{"daysToPasswordExpirationWarning", days}});
    E::EwsHostObject& m = *host.manager;
    // A leftover name, so that the check below sees it replaced and not merely filled in.
    m.accountMailbox.name = QStringLiteral("stale");
    m.startFilling();
    // The timer is armed at the end of a refresh, so its being active is the sign that the account
    // data can be looked at.
    QTRY_VERIFY(m.accountTimer().isActive());
    QCOMPARE(m.accountMailbox.name, QStringLiteral("John Doe"));
    // The picture is kept as base64 text; the test picture starts with a byte that is not valid
    // UTF-8 text, so a plain conversion would spoil it.
    QCOMPARE(m.accountMailbox.image, QString::fromLatin1(QByteArray("\x89PNG-face", 9).toBase64()));
    QCOMPARE(m.accountMailbox.imageType, QStringLiteral("image/png"));
    QStringList expected{"FindPeople", "GetUserPhoto"};
    // With a lead of 0 the date would not be used, so it is not even asked for.
    if (days != 0)
        expected << "GetPasswordExpirationDate";
    // The whole list is compared, which also shows the order: first the person, then the picture,
    // last the expiry.
    QCOMPARE(m_server->operations(), expected);
    QCOMPARE(host.controller.expiries.size(), alerts);
    m.stopFilling();
}

void tst_EwsHost::accountTimer()
{
    // Sixty poll intervals, within ten minutes and an hour.
    for (const auto& pair : QList<QPair<int, int>>{{30000, 1800000}, {5000, 600000}, {120000, 3600000}}) {
        HostSetup host(m_server->url(), QJsonObject{{"pollRate", pair.first}, {"daysToPasswordExpirationWarning", 0}});
        host.manager->startFilling();
        QTRY_VERIFY(host.manager->accountTimer().isActive());
        // 30000 * 60 = 1800000 lies between the limits. 5000 * 60 = 300000 is below ten minutes
        // and is raised to 600000; 120000 * 60 = 7200000 is above an hour and is cut to 3600000.
        QCOMPARE(host.manager->accountTimer().interval(), pair.second);
        host.manager->stopFilling();
        QVERIFY(!host.manager->accountTimer().isActive());
    }

    HostSetup host(m_server->url(), QJsonObject{{"daysToPasswordExpirationWarning", 0}});
    E::EwsHostObject& m = *host.manager;
    // A stop while stopped and a second start do nothing.
    m_server->clear();
    m.stopFilling();
    m.startFilling();
    m.startFilling();
    QTRY_VERIFY(m.accountTimer().isActive());
    // One refresh in spite of two starts, and the early stop has not kept it from running.
    QCOMPARE(m_server->operations(), (QStringList{"FindPeople", "GetUserPhoto"}));

    // Several personas leave the data as they were; an error clears name and picture.
    m.accountMailbox.name = QStringLiteral("kept");
    // The new person's name is the account's own mailbox address, so a search for that address now
    // finds two people and the right one cannot be told.
    m_server->addPerson(QStringLiteral("jdoe2@corp.example"), kMailbox);
    // Object and test share a thread, so the slot runs inside this call and its result can be
    // checked on the next line.
    QMetaObject::invokeMethod(&m, "fillAccountData", Q_ARG(bool, false));
    QCOMPARE(m.accountMailbox.name, QStringLiteral("kept"));
    BelvoTest::MessageCapture capture;
    m_server->failNext(EwsStandIn::Failure::Fault, "FindPeople");
    QMetaObject::invokeMethod(&m, "fillAccountData", Q_ARG(bool, false));
    // An error is treated differently from an unclear answer: the old name goes, so the account
    // does not appear to be known when it could not be read.
    QCOMPARE(m.accountMailbox.name, QString());
    QCOMPARE(m.accountMailbox.image, QString());
    QVERIFY(capture.texts(QtInfoMsg).contains(" error [fillAccountData] InternalServerError foundPeopleObject failed"));

    // One persona without a picture: the name, and the old picture gone.
    HostSetup ann(m_server->url(), QJsonObject{{"login", "ann"}, {"password", kAnnPassword},
                                               {"daysToPasswordExpirationWarning", 0}});
    ann.manager->startFilling();
    QTRY_VERIFY(ann.manager->accountTimer().isActive());
    // Set by hand after the first refresh, which had no picture to store, so that the second one
    // has something to clear.
    ann.manager->accountMailbox.image = QStringLiteral("b2xk");
    ann.manager->accountMailbox.imageType = QStringLiteral("image/png");
    QMetaObject::invokeMethod(ann.manager.get(), "fillAccountData", Q_ARG(bool, false));
    QCOMPARE(ann.manager->accountMailbox.name, QStringLiteral("Ann Organizer"));
    QCOMPARE(ann.manager->accountMailbox.image, QString());
    QCOMPARE(ann.manager->accountMailbox.imageType, QString());
    ann.manager->stopFilling();

    // A refresh queued before the stop re-arms nothing.
    m_server->clear();
    m.stopFilling();
    // The call waits in the event queue and is delivered during the pause below, when the manager
    // is no longer filling.
    QMetaObject::invokeMethod(&m, "fillAccountData", Qt::QueuedConnection, Q_ARG(bool, false));
    QTest::qWait(100);
    QVERIFY(!m.accountTimer().isActive());
    // The late refresh also asks the server nothing, so it gives up before its first request and
    // not merely before the timer.
    QVERIFY(m_server->posts().isEmpty());
}

// A chosen account that impersonates: its own credentials answer the challenge, once per request,
// and the project's mailbox is acted as on every request that carries one.
void tst_EwsHost::chosenAccount()
{
    writeAccounts(QJsonArray{QJsonObject{{"login", "ann"}, {"domain", "corp.example"}, {"password", kAnnPassword},
                                         {"impersonate", true}}},
                  kOrganizer);
    HostSetup host(m_server->url(), QJsonObject{{"login", "jdoe"}});
    writeAccounts({}, QString());
    int error = -1;
    host.manager->foldersFindObject({kRoom}, QString(), &error);
    QCOMPARE(error, 0);
    // Looks at the raw text of both requests, the challenged and the answered one, because user
    // info in the request line would not show in the parsed headers.
    for (const auto& request : m_server->requests()) {
        // The first line holds the method and the path; a login there would mean that the address
        // went out with its user info.
        QVERIFY(!request.raw.split('\n').first().contains("ann"));
        QVERIFY(!request.raw.contains(kAnnPassword.toUtf8()));
    }
    // One challenge and one answer to it: the credentials are accepted at the first try.
    QCOMPARE(m_server->requests().size(), 2);
    // A doubled header would not show in a parsed map of headers, so the raw text is counted.
    QCOMPARE(m_server->requests().last().raw.count("Authorization:"), 1);

    // The record's own login with its domain part answers as given.
    HostSetup own(m_server->url());
    m_server->clear();
    error = -1;
    own.manager->foldersFindObject({kRoom}, QString(), &error);
    QCOMPARE(error, 0);
    // The domain and the backslash stay in the login as they were written in the record.
    QCOMPARE(m_server->posts().first().authorization.toLatin1(),
             "Basic " + QByteArray(kLogin.toUtf8() + ':' + kPassword.toUtf8()).toBase64());
    // Without a chosen account the manager works with the record's own, so there is nobody else to
    // act as.
    QVERIFY(m_server->posts().first().impersonated.isEmpty());
}

// The road: ":/Project1" retained on mosquitto and loaded by the UI session from there, its demo
// account pointed at this server by the setting. The loader's mail manager of a broker project is
// the web-services one; its first poll resolves the aliases and reads every calendar, and Aurora
// shows what the server holds for it.
void tst_EwsHost::roadFirstPoll()
{
    {
        // The braces end the life of this object, and with that the values are written to the file
        // before the options are made and read it.
        QSettings settings(System::CoreOptions::settingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Demo/EwsUrl"), m_server->url().toString());
        settings.setValue(QStringLiteral("Demo/EwsPassword"), kDemoPassword);
    }
    m_options = UiSessionTest::registerDemoClasses();
    // Shows that the setting was picked up; otherwise the project would poll some other address
    // and fail much later.
    QCOMPARE(m_options->demoEwsUrl(), m_server->url().toString());
    m_aliases = demoAliases();
    // A guard on the archive: three records take an alias, and the counts of the next case rest on
    // it.
    QCOMPARE(m_aliases.size(), 3);
    m_server->addAccount(kDemoLogin, kDemoPassword, kDemoMailbox);
    m_server->addMailbox(kDemoMailbox, QStringLiteral("Demo"));
    for (const QString& alias : m_aliases)
        m_server->addMailbox(addressOfAlias(alias), alias);
    EwsStandIn::Meeting meeting;
    meeting.subject = QStringLiteral("Stand-up");
    // An hour ahead and half an hour long, so it is still to come, and inside the twelve-hour
    // window, during all three road cases.
    meeting.start = QDateTime::currentDateTimeUtc().addSecs(3600);
    meeting.end = meeting.start.addSecs(1800);
    // The location is Aurora's alias, as it would be had the room itself been booked.
    meeting.location = m_aliases.value(kAurora);
    meeting.organizer = kOrganizer;
    meeting.organizerName = QStringLiteral("Ann Organizer");
    m_server->addMeeting(addressOfAlias(m_aliases.value(kAurora)), meeting);

    m_broker = std::make_unique<BelvoTest::Broker>();
    BelvoTest::BrokerOptions brokerOptions;
    brokerOptions.users = {{kSiteUser, kSitePass}, {kToolUser, kToolPass}};
    QVERIFY2(m_broker->start(brokerOptions), qPrintable(m_broker->errorString()));
    QFile demo(QStringLiteral(":/Project1"));
    QVERIFY(demo.open(QIODevice::ReadOnly));
    // The "-r" flag makes the broker keep the message, so the session still receives the project
    // although it subscribes later.
    QVERIFY(m_broker->publish({"-u", kToolUser, "-P", kToolPass, "-r", "-t",
                               QStringLiteral("Project/%1/Cvp").arg(kDemoProject)},
                              demo.readAll()));

    // Starts before the session does, so the check at the end for warnings covers the loading as
    // well as the first poll.
    BelvoTest::MessageCapture load;
    // The session signs in as another user than the one that published the project.
    startOn(QJsonObject{{"type", "broker"}, {"host", m_broker->host()}, {"port", m_broker->port()},
                        {"user", kSiteUser}, {"pass", kSitePass}});
    // The limit grows with the load of the machine, as the whole project has to be fetched and
    // built in this time.
    QVERIFY(waitForProject(kDemoProject, int(BelvoTest::LoadLag::slackMs(60000))));
    QCOMPARE(m_options->projectSrc(), Vesk::Orvel::ProjectSrc::MQTT);
    // A QPointer turns null if the session replaces its entities, so a vanished manager fails a
    // check and is not followed.
    QPointer<E::EwsHostObject> manager = demoManager();
    QVERIFY(manager);
    for (auto it = m_aliases.cbegin(); it != m_aliases.cend(); ++it) {
        E::CoworkingResObject* r = room(it.key());
        QVERIFY(r);
        auto* mailbox = qobject_cast<E::EwsResourceObject*>(r->providers().first().data());
        QCOMPARE(mailbox->alias(), it.value());
        // All rooms and desks share one manager, which is why a single poll serves them all.
        QCOMPARE(mailbox->zirParent().data(), static_cast<E::IEntity*>(manager.data()));
        // The tick counts what the room has been given by the poller, so 1 means that the first
        // poll has reached it.
        QTRY_VERIFY(r->tick() >= 1);
        QVERIFY2(r->valid(), qPrintable(it.value()));
    }
    // The poller arms its timer when a poll has ended, so from here the list of posts is complete
    // for that poll.
    QTRY_VERIFY(manager->dumper().timer().isActive());

    // The first poll: each alias resolved once, then every calendar read.
    QStringList resolved;
    QStringList poll;
    // Sorts the posts by kind. Those of the account refresh may lie between the others; they are
    // checked for their credentials and otherwise left out.
    for (const EwsStandIn::Post& post : m_server->posts()) {
        QCOMPARE(post.authorization.toLatin1(), "Basic " + QByteArray("demo:" + kDemoPassword.toUtf8()).toBase64());
        if (post.operation == QLatin1String("ResolveNames"))
            resolved << dom(post.body)
                            .elementsByTagNameNS("http://schemas.microsoft.com/exchange/services/2006/messages",
                                                 "UnresolvedEntry")
                            .at(0)
                            .toElement()
                            .text();
        else if (QStringList{"GetFolder", "FindItem", "GetItem"}.contains(post.operation))
            poll << post.operation;
    }
    // The order in which the names were resolved is not part of the check, so both lists are
    // sorted before they are compared.
    resolved.sort();
    QStringList aliases = m_aliases.values();
    aliases.sort();
    QCOMPARE(resolved, aliases);
    // Here the order does count: own calendar first, then the mailboxes by name, with item reads
    // where the server holds something. With one meeting in Aurora that is ten operations: four
    // calendars of two and the two reads.
    QCOMPARE(poll, pollOperations(roadCalendars()));

    // Aurora's read: the poll's window, twelve hours from the minute, in the project's zone.
    const QString auroraFolder = QStringLiteral("Id=\"F-%1\"").arg(addressOfAlias(m_aliases.value(kAurora)));
    // The folder id in the request contains the mailbox's address, which tells Aurora's search
    // apart from those of the other calendars.
    QByteArray find;
    for (const EwsStandIn::Post& post : m_server->posts())
        if (post.operation == QLatin1String("FindItem") && post.body.contains(auroraFolder.toUtf8()))
            find = post.body;
    QVERIFY(!find.isEmpty());
    QVERIFY(find.contains("<t:TimeZoneDefinition Id=\"Russian Standard Time\""));
    QList<QDateTime> bounds;
    const QRegularExpression constant(QStringLiteral("<t:Constant Value=\"([^\"]+)\""));
    for (auto m = constant.globalMatch(QString::fromUtf8(find)); m.hasNext();)
        bounds << QDateTime::fromString(m.next().captured(1), Qt::ISODate);
    // The request may name the two bounds in either order, so they are sorted before the window is
    // measured.
    std::sort(bounds.begin(), bounds.end());
    QCOMPARE(bounds.size(), 2);
    QCOMPARE(bounds.first().secsTo(bounds.last()), 43200);
    // Ten minutes of slack in either direction, because the poll rounds to the minute and the
    // checks above may have taken a while.
    QVERIFY(qAbs(bounds.first().secsTo(QDateTime::currentDateTimeUtc())) < 600);

    E::CoworkingResObject* aurora = room(kAurora);
    QCOMPARE(aurora->events().size(), 1);
    E::CoworkingEvent* event = aurora->events().first();
    QCOMPARE(event->subject(), QStringLiteral("Stand-up"));
    QCOMPARE(event->organizer()->name(), QStringLiteral("Ann Organizer"));
    QCOMPARE(event->organizer()->email(), kOrganizer);
    QCOMPARE(event->resourceLFBStatus(), QStringLiteral("Busy"));
    // A demo project from a broker loads and polls its real server without a warning.
    QCOMPARE(load.texts(QtWarningMsg), QStringList());
    QCOMPARE(load.texts(QtCriticalMsg), QStringList());
}

// A booking on Aurora while the server holds a poll back: the booking runs in the poll's wait and
// ends, creating the meeting in Aurora's calendar under its name; the poll goes on, and the poll
// asked for meanwhile runs once after it, never inside it. The room shows the booking once read
// back, and its release sends the cancellation.
void tst_EwsHost::roadBookingWhilePollHeld()
{
    E::CoworkingResObject* aurora = room(kAurora);
    QPointer<E::EwsHostObject> manager = demoManager();
    QVERIFY(aurora && manager);
    const QString address = addressOfAlias(m_aliases.value(kAurora));
    m_server->clear();
    BelvoTest::MessageCapture capture;
    // Two hours ahead: the stand-up starts an hour after the earlier case and ends half an hour
    // later, so the two do not overlap, and the booking is still inside the window.
    const QDateTime start = aurora->currentLocalDateTime().addSecs(7200);
    bool held = false;
    // Keeps back the answer to the first search, so the poll stands waiting until the test lets it
    // go.
    m_server->failNext(EwsStandIn::Failure::Hold, "FindItem");
    m_server->watchPosts([&](const EwsStandIn::Post& post) {
        // The flag is set before anything else, so the booking is made at the first search alone;
        // later polls search too and must not book again.
        if (post.operation == QLatin1String("FindItem") && !held) {
            held = true;
            // Emits the room's signal, the way a booking made on the screen would arrive.
            Q_EMIT aurora->addMeeting(QStringLiteral("Road booking"), start, start.addSecs(1800), true, {}, {});
            // Asks for a further poll while the first is still waiting. Queued, it is delivered
            // inside that wait, where it must not start but be remembered.
            QMetaObject::invokeMethod(&manager->dumper(), "fillData", Qt::QueuedConnection);
        } else if (post.operation == QLatin1String("CreateItem")) {
            // The poll's answer is let go only when the booking has reached the server. If the
            // booking waited for the poll to end, neither would move and the case would time out.
            QCOMPARE(m_server->releaseHeld(), 1);
        }
    });
    // Queued so that the poll runs from the event loop of the waiting check below.
    QMetaObject::invokeMethod(&manager->dumper(), "fillData", Qt::QueuedConnection);
    QTRY_VERIFY(held);
    // The room reads the created meeting back after a delay of its own, so that time is added to
    // the slack for a loaded machine.
    QTRY_VERIFY_WITH_TIMEOUT(eventOf(aurora, QStringLiteral("Road booking")) && !aurora->busy(),
                             E::CoworkingResObject::kReReadMs + BelvoTest::LoadLag::slackMs(10000));
    QTRY_VERIFY(manager->dumper().timer().isActive());
    // The callback refers to locals of this case and has to be gone before they are.
    m_server->watchPosts(nullptr);
    QCOMPARE(m_server->heldCount(), 0);
    QVERIFY(aurora->valid());

    // Polls one after the other, the booking inside the first one's wait; the poller's own timer
    // may add a poll after these.
    QStringList order;
    // Keeps just the begin and end lines of polls and bookings, written in the order in which they
    // happened.
    for (const QString& text : capture.texts(QtInfoMsg))
        if (text == QLatin1String(" begin [fillData]") || text == QLatin1String(" end [fillData]")
            || text == QLatin1String(" begin [addMeeting]") || text == QLatin1String(" end [addMeeting] success"))
            order << text.trimmed();
    // Two polls with the booking wholly inside the first. Had the second poll started inside the
    // first, two begin lines would stand without an end between them.
    QCOMPARE(order.mid(0, 6), (QStringList{"begin [fillData]", "begin [addMeeting]", "end [addMeeting] success",
                                           "end [fillData]", "begin [fillData]", "end [fillData]"}));
    for (int i = 6; i < order.size(); ++i)
        QCOMPARE(order.at(i), QString(i % 2 == 0 ? "begin [fillData]" : "end [fillData]"));
    const QList<EwsStandIn::Post> posts = m_server->posts();
    QStringList ops;
    for (const EwsStandIn::Post& post : posts)
        ops << post.operation;
    // The poll's first two posts are those for the own calendar; the booking comes directly after,
    // while the answer to the search is held.
    QCOMPARE(ops.mid(0, 3), (QStringList{"GetFolder", "FindItem", "CreateItem"}));
    // Two of the lines belong to the booking and two make one poll, and each poll searches the own
    // calendar and three mailboxes. With six lines that is (6 - 2) / 2 * 4 = 8 searches.
    QCOMPARE(ops.count("FindItem"), (order.size() - 2) / 2 * (1 + m_aliases.size()));

    // The booking: in Aurora's calendar, at its name.
    QDomDocument created = dom(posts.at(2).body);
    const QString types = QStringLiteral("http://schemas.microsoft.com/exchange/services/2006/types");
    const QString messages = QStringLiteral("http://schemas.microsoft.com/exchange/services/2006/messages");
    QCOMPARE(created.elementsByTagNameNS(types, "Location").at(0).toElement().text(), m_aliases.value(kAurora));
    // The item is saved in the calendar of the room's mailbox and not in that of the account which
    // sends the request.
    QCOMPARE(created.elementsByTagNameNS(messages, "SavedItemFolderId").at(0).toElement()
                 .elementsByTagNameNS(types, "EmailAddress").at(0).toElement().text(),
             address);
    QCOMPARE(m_server->calendar(address).size(), 2);
    const QString id = m_server->calendar(address).last().id;
    // The read back: the created item alone, in two reads (the polls read it beside the meeting
    // that was there).
    const QString seeded = m_server->calendar(address).first().id;
    int readBack = 0;
    // The comparison adds 1 for each item read that names the new meeting without the earlier one;
    // a poll names both in one request and so is not counted.
    for (const EwsStandIn::Post& post : posts)
        readBack += post.operation == QLatin1String("GetItem") && post.body.contains(id.toUtf8())
            && !post.body.contains(seeded.toUtf8());
    QCOMPARE(readBack, 2);
    E::CoworkingEvent* booked = eventOf(aurora, QStringLiteral("Road booking"));
    QVERIFY(booked);

    m_server->clear();
    Q_EMIT aurora->releaseMeeting(booked->uid(), false);
    // Waits until the event is gone from the room's list; the pointer to it is not used after
    // that.
    QTRY_VERIFY(!eventOf(aurora, QStringLiteral("Road booking")));
    QVERIFY(!aurora->busy());
    // Releasing takes one post and no poll: the room drops the event by itself once the server has
    // agreed.
    QCOMPARE(m_server->operations(), QStringList{"CreateItem"});
    const QByteArray cancel = m_server->posts().first().body;
    QVERIFY(cancel.contains("<t:CancelCalendarItem>"));
    QCOMPARE(dom(cancel).elementsByTagNameNS(types, "ReferenceItemId").at(0).toElement().attribute("Id"), id);
    // On the server the meeting stays in the calendar, marked as cancelled, so it is still the
    // last one.
    QVERIFY(m_server->calendar(address).last().cancelled);
}

// Choosing an account resets the rooms and polls again with its credentials, acting as the
// project's mailbox on every request.
void tst_EwsHost::roadChosenAccount()
{
    E::CoworkingResObject* aurora = room(kAurora);
    QPointer<E::EwsHostObject> manager = demoManager();
    QVERIFY(aurora && manager);
    // Something has to be on show, or the emptying expected below could not be seen.
    QVERIFY(!aurora->events().isEmpty());
    const int ticks = aurora->tick();
    m_server->clear();
    // Stores the account with the right to impersonate; nothing happens until it is made the
    // current one further down.
    m_options->addEWSAccount(QStringLiteral("ann"), kAnnPassword, true, QString(), QStringLiteral("corp.example"));
    // What the room shows each time its list or validity changes: emptied and invalid first, then
    // the poll's.
    QStringList shown;
    // The context of both connections. It is declared after the list it guards and destroyed
    // before it, so no late signal writes to a list that is gone.
    QObject watching;
    const auto note = [&] { shown << QStringLiteral("%1 %2").arg(aurora->events().size()).arg(aurora->valid()); };
    connect(aurora, &E::CoworkingResObject::eventsChanged, &watching, note);
    connect(aurora, &E::CoworkingResObject::validChanged, &watching, note);
    // An account is chosen by its login and domain joined with an at sign, the two parts given
    // separately above.
    m_options->setEwsCurrentAccount(QStringLiteral("ann@corp.example"));
    QTRY_VERIFY(aurora->tick() > ticks && aurora->valid());
    // The list is emptied while the room still counts as valid, and the validity falls right
    // after; each entry is the number of events and then the validity.
    QCOMPARE(shown.mid(0, 2), (QStringList{"0 1", "0 0"}));
    // The meeting seen with the demo account is back, so the new account reads the same calendar.
    QVERIFY(eventOf(aurora, QStringLiteral("Stand-up")));
    QTRY_VERIFY(manager->dumper().timer().isActive());
    const QByteArray annBasic = "Basic " + QByteArray("ann:" + kAnnPassword.toUtf8()).toBase64();
    QVERIFY(!m_server->posts().isEmpty());
    // The password expiry asked of the account is its own, so it is asked without impersonation.
    for (const EwsStandIn::Post& post : m_server->posts()) {
        // From the moment of the change no request may still carry the old credentials, a rule
        // that covers the account refresh too.
        QCOMPARE(post.authorization.toLatin1(), annBasic);
        QCOMPARE(post.impersonated,
                 post.operation == QLatin1String("GetPasswordExpirationDate") ? QString() : kDemoMailbox);
    }
}

BELVO_TEST_MAIN(tst_EwsHost)
#include "tst_ewshost.moc"
