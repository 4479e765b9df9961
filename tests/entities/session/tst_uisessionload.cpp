// Loading a project through the UI session: the source descriptions, the load controller's
// calls for every outcome, the cloud stages, the project-user pad and the sender of commands,
// over the real protocol session, the in-process gateway for files and a scripted application
// server.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "SessionDoubles.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/cloud/AuthData.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/project/Project.h"
#include "entities/base/TestDevice.h"
#include "packets/items/SynItem.h"
#include "sync/gateway/PnxClient.h"
#include "sync/gateway/QPnxService.h"
#include "support/HttpStandIn.h"
#include "support/MessageCapture.h"
#include "support/NavoScript.h"
#include "support/NavoStandIn.h"
#include "support/TestCa.h"
#include "support/TestMain.h"
#include "support/TrustedCa.h"

using namespace Vesk::Orvel;
using Logic::LNavoUISession;
using Logic::ProjectStatus;
using UiSessionTest::RecordingLoadController;

namespace {

using namespace BelvoTest::NavoScript;

// A project of two locations; users and engineries as the archive writes them.
QByteArray tinyArchive(const QJsonArray& users = {}, const QJsonArray& engineries = {})
{
    // Both locations carry an empty model list, so the archive parses with nothing to draw. A test
    // that needs users or engineries passes them in, and the rest use the defaults.
    const QJsonArray locations{QJsonObject{{"id", 1}, {"name", "Site"}, {"models", QJsonArray()}},
                               QJsonObject{{"id", 2}, {"name", "Hall"}, {"models", QJsonArray()}}};
    // Id 77 and the title "Tiny site" come back in the expectations: 77 from getProjectId() and
    // waitForProject(), the title in the names written through global after a successful load.
    return UiSessionTest::projectArchive(QJsonObject{{"id", 77}, {"name", "tiny"}, {"title", "Tiny site"}}, locations,
                                         users, {{"engineries", engineries}});
}

// A fan of the project, as the live registry builds it from the archive: it switches on under a
// key of the test's choosing and keeps what arrives at its address.
class ServerFan : public EntityTest::ListeningEnginery
{
public:
    // The class the fan switches under. serverCommandRoundTrip puts the same constant into the
    // scripted address and looks for it in the command sent, so the three have to agree.
    static constexpr Rozodu::ClassId::Enum cls = Rozodu::ClassId::Lighting_On;

    ServerFan(const Zir::Enginery* record, Logic::Entities::ProviderList& providers, Synchronizer::INavoManager* manager)
        : ListeningEnginery(record, providers, manager, cls)
    {
    }
};

// The one password of the server runs; it goes over the wire only as its digest.
const QString kServerPass = QStringLiteral("s3cret-pw");

QJsonObject serverSource(const QString& ip, quint16 port)
{
    // projectInfo() is compared with this very object after a successful load, so a key added here
    // must also survive the trip through the session.
    return QJsonObject{{"type", "server"}, {"ip", ip}, {"port", int(port)}, {"pass", kServerPass}};
}

// The client's handshake request with its password digest: attr 0x02, and 0x03 with the hash
// of the archive it holds.
QString initRequest(const QString& hash = QString(), const QString& pass = kServerPass)
{
    // The attribute and the body change together: without a hash the line expects attr 2 and the
    // version alone, with "44332211" it expects attr 3 and "01000000 44332211". The space travels
    // with the hash so that its absence leaves no gap. The closing newline lets callers append the
    // server's answer directly.
    return QStringLiteral("expect %1 01000000%2\ndigest %3\n")
        .arg(anySeq(1, hash.isEmpty() ? 2 : 3), hash.isEmpty() ? QString() : QLatin1Char(' ') + hash, pass);
}

// Reads four bytes with the lowest first, so 2C 01 00 00 gives 300. The caller has to make sure
// that at + 4 bytes exist, since QByteArray::at() does not extend the array.
quint32 le32At(const QByteArray& bytes, int at)
{
    quint32 value = 0;
    // The cast to quint8 comes before the widening: a char of 0x80 or above may be negative, and
    // its sign bits would otherwise fill the upper bytes of the sum.
    for (int i = 0; i < 4; ++i)
        value |= quint32(quint8(bytes.at(at + i))) << (8 * i);
    return value;
}

// What a server run logged holds neither its password nor a digest of it that the client sent.
bool secretsKept(const BelvoTest::MessageCapture& cap, const BelvoTest::NavoStandIn& standIn)
{
    if (cap.contains(kServerPass))
        return false;
    // Every connection is examined, because a reconnection sends a digest again, and after a
    // password change a different one.
    for (int connection = 0; connection < standIn.connectionCount(); ++connection) {
        // INIT_REQ: header, version, the hash with attr 0x01, the digest blob with attr 0x02.
        const QByteArray bytes = standIn.received(connection);
        // The packet type lies at offset 8 and the attributes at offset 12. Connections that are
        // too short, start with another type or carry no digest have nothing to compare and are
        // passed over.
        if (bytes.size() < 20 || le32At(bytes, 8) != 1 || !(le32At(bytes, 12) & 0x02))
            continue;
        // Twenty bytes of header and version, four more for the hash if attr 0x01 is set, then the
        // four bytes in front of the digest: it starts at 24 on a first connection and at 28 on
        // one that claims an archive.
        const QByteArray digest = bytes.mid(20 + ((le32At(bytes, 12) & 0x01) ? 4 : 0) + 4, 16);
        // A log could show the bytes as lower or upper case hex or as Base64, so the three
        // spellings are tried in turn.
        for (const QByteArray& text : {digest.toHex(), digest.toHex().toUpper(), digest.toBase64()}) {
            // mid() returns fewer bytes when the stream ends early. A shortened or empty digest
            // could turn up in a message by chance, so only a full one of 16 bytes counts.
            if (digest.size() == 16 && cap.contains(QString::fromLatin1(text)))
                return false;
        }
    }
    return true;
}

// The first packet the client wrote after its handshake request and digest (20 bytes each),
// when that is an item packet (ROZODU_SYN).
QJsonObject firstItemPacket(const QByteArray& received)
{
    // Request and digest take 40 bytes only when the request carries no archive hash. With the
    // hash it is four bytes longer, so this helper fits a first connection and not a reconnection.
    const int at = 40;
    // Type 300 sits 8 bytes into the packet and the length of the JSON 16 bytes in, which is why
    // 20 further bytes must be there before either is read.
    if (received.size() < at + 20 || le32At(received, at + 8) != 300)
        return QJsonObject();
    // The JSON starts right after its length. If it is cut short the document does not parse and
    // the result is an empty object, so a caller's comparison fails instead of reading past the
    // end.
    return QJsonDocument::fromJson(received.mid(at + 20, int(le32At(received, at + 16)))).object();
}

QJsonObject user(int id, const QString& login, const QString& encoding, const QString& password)
{
    // The password field holds the text itself under "None" and the hex digest under the hash
    // encodings, as the rows of projectUsers use it.
    return QJsonObject{{"id", id}, {"login", login}, {"passwordEncoding", encoding}, {"password", password}};
}

// Turns the first argument of each recorded signal into its enum key, so a failing comparison
// shows "Pending" or "Loaded" in place of numbers. The list keeps the order of emission, with
// repeats.
QStringList statuses(const QSignalSpy& spy)
{
    QStringList out;
    for (const auto& args : spy)
        out << QLatin1String(QMetaEnum::fromType<ProjectStatus::Enum>().valueToKey(args.at(0).toInt()));
    return out;
}

// The "sender" of the first item of the last traced item packet.
QJsonObject lastSender(const BelvoTest::MessageCapture& cap)
{
    const QStringList texts = cap.texts();
    // Searches from the newest message backwards, so that when several packets were traced the
    // latest one wins.
    for (int i = texts.size() - 1; i >= 0; --i) {
        const QString& text = texts.at(i);
        const int brace = text.indexOf(QLatin1Char('{'));
        if (brace < 0 || !text.contains(QLatin1String("\"sender\"")))
            continue;
        // Whatever stands before the first brace is the trace's own prefix and is cut off. A text
        // that then fails to parse yields no items, and the search goes on to the next older
        // message.
        const QJsonObject packet = QJsonDocument::fromJson(text.mid(brace).toUtf8()).object();
        const QJsonArray items = packet.value("items").toArray();
        if (!items.isEmpty())
            return items.at(0).toObject().value("sender").toObject();
    }
    return QJsonObject();
}

// Calls taken out by ctl.without() before the outcome lists are compared. fileLoadsToActive still
// checks them in their places in the full sequence.
const QStringList kEveryLoad{"clearEmptyContexts", "setProjectSource"};

} // namespace

class TestUiSessionLoad : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

private:
    // One options object for the whole run. What a test sets in it outlives that test, which is
    // why init() puts the client name back.
    std::unique_ptr<System::CoreOptions> m_options;




    // The ids the load controller was given are the one context of the load.
    bool oneContext() const
    {
        // An empty list or a null first id is a failure, so a load that handed the controller no
        // context at all cannot pass as consistent.
        if (ctl.ids.isEmpty() || ctl.ids.first().isNull())
            return false;
        for (const QUuid& id : ctl.ids)
            if (id != ctl.ids.first())
                return false;
        return true;
    }

private slots:
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        LNavoUISession::registerTypes();
        // Registers the fan in the live registry under "FanObject", while the archive record of
        // serverCommandRoundTrip has the type "Fan". Without this line that test's cast to
        // ServerFan would have no such object to find.
        QVERIFY(Logic::Entities::EntityFactory::live().add<ServerFan>("FanObject"));
    }

    void init()
    {
        // sender() leaves a client name behind in the shared options, and the next row would
        // otherwise send under it.
        m_options->setClientName(QString());
    }

    // Qt Test calls this after a failed check as well, so a load given up halfway does not reach
    // the next row.
    void cleanup() { reset(); }

    // ---- the source descriptions ----

    void nothingToLoad_data()
    {
        // "shown" is what projectInfo() returns afterwards. A description with a missing or
        // unknown type stays as it was given, while an auth description that leads to no project
        // is replaced by the empty one.
        QTest::addColumn<QJsonObject>("source");
        QTest::addColumn<QJsonObject>("shown");
        QTest::addColumn<QString>("logged");
        const QJsonObject empty{{"type", "empty"}};
        // With no type given, the key in the message is blank, which leaves the two spaces in a
        // row in the expected text.
        QTest::newRow("no type") << QJsonObject{{"path", "x"}} << QJsonObject{{"path", "x"}}
                                 << "unknown key  of Vesk::Orvel::Synchronizer::ProjectType";
        QTest::newRow("empty") << empty << empty << QString();
        QTest::newRow("unknown type") << QJsonObject{{"type", "usb"}} << QJsonObject{{"type", "usb"}}
                                      << "unknown key usb of Vesk::Orvel::Synchronizer::ProjectType";
        QTest::newRow("auth without data") << QJsonObject{{"type", "auth"}} << empty << QString();
        QTest::newRow("auth of a custom project")
            << QJsonObject{{"type", "auth"}, {"data", QJsonObject{{"id", 1}, {"type", "custom"}}}} << empty << QString();
        QTest::newRow("auth of a cloud project without its parameters")
            << QJsonObject{{"type", "auth"}, {"data", QJsonObject{{"id", 1}, {"type", "cloud"}}}} << empty << QString();
    }

    void nothingToLoad()
    {
        QFETCH(QJsonObject, source);
        QFETCH(QJsonObject, shown);
        QFETCH(QString, logged);
        BelvoTest::MessageCapture cap;
        QSignalSpy status(&session(), &LNavoUISession::projectStatusChanged);
        QSignalSpy info(&session(), &LNavoUISession::projectInfoChanged);
        // The result 0 means that no load took place. It differs from 1 for a loaded project and
        // from -1 for a load that began and ended without one.
        QCOMPARE(session().startInternal(source, true), 0);
        QCOMPARE(session().projectInfo(), shown);
        // The description is announced exactly once even though the status stays silent and the
        // load controller is not called.
        QCOMPARE(info.count(), 1);
        QCOMPARE(status.count(), 0);
        QCOMPARE(ctl.calls, QStringList());
        QCOMPARE(session().session().projectType(), Synchronizer::ProjectType::empty);
        // Rows without an expected message make no claim about the log.
        if (!logged.isEmpty())
            QCOMPARE(cap.count(QtCriticalMsg, logged), 1);
    }

    // ---- a file through the in-process gateway ----

    void fileLoadsToActive()
    {
        BelvoTest::MessageCapture cap;
        const QJsonObject source = fileSource(tinyArchive());
        QSignalSpy status(&session(), &LNavoUISession::projectStatusChanged);
        QSignalSpy project(&session(), &LNavoUISession::projectChanged);
        startOn(source);
        // The spies were connected before the start, so the list holds the whole path, beginning
        // with the first change away from Empty.
        QCOMPARE(statuses(status), QStringList({"Pending", "Loading", "Loaded", "Active"}));
        QCOMPARE(project.count(), 1);
        // projectChanged carries the project as its first argument and the project id as its
        // second. The stop below shows the other form of it, a null pointer with -1.
        const auto shown = project.at(0).at(0).value<QSharedPointer<Logic::Entities::Project>>();
        QVERIFY(shown);
        QCOMPARE(shown, session().project());
        QCOMPARE(shown->id(), 77);
        QCOMPARE(session().getProjectId(), 77);
        // For a file setCanInterrupt is 0 from the start, whereas the server runs begin with 1 and
        // drop to 0 once the archive has arrived. The full list is compared here, including the
        // calls that other tests filter out.
        QCOMPARE(ctl.calls, QStringList({"clearEmptyContexts", "showProgressbar Show 0", "setCanInterrupt 0",
                                           "setProjectSource 0", "setCanInterrupt 0", "showProgressbar Hide 0",
                                           "loadingFinished 1"}));
        QVERIFY(oneContext());
        // The written name is the title from the archive, not the project's name "tiny", followed
        // by the path of the source.
        QCOMPARE(global->writes, QStringList{"setCurrentFileProject Tiny site " + source.value("path").toString()});
        QCOMPARE(session().projectInfo(), source);
        // The kind of source is also recorded in the options: Demo for a file here, Sopra for a
        // server in serverOutcomes and MQTT in brokerAddress.
        QCOMPARE(m_options->projectSrc(), ProjectSrc::Demo);
        QVERIFY(cap.contains(QStringLiteral("UISession start")));
        QCOMPARE(cap.count(QtDebugMsg, QStringLiteral("UISession startInternal")), 1);

        // A stop takes the project down with the environment.
        QSignalSpy emptied(&session(), &LNavoUISession::projectChanged);
        session().stop();
        QCOMPARE(session().projectStatus(), ProjectStatus::Empty);
        QCOMPARE(emptied.count(), 1);
        QVERIFY(!emptied.at(0).at(0).value<QSharedPointer<Logic::Entities::Project>>());
        QCOMPARE(emptied.at(0).at(1).toInt(), -1);
        QCOMPARE(events.cleared, 1);
        QCOMPARE(alarms.cleared, 1);
        QCOMPARE(session().getProjectId(), -1);
        QCOMPARE(session().session().projectType(), Synchronizer::ProjectType::empty);
    }

    void emptyPathFails_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("file") << "file";
        QTest::newRow("embedded") << "embedded";
    }

    void emptyPathFails()
    {
        // Nothing to open: the load ends as a failed project instead of waiting for an archive.
        QFETCH(QString, type);
        QSignalSpy status(&session(), &LNavoUISession::projectStatusChanged);
        startOn(QJsonObject{{"type", type}, {"path", ""}});
        // startOn has returned by now, so a load still dispatching here would be one that hangs
        // waiting for an archive.
        QVERIFY(!session().isDispatching());
        QCOMPARE(statuses(status), (QStringList{"Pending", "Empty"}));
        // The bar closes with the same "7 loop" as in the server row without a usable address: in
        // both cases there was nothing to connect to or open.
        QVERIFY(ctl.calls.contains(QStringLiteral("showProgressbar Hide 7 loop")));
        QCOMPARE(ctl.calls.filter("loadingFinished"), QStringList{"loadingFinished 0"});
    }

    void archiveDuringTheOutcomeDialog()
    {
        // The load has failed and shows why; an archive its protocol session reports now belongs
        // to no wait that could take it, so it is dropped instead of showing a project behind the
        // failed load.
        BelvoTest::MessageCapture cap;
        QSignalSpy status(&session(), &LNavoUISession::projectStatusChanged);
        // The signal of the inner protocol session is emitted by hand, with a readable archive. If
        // the answer were not dropped, a project would appear, and the null check below would
        // notice it.
        ctl.onShow = [&] { emit session().session().cvpLoaded(tinyArchive(), true); };
        startOn(QJsonObject{{"type", "file"}, {"path", ""}});
        QVERIFY(!session().isDispatching());
        QVERIFY(ctl.calls.contains(QStringLiteral("showProgressbar Hide 7 loop")));
        QVERIFY(cap.contains(QStringLiteral("UISession: archive answer ignored during a load")));
        QCOMPARE(statuses(status), (QStringList{"Pending", "Empty"}));
        QCOMPARE(session().project(), nullptr);
        QCOMPARE(ctl.calls.filter("loadingFinished"), QStringList{"loadingFinished 0"});
    }

    void refusedWhileDispatching()
    {
        // A reload and a second dispatch that the running load's waits let through leave it be.
        BelvoTest::MessageCapture cap;
        const QJsonObject source = fileSource(tinyArchive());
        // Both start at 1, a value a refused call does not return. Should the hook fail to run,
        // the comparisons with 0 fail instead of passing unnoticed.
        int restarted = 1;
        int started = 1;
        // The hook writes to local variables by reference, so it has to run before this function
        // returns. It does so inside startOn, while the first load is still being dispatched.
        ctl.onShow = [&] {
            restarted = session().restartInternal(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}}, true);
            started = session().startInternal(source, true);
        };
        startOn(source);
        QCOMPARE(restarted, 0);
        QCOMPARE(started, 0);
        // One message for the refused restart and one for the refused start.
        QCOMPARE(cap.count(QtCriticalMsg, QStringLiteral("invalid project dicpatching")), 2);
        QCOMPARE(session().projectStatus(), ProjectStatus::Active);
        QCOMPARE(ctl.calls.count(QStringLiteral("loadingFinished 1")), 1);
        // The count of 1 shows that neither refused call got as far as opening a load of its own.
        QCOMPARE(ctl.calls.count(QStringLiteral("clearEmptyContexts")), 1);
    }

    void cancelWhileIdling()
    {
        BelvoTest::MessageCapture cap;
        const QJsonObject before = session().projectInfo();
        // With no load running the call is logged as an error and the controller is merely told
        // that nothing can be interrupted. No break may stay pending, or it could end the next
        // load.
        session().cancelLoading();
        QCOMPARE(cap.count(QtCriticalMsg, QStringLiteral("cancel while idling")), 1);
        QCOMPARE(ctl.calls, QStringList{"setCanInterrupt 0"});
        QCOMPARE(session().projectStatus(), ProjectStatus::Empty);
        QCOMPARE(session().projectInfo(), before);
        QVERIFY(!session().isBreakPending());
    }

    void sessionLinesAtTheirLevels()
    {
        BelvoTest::MessageCapture cap;
        const QJsonObject source = fileSource(tinyArchive());
        startOn(source);
        QCOMPARE(session().restartInternal(source, false), 1);
        // The hook is installed after the start and the first restart, so it cancels the second
        // restart only: the results are 1 and then -1.
        ctl.onShow = [&] { session().cancelLoading(); };
        QCOMPARE(session().restartInternal(source, false), -1);
        session().stop();
        const QString stamp = QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3} ");
        // The closing "$" matters, since "UISession start" is also the beginning of "UISession
        // startInternal". The restarts add no such line, so one start and one stop remain at info
        // level.
        QCOMPARE(cap.texts(QtInfoMsg).filter(QRegularExpression(stamp + "UISession start$")).size(), 1);
        QCOMPARE(cap.texts(QtInfoMsg).filter(QRegularExpression(stamp + "UISession stop$")).size(), 1);
        // Three runs of startInternal: one from the start and one from each of the two restarts.
        // The single breakDispatch belongs to the cancelled restart.
        QCOMPARE(cap.count(QtDebugMsg, QStringLiteral("UISession startInternal")), 3);
        QCOMPARE(cap.count(QtDebugMsg, QStringLiteral("UISession restartInternal")), 2);
        QCOMPARE(cap.count(QtDebugMsg, QStringLiteral("UISession breakDispatch")), 1);
        QCOMPARE(cap.count(QtDebugMsg, QStringLiteral("UISession stopInternal")), 3);
    }

    // ---- every outcome, against a scripted application server ----

    void serverOutcomes_data()
    {
        QTest::addColumn<QString>("answer");       // the script after the INIT_REQ
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("interrupt");    // "cancel" or "pause" once the bar shows
        QTest::addColumn<QString>("pad");          // "cancel" the pad
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("expectedStatuses");
        QTest::addColumn<bool>("breakPending");

        // Attr 1 on the answer of type 2 announces that a hash and an archive follow the result
        // word. An answer without it, as in the "refused" row, consists of the result word alone.
        const QString archive = QStringLiteral("send %1 00000000 44332211 %2\ndrain").arg(hdr(2, 1), blob(tinyArchive()));
        // The same archive with one user, which is enough for the load to stop at the password
        // pad.
        const QString withUser = QStringLiteral("send %1 00000000 44332211 %2\ndrain")
                                     .arg(hdr(2, 1), blob(tinyArchive({user(3, "ada", "None", "x")})));
        // The calls every server run begins with: the bar appears, and the load may be interrupted
        // while the answer is awaited.
        const QStringList head{"showProgressbar Show 0", "setCanInterrupt 1"};
        QTest::newRow("0 loaded") << archive << "127.0.0.1" << "" << "" << 1
                                  << (head + QStringList{"setCanInterrupt 0", "showProgressbar Hide 0", "loadingFinished 1"})
                                  << QStringList{"Pending", "Loading", "Loaded", "Active"} << false;
        // The handshake succeeds, so the status reaches Loading. The failure shows while the
        // archive is read, and Loaded is therefore missing from the list.
        QTest::newRow("1 unreadable archive")
            << QStringLiteral("send %1 00000000 44332211 %2\ndrain").arg(hdr(2, 1), blob("no archive")) << "127.0.0.1"
            << "" << "" << -1
            << (head + QStringList{"setCanInterrupt 0", "showProgressbar Hide 4 loop", "loadingFinished 0"})
            << QStringList{"Pending", "Loading", "Empty"} << false;
        // The pad comes after the archive has been read, which is why Loaded is reported before
        // the cancel takes the project down to Empty.
        QTest::newRow("2 pad cancelled") << withUser << "127.0.0.1" << "" << "cancel" << -1
                                         << (head + QStringList{"setCanInterrupt 0", "requestAuthorization ada",
                                                                "closeAuthorization", "showProgressbar Hide 5 loop",
                                                                "loadingFinished 0"})
                                         << QStringList{"Pending", "Loading", "Loaded", "Empty"} << false;
        // The result word 05000000 is a 5 in little-endian order. The bar closes without an
        // outcome text, and the password call takes its place.
        QTest::newRow("3 refused") << QStringLiteral("send %1 05000000\ndrain").arg(hdr(2)) << "127.0.0.1"
                                   << "" << "" << -1
                                   << (head + QStringList{"showProgressbar Hide 0", "sopraErrorPassword", "loadingFinished 0"})
                                   << QStringList{"Pending", "Empty"} << false;
        QTest::newRow("4 no address") << QString() << "not an address" << "" << "" << -1
                                      << (head + QStringList{"showProgressbar Hide 7 loop", "loadingFinished 0"})
                                      << QStringList{"Pending", "Empty"} << false;
        // The server stays quiet for 3000 ms while the cancel comes 300 ms after the bar shows, so
        // the interruption falls into the wait for the answer.
        QTest::newRow("-1 cancelled") << QStringLiteral("stall 3000\nclose") << "127.0.0.1" << "cancel" << "" << -1
                                      << (head + QStringList{"setCanInterrupt 0", "showProgressbar Hide 2 loop",
                                                             "loadingFinished 0"})
                                      << QStringList{"Pending", "Empty"} << false;
        // A pause differs from a cancel: the bar goes by QuickHide, no outcome is shown, and the
        // break stays pending after the load has ended.
        QTest::newRow("-2 paused") << QStringLiteral("stall 3000\nclose") << "127.0.0.1" << "pause" << "" << -1
                                   << (head + QStringList{"closeMessageDlg", "showProgressbar QuickHide 0",
                                                          "loadingFinished 0"})
                                   << QStringList{"Pending", "Empty"} << true;
    }

    void serverOutcomes()
    {
        QFETCH(QString, answer);
        QFETCH(QString, ip);
        QFETCH(QString, interrupt);
        QFETCH(QString, pad);
        QFETCH(int, result);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, expectedStatuses);
        QFETCH(bool, breakPending);

        BelvoTest::MessageCapture cap;
        BelvoTest::NavoStandIn standIn;
        // The row without an answer has an address that cannot be connected to, so a script for it
        // would wait in vain.
        if (!answer.isEmpty())
            standIn.addScript(initRequest() + answer);
        QVERIFY(standIn.listen());
        const QJsonObject source = serverSource(ip, standIn.port());
        // The timer lets the hook return first, and the interruption then arrives from the event
        // loop while the load is waiting. Using the session as context drops the timer if the
        // session is gone by then.
        if (interrupt == QLatin1String("cancel"))
            ctl.onShow = [&] { QTimer::singleShot(300, &session(), [&] { session().cancelLoading(); }); };
        else if (interrupt == QLatin1String("pause"))
            ctl.onShow = [&] { QTimer::singleShot(300, &session(), [&] { session().pause(true); }); };
        if (pad == QLatin1String("cancel"))
            ctl.onAuthorization = [&] { session().cancelPassword(); };
        global->servers = QJsonArray{QJsonObject{{"ip", ip}, {"port", int(standIn.port())}}};

        QSignalSpy status(&session(), &LNavoUISession::projectStatusChanged);
        startOn(source);
        QCOMPARE(ctl.calls.contains(QStringLiteral("loadingFinished 1")), result > 0);
        QCOMPARE(ctl.without(kEveryLoad), calls);
        QVERIFY(oneContext());
        QCOMPARE(statuses(status), expectedStatuses);
        QCOMPARE(session().isBreakPending(), breakPending);
        QCOMPARE(session().isDispatching(), false);
        QCOMPARE(m_options->projectSrc(), ProjectSrc::Sopra);
        // Any outcome but a loaded project replaces the source with the empty description, so the
        // server's address and password do not remain in projectInfo().
        QCOMPARE(session().projectInfo(), (result > 0 ? source : QJsonObject{{"type", "empty"}}));
        const QStringList written{QStringLiteral("setServerName Tiny site %1 %2").arg(ip).arg(standIn.port())};
        QCOMPARE(global->writes, result > 0 ? written : QStringList());
        QVERIFY(secretsKept(cap, standIn));
        session().stop();
        // An interrupted client leaves in the middle of the script, and the failures this causes
        // are expected. The other rows must match the script without any.
        if (!answer.isEmpty())
            QVERIFY2(standIn.failures().isEmpty() || interrupt.size(), qPrintable(standIn.failures().join('\n')));
    }

    void serverPauseAndResume()
    {
        // The reconnection after a resume claims the archive it has; the server agrees, and
        // the shown project goes on without a second parse.
        BelvoTest::MessageCapture cap;
        BelvoTest::NavoStandIn standIn;
        // The script ends with expect-close, so it finishes only if the pause really closes the
        // connection.
        standIn.addScript(initRequest()
                          + QStringLiteral("send %1 00000000 44332211 %2\nexpect-close").arg(hdr(2, 1), blob(tinyArchive())));
        // The second request must claim the hash 44332211 that the first answer delivered. The
        // server's reply has neither attr 1 nor an archive, so the client has nothing new to
        // parse.
        standIn.addScript(initRequest(QStringLiteral("44332211")) + QStringLiteral("send %1 00000000\ndrain").arg(hdr(2)));
        QVERIFY(standIn.listen());
        startOn(serverSource(QStringLiteral("127.0.0.1"), standIn.port()));
        QCOMPARE(session().projectStatus(), ProjectStatus::Active);
        const auto shown = session().project();
        // Connected after the load, so the zero counts further down cover just the pause and the
        // resume.
        QSignalSpy status(&session(), &LNavoUISession::projectStatusChanged);
        QSignalSpy project(&session(), &LNavoUISession::projectChanged);

        session().pause(true);
        QVERIFY(session().session().isPaused());
        // The first script has to be over before the resume, so that the new connection meets the
        // second one.
        QTRY_COMPARE(standIn.finishedScripts(), 1);
        session().pause(false);
        QTRY_COMPARE_WITH_TIMEOUT(standIn.connectionCount(), 2, 10000);
        QTRY_VERIFY(session().session().isReady());
        // A missing signal cannot be waited for. These 200 ms give a late one time to arrive
        // before the counts are compared with 0.
        QTest::qWait(200);
        QCOMPARE(status.count(), 0);
        QCOMPARE(project.count(), 0);
        // The same pointer as before the pause, so the project object itself was kept and not
        // replaced by an equal one.
        QCOMPARE(session().project(), shown);
        session().stop();
        QVERIFY2(standIn.waitFinished(2), qPrintable(standIn.failures().join('\n')));
        QVERIFY(secretsKept(cap, standIn));
    }

    void serverRefusesTheReconnection()
    {
        // The server accepts the first handshake and refuses the password on the reconnection
        // after a pause: the load controller hears it as it does during a load. The password
        // page's answer, a server source with the new password, then loads the project anew.
        BelvoTest::MessageCapture cap;
        BelvoTest::NavoStandIn standIn;
        const QString newPass = QStringLiteral("n3w-pw");
        const QString archiveAnswer =
            QStringLiteral("send %1 00000000 44332211 %2\n").arg(hdr(2, 1), blob(tinyArchive()));
        // One script for each connection, in order: the first accepts, the second refuses the
        // claimed archive with result 5, and the third expects the new password. The third request
        // carries no hash, because the refusal has taken the project down and there is no archive
        // left to claim.
        standIn.addScript(initRequest() + archiveAnswer + QStringLiteral("expect-close"));
        standIn.addScript(initRequest(QStringLiteral("44332211")) + QStringLiteral("send %1 05000000\nclose").arg(hdr(2)));
        standIn.addScript(initRequest(QString(), newPass) + archiveAnswer + QStringLiteral("drain"));
        QVERIFY(standIn.listen());
        const QJsonObject source = serverSource(QStringLiteral("127.0.0.1"), standIn.port());
        startOn(source);
        QCOMPARE(session().projectStatus(), ProjectStatus::Active);
        // Removes the calls of the first load, so the list compared below begins with the pause.
        ctl.calls.clear();

        session().pause(true);
        QTRY_COMPARE(standIn.finishedScripts(), 1);
        session().pause(false);
        QTRY_COMPARE_WITH_TIMEOUT(session().projectStatus(), ProjectStatus::Empty, 10000);
        QTRY_COMPARE(ctl.calls.filter("sopraErrorPassword"), QStringList{"sopraErrorPassword"});
        // The pause closes any open message; then the refusal as a load's refusal.
        QCOMPARE(ctl.without(kEveryLoad), (QStringList{"closeMessageDlg", "sopraErrorPassword", "loadingFinished 0"}));
        QCOMPARE(session().projectInfo(), (QJsonObject{{"type", "empty"}}));

        // The server page's answer to the refusal reaches the session as during a load: the
        // source object's new server source and its change signal.
        ctl.clear();
        QJsonObject retried = source;
        retried.insert(QStringLiteral("pass"), newPass);
        retried.insert(QStringLiteral("checkPass"), false);
        // The source is put in place before the signal is emitted, since whoever handles the
        // signal has to find the new password there.
        global->source = retried;
        emit global->projectSettingsChanged();
        QVERIFY(waitForProject(77));
        QCOMPARE(standIn.connectionCount(), 3);
        QVERIFY(ctl.calls.contains(QStringLiteral("loadingFinished 1")));
        QCOMPARE(ctl.calls.filter("sopraErrorPassword"), QStringList());
        QVERIFY(oneContext());
        QCOMPARE(session().projectInfo(), retried);

        session().stop();
        QVERIFY2(standIn.waitFinished(3), qPrintable(standIn.failures().join('\n')));
        QVERIFY(secretsKept(cap, standIn));
        // secretsKept() compares the digests of all three connections but knows the plain text of
        // the first password only, so the new one is checked separately.
        QVERIFY(!cap.contains(newPass));
    }

    void serverCommandRoundTrip()
    {
        // A device the live registry built from the server's archive sends one command; the
        // script acknowledges it and reports the new state, and both reach the device.
        BelvoTest::MessageCapture cap;
        // A fixed key instead of a random one: the script's answers are written before the command
        // is sent and must carry the key the command will use.
        const QUuid key(QStringLiteral("{0000002a-0000-4000-8000-000000000005}"));
        const QString address = QStringLiteral("\"address\":{\"id\":5,\"class\":%1},\"key\":\"%2\"")
                                    .arg(int(ServerFan::cls))
                                    .arg(key.toString());
        // The acknowledgement holds address and key alone. The state report adds the action and
        // the value that the device is expected to receive.
        const QByteArray ack = QStringLiteral("{\"items\":[{%1}]}").arg(address).toUtf8();
        const QByteArray state =
            QStringLiteral("{\"items\":[{%1,\"action\":\"state\",\"data\":{\"value\":true}}]}").arg(address).toUtf8();
        // Id 5 links the parts: this record, the scripted address and the getEnginery(5) call. The
        // record's own key is random and has nothing to do with the command's key.
        const QJsonArray fan{QJsonObject{{"id", 5}, {"key", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                         {"name", "Fan"}, {"type", "Fan"}}};
        BelvoTest::NavoStandIn standIn;
        // After the handshake the script takes an item packet of type 300 with any sequence number
        // and a payload of any content. It then answers with a 301 for the acknowledgement and a
        // 300 of its own for the state.
        standIn.addScript(initRequest()
                          + QStringLiteral("send %1 00000000 44332211 %2\n").arg(hdr(2, 1), blob(tinyArchive({}, fan)))
                          + QStringLiteral("expect %1\nblob\n").arg(anySeq(300))
                          + QStringLiteral("send %1 00000000 %2\nsend %3 %4\ndrain")
                                .arg(hdr(301), blob(ack), hdr(300), blob(state)));
        QVERIFY(standIn.listen());
        startOn(serverSource(QStringLiteral("127.0.0.1"), standIn.port()));
        QCOMPARE(session().projectStatus(), ProjectStatus::Active);
        auto* device = dynamic_cast<ServerFan*>(session().entities()->getEnginery(5).data());
        // The cast gives null if the registry built some other class for the record, and the check
        // stops the test before the pointer is used.
        QVERIFY(device);

        device->switchTo(true, key);
        QTRY_COMPARE(device->reader.ack.size(), 1);
        QTRY_COMPARE(device->reader.syn.size(), 1);
        // Compared as QUuid, so braces or letter case in the transmitted text make no difference.
        QCOMPARE(QUuid(device->reader.ack.at(0).value("key").toString()), key);
        const QJsonObject reported = device->reader.syn.at(0);
        QCOMPARE(QUuid(reported.value("key").toString()), key);
        QCOMPARE(reported.value("action").toString(), QStringLiteral("state"));
        QCOMPARE(reported.value("data").toObject().value("value"), QJsonValue(true));

        // What the script answered was the device's own command.
        const QJsonObject command = firstItemPacket(standIn.received(0)).value("items").toArray().at(0).toObject();
        QCOMPARE(command.value("action").toString(), QStringLiteral("set"));
        QCOMPARE(QUuid(command.value("key").toString()), key);
        QCOMPARE(command.value("address").toObject().value("id").toInt(), 5);
        QCOMPARE(command.value("address").toObject().value("class").toInt(), int(ServerFan::cls));
        QCOMPARE(command.value("data").toObject().value("value"), QJsonValue(true));
        session().stop();
        QVERIFY2(standIn.waitFinished(1), qPrintable(standIn.failures().join('\n')));
        QVERIFY(secretsKept(cap, standIn));
    }

    // ---- the cloud stages ----

    void cloudStages_data()
    {
        QTest::addColumn<QJsonObject>("source");
        QTest::addColumn<QString>("path");   // empty: refused
        // The cloud code sits in connectionParams. Its digits add up to 9 + 9 + 3 = 21, so the
        // auth row has to end at the beta storage like the plain row with the same code.
        const QJsonObject projectRecord{{"id", 1}, {"projectId", 77}, {"type", "cloud"},
                                        {"connectionParams", QJsonObject{{"code", "993000000000"}}}};
        // The digit sum of the twelve-digit code picks the storage: 9 + 9 + 2 = 20 leads to
        // production, 21 to beta, and 9 + 9 + 8 + 6 = 32 to alpha. Another sum, such as 9 + 4 =
        // 13, is refused.
        QTest::newRow("sum 20: production") << QJsonObject{{"type", "cloud"}, {"path", "992000000000"}}
                                            << "/prod/storage/992000000000.cvp";
        QTest::newRow("sum 21: beta") << QJsonObject{{"type", "cloud"}, {"path", "993000000000"}}
                                      << "/beta/storage/993000000000.cvp";
        QTest::newRow("sum 32: alpha") << QJsonObject{{"type", "cloud"}, {"path", "998600000000"}}
                                       << "/alpha/storage/998600000000.cvp";
        QTest::newRow("auth of a cloud project")
            << QJsonObject{{"type", "auth"}, {"data", projectRecord}, {"url", "127.0.0.1:9"}}
            << "/beta/storage/993000000000.cvp";
        QTest::newRow("sum 13") << QJsonObject{{"type", "cloud"}, {"path", "940000000000"}} << QString();
        // In this row and the three after it the digits still add up to 20, so it is the length or
        // the foreign character that gets the code refused, not the sum.
        QTest::newRow("eleven digits") << QJsonObject{{"type", "cloud"}, {"path", "99200000000"}} << QString();
        QTest::newRow("thirteen digits") << QJsonObject{{"type", "cloud"}, {"path", "9920000000000"}} << QString();
        QTest::newRow("a letter") << QJsonObject{{"type", "cloud"}, {"path", "99200000000a"}} << QString();
        QTest::newRow("a space") << QJsonObject{{"type", "cloud"}, {"path", " 992000000000"}} << QString();
    }

    void cloudStages()
    {
        QFETCH(QJsonObject, source);
        QFETCH(QString, path);
        const BelvoTest::TestCa& ca = BelvoTest::TestCa::shared();
        // Makes the test's own certificate authority trusted for as long as this object lives, so
        // it has to stay in scope until the download is done.
        const BelvoTest::TrustedCa trust(ca);
        BelvoTest::HttpStandIn storage;
        QVERIFY(storage.useTls(ca));
        const QByteArray archive = tinyArchive();
        // All nine pairs of stage and code return the same archive. A wrong choice of storage
        // would therefore load just as well, and only the comparison of the requested path reveals
        // it.
        for (const char* stage : {"prod", "beta", "alpha"}) {
            for (const char* code : {"992000000000", "993000000000", "998600000000"})
                storage.answer(QStringLiteral("/%1/storage/%2.cvp").arg(QLatin1String(stage), QLatin1String(code)), archive);
        }
        {
            // The block ends the life of the QSettings object, whose destructor writes the
            // addresses to the file before the session starts.
            QSettings settings(System::CoreOptions::settingsPath(), QSettings::IniFormat);
            const QString base = QStringLiteral("https://127.0.0.1:%1/").arg(storage.port());
            settings.setValue("Cloud/StorageUrl", base + "prod/storage/");
            settings.setValue("Cloud/BetaStorageUrl", base + "beta/storage/");
            settings.setValue("Cloud/AlphaStorageUrl", base + "alpha/storage/");
        }
        QSignalSpy status(&session(), &LNavoUISession::projectStatusChanged);
        startOn(source);
        // A refused code ends the load before any request: the storage sees no connection, and the
        // controller is not told that the load can be interrupted.
        if (path.isEmpty()) {
            QCOMPARE(session().projectInfo(), QJsonObject({{"type", "empty"}}));
            QCOMPARE(ctl.without(kEveryLoad), QStringList({"showProgressbar Show 0", "showProgressbar Hide 1 loop",
                                                             "loadingFinished 0"}));
            QCOMPARE(statuses(status), QStringList({"Pending", "Empty"}));
            QCOMPARE(session().session().projectType(), Synchronizer::ProjectType::empty);
            QCOMPARE(storage.connections(), 0);
            return;
        }
        QCOMPARE(storage.requests().size(), 1);
        QCOMPARE(storage.requests().at(0).path, path);
        QCOMPARE(session().projectStatus(), ProjectStatus::Active);
        QCOMPARE(ctl.without(kEveryLoad).mid(0, 2), QStringList({"showProgressbar Show 0", "setCanInterrupt 1"}));
        // An auth source is resolved to a plain cloud source with the code as its path. The auth
        // data and its url are written in this case, and no cloud name.
        if (source.value("type") == QLatin1String("auth")) {
            QCOMPARE(session().projectInfo(), QJsonObject({{"type", "cloud"}, {"path", "993000000000"}}));
            QCOMPARE(global->writes, QStringList({"setAuthParams auth", "setCurrentAuthUrl 127.0.0.1:9"}));
        } else {
            QCOMPARE(global->writes, QStringList{"setCloudName Tiny site " + source.value("path").toString()});
        }
    }

    void storageAddressesAreEmptyByDefault()
    {
        // cloudStages writes addresses into the same settings file. Removing the group "Cloud"
        // with all its keys brings back the state in which nothing is configured.
        QSettings(System::CoreOptions::settingsPath(), QSettings::IniFormat).remove("Cloud");
        for (int stage = 0; stage < 3; ++stage)
            QCOMPARE(LNavoUISession::cloudStorage(stage), QString());
    }

    // ---- broker addresses ----

    void brokerAddress_data()
    {
        // The expected address names the user but leaves out the password. With ssl the scheme
        // becomes mqtts, and an empty user takes the "@" away with it.
        QTest::addColumn<QJsonObject>("source");
        QTest::addColumn<QString>("url");
        QTest::newRow("no ssl") << QJsonObject{{"type", "broker"}, {"host", "127.0.0.1"}, {"port", 1}, {"user", "op"}, {"pass", "pw-9"}}
                                << "mqtt://op@127.0.0.1:1";
        QTest::newRow("ssl") << QJsonObject{{"type", "broker"}, {"host", "127.0.0.1"}, {"port", 1}, {"user", "op"},
                                            {"pass", "pw-9"}, {"ssl", true}}
                             << "mqtts://op@127.0.0.1:1";
        QTest::newRow("empty user") << QJsonObject{{"type", "broker"}, {"host", "127.0.0.1"}, {"port", 1}, {"user", ""}, {"pass", "pw-9"}}
                                    << "mqtt://127.0.0.1:1";
        // An "@" inside the name would end the user part too early, so it has to appear as %40.
        QTest::newRow("user with a reserved sign") << QJsonObject{{"type", "broker"}, {"host", "127.0.0.1"}, {"port", 1},
                                                                  {"user", "o@p"}, {"pass", "pw-9"}}
                                                   << "mqtt://o%40p@127.0.0.1:1";
        // The project record uses other keys than a broker source: "login" and "password" stand
        // for "user" and "pass". The webport 8083 does not appear in the address, which uses port
        // 1.
        const QJsonObject ferro{{"id", 1},
                                {"type", "ferro"},
                                {"connectionParams", QJsonObject{{"host", "127.0.0.1"}, {"port", 1}, {"webport", 8083},
                                                                 {"login", "op"}, {"password", "pw-9"}, {"ssl", true}}}};
        QTest::newRow("auth of a broker project") << QJsonObject{{"type", "auth"}, {"data", ferro}} << "mqtts://op@127.0.0.1:1";
    }

    void brokerAddress()
    {
        QFETCH(QJsonObject, source);
        QFETCH(QString, url);
        BelvoTest::MessageCapture cap;
        // The result is not looked at. This test is about the address handed to the client,
        // whatever becomes of the connection.
        session().startInternal(source, false);
        QCOMPARE(m_options->projectSrc(), ProjectSrc::MQTT);
        auto* client = qobject_cast<Synchronizer::PnxClient*>(session().session().client());
        QVERIFY(client);
        QCOMPARE(client->service()->sourceText(), url);
        QVERIFY(!cap.contains(QStringLiteral("pw-9")));
    }

    // ---- project users ----

    void projectUsers_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("admitted");
        // In Latin-1 the a-umlaut is the single byte E4, in UTF-8 it is C3 A4. The digests differ,
        // so hashing the typed text in the wrong encoding would fail the admitted rows.
        const QString pw = QStringLiteral("p\u00e4ss");   // Latin-1, as the stored digests were made
        auto hex = [&](QCryptographicHash::Algorithm a) {
            return QString::fromLatin1(QCryptographicHash::hash(pw.toLatin1(), a).toHex());
        };
        QTest::newRow("Md5") << "Md5" << hex(QCryptographicHash::Md5) << pw << true;
        // toHex() gives lower case, so this row shows that the stored digest is compared without
        // regard to case.
        QTest::newRow("Sha1 in upper case") << "Sha1" << hex(QCryptographicHash::Sha1).toUpper() << pw << true;
        QTest::newRow("Sha256") << "Sha256" << hex(QCryptographicHash::Sha256) << pw << true;
        QTest::newRow("Sha384") << "Sha384" << hex(QCryptographicHash::Sha384) << pw << true;
        QTest::newRow("Sha512") << "Sha512" << hex(QCryptographicHash::Sha512) << pw << true;
        QTest::newRow("Md5, wrong") << "Md5" << hex(QCryptographicHash::Md5) << "pass" << false;
        QTest::newRow("None") << "None" << "Open Sesame" << "Open Sesame" << true;
        QTest::newRow("None compares case") << "None" << "Open Sesame" << "OPEN SESAME" << false;
        // Stored and typed text are equal here, and in the next row too, yet the user is refused:
        // an unknown encoding must not fall back to comparing plain text.
        QTest::newRow("unknown encoding, empty password") << "Rot13" << "" << "" << false;
        QTest::newRow("unknown encoding, same text") << "Rot13" << "x" << "x" << false;
    }

    void projectUsers()
    {
        QFETCH(QString, encoding);
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, admitted);
        BelvoTest::MessageCapture cap;
        // bob comes first so that ada has index 1 but id 5. A mix-up of list position and user id
        // would show in the checks below.
        const QJsonObject source =
            fileSource(tinyArchive({user(9, "bob", "Md5", "00"), user(5, "ada", encoding, stored)}));
        int tries = 0;
        // The wrong try brings one passwordError, and index 7 brings none. In the refused rows the
        // last try adds a second one, and the cancel then ends a pad that would otherwise go on
        // waiting.
        ctl.onAuthorization = [&] {
            // Tries are unlimited: a wrong one first, then the one of the row.
            session().checkPassword(1, QStringLiteral("wrong"));
            session().checkPassword(7, typed);   // outside the list: nothing
            ++tries;
            session().checkPassword(1, typed);
            if (!admitted)
                session().cancelPassword();
        };
        global->source = source;
        const int result = session().startInternal(source, false);
        QCOMPARE(tries, 1);
        // Keeps the calls of the pad and the closing of the bar, so the order between them is
        // compared without the rest of the load.
        const QStringList pad = ctl.calls.filter(QRegularExpression("Authorization|passwordError|Hide"));
        if (admitted) {
            QCOMPARE(result, 1);
            QCOMPARE(pad, QStringList({"requestAuthorization bob,ada", "passwordError", "closeAuthorization",
                                       "showProgressbar Hide 0"}));
            QCOMPARE(session().getUserId(), 5);
            QCOMPARE(session().userLogin(), QStringLiteral("ada"));
        } else {
            QCOMPARE(result, -1);
            QCOMPARE(pad, QStringList({"requestAuthorization bob,ada", "passwordError", "passwordError",
                                       "closeAuthorization", "showProgressbar Hide 5 loop"}));
            QCOMPARE(session().getUserId(), -1);
            QCOMPARE(session().projectStatus(), ProjectStatus::Empty);
        }
        // The short texts "" and "x" would be found in almost any log, so only typed passwords of
        // more than three characters are looked for.
        if (typed.size() > 3)
            QVERIFY(!cap.contains(typed));
    }

    void padSkipped_data()
    {
        QTest::addColumn<bool>("users");
        QTest::addColumn<bool>("cloudUser");
        QTest::newRow("no users") << false << false;
        QTest::newRow("a cloud user") << true << true;
    }

    void padSkipped()
    {
        QFETCH(bool, users);
        QFETCH(bool, cloudUser);
        if (cloudUser)
            session().authData()->setUserInfo(QJsonObject{{"id", 31}, {"displayName", "Cloud Ann"}});
        // The row with a cloud user also has a project user with a password, so it is the cloud
        // user that makes the pad unnecessary and not an empty user list.
        const QJsonObject source = fileSource(users ? tinyArchive({user(5, "ada", "None", "x")}) : tinyArchive());
        QCOMPARE(session().startInternal(source, false), 1);
        QVERIFY(ctl.calls.filter(QStringLiteral("Authorization")).isEmpty());
        QCOMPARE(session().getUserId(), cloudUser ? 31 : -1);
    }

    void userZeroKeepsAnEmptyLogin()
    {
        const QJsonObject source = fileSource(tinyArchive({user(0, "root", "None", "r")}));
        // The 0 passed here is the position in the list, which in this test happens to equal the
        // user's id.
        ctl.onAuthorization = [&] { session().checkPassword(0, QStringLiteral("r")); };
        QCOMPARE(session().startInternal(source, false), 1);
        // Id 0 is a real user and has to stay distinct from -1, which stands for nobody, even
        // though the login is left empty.
        QCOMPARE(session().getUserId(), 0);
        QCOMPARE(session().userLogin(), QString());
    }

    // ---- the sender of commands ----

    void sender_data()
    {
        // The rows fix who is named as sender, depending on what is known and in which order it
        // became known. The name is either the client's, the user's, both joined by a slash, or
        // that of the cloud user.
        QTest::addColumn<QString>("clientName");
        QTest::addColumn<bool>("authorise");   // "ada" (5) gives her password
        QTest::addColumn<bool>("nameAfter");   // the client name is set after the pad
        QTest::addColumn<bool>("cloudUser");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");      // empty: none handed over, the session's own
        QTest::newRow("client name, nobody authorised") << "Desk" << false << false << false << -1 << "Desk";
        QTest::newRow("client name with a user") << "Desk" << true << true << false << 5 << "ada/Desk";
        // The same name and user as in the row above, but the name was set first: the sender
        // handed over with it stays, and admitting ada afterwards does not change it.
        QTest::newRow("client name set before the user") << "Desk" << true << false << false << -1 << "Desk";
        QTest::newRow("a user without a client name") << "" << true << false << false << 5 << "ada";
        QTest::newRow("a cloud user wins") << "Desk" << false << false << true << 31 << "Cloud Ann";
        QTest::newRow("nobody") << "" << false << false << false << -1 << "";
    }

    void sender()
    {
        QFETCH(QString, clientName);
        QFETCH(bool, authorise);
        QFETCH(bool, nameAfter);
        QFETCH(bool, cloudUser);
        QFETCH(int, id);
        QFETCH(QString, name);
        // Setting the name before the load or after it is the only difference between the two
        // "Desk" rows with a user, and it decides between "Desk" with -1 and "ada/Desk" with 5.
        if (!nameAfter)
            m_options->setClientName(clientName);
        if (cloudUser)
            session().authData()->setUserInfo(QJsonObject{{"id", 31}, {"displayName", "Cloud Ann"}});
        const QJsonObject source = fileSource(authorise ? tinyArchive({user(5, "ada", "None", "x")}) : tinyArchive());
        ctl.onAuthorization = [&] { session().checkPassword(0, QStringLiteral("x")); };
        QCOMPARE(session().startInternal(source, false), 1);
        if (nameAfter)
            m_options->setClientName(clientName);
        // Applies to the rows "a user without a client name" and "nobody". Their expected senders
        // are the same as without the detour, so nothing of "tmp" may remain.
        if (clientName.isEmpty() && !cloudUser) {
            // Clearing a name that was never set hands nothing new over.
            m_options->setClientName(QStringLiteral("tmp"));
            m_options->setClientName(QString());
        }

        // The capture begins after the load, so lastSender() can only find the packet sent on the
        // next line.
        BelvoTest::MessageCapture cap;
        session().session().sendRozoduSynPacket({new Rozodu::SynItem(nullptr, 0)});
        const QJsonObject sender = lastSender(cap);
        QVERIFY(!sender.isEmpty());
        const QJsonObject data = sender.value("data").toObject();
        QCOMPARE(data.value("id").toInt(), id);
        // Without a name to hand over, the sender falls back to the session's own, of which only
        // the beginning "QPnxService" is checked.
        if (!name.isEmpty())
            QCOMPARE(data.value("displayName").toString(), name);
        else
            QVERIFY(data.value("displayName").toString().startsWith(QStringLiteral("QPnxService")));
    }
};

BELVO_TEST_MAIN(TestUiSessionLoad)
#include "tst_uisessionload.moc"
