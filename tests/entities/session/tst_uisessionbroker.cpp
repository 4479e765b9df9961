// The UI session on a broker project, end to end against a real mosquitto with a password
// file: the archive retained on the broker, the session's topics, one command answered by a
// site peer on the broker, pause and resume, the stop, and what reaches the log.
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "SessionDoubles.h"
#include "app/values/Conversions.h"
#include "app/settings/CoreOptions.h"
#include "app/settings/SessionSettings.h"
#include "entities/core/base/CommandBuilders.h"
#include "entities/core/dali/DaliMediator.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/project/Project.h"
#include "entities/core/tiers/SopraMediator.h"
#include "packets/items/AckItem.h"
#include "packets/items/SynItem.h"
#include "entities/registry/GenericEntities.h"
#include "support/Broker.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "support/ZipArchive.h"
#include "sync/session/ClientBase.h"
#include "sync/gateway/PnxClient.h"
#include "sync/gateway/QPnxService.h"
#include "sync/mqtt/QMqttSocket.h"

using namespace Vesk::Orvel;
using BelvoTest::Broker;
using Logic::LNavoUISession;
using Logic::ProjectStatus;
using Rozodu::ClassId;
namespace E = Logic::Entities;

namespace {

// The number appears both in the archive's project record and in the topics built here, such as
// Project/7/Cvp and Rozodu/State/7/Equipment/#, so the two stay in step through this constant.
constexpr int kProjectId = 7;
constexpr int kLightId = 17;
const QString kSiteUser = QStringLiteral("site");
const QString kSitePass = QStringLiteral("Br0ker-pw-4417");
const QString kWrongPass = QStringLiteral("Wr0ng-pw-0929");
// A user of its own for the auth record, so connections(kOperatorUser) counts just the logins made
// with that record's credentials.
const QString kOperatorUser = QStringLiteral("operator");
const QString kOperatorPass = QStringLiteral("Auth-pw-6150");
const QString kPeerUser = QStringLiteral("peer");
const QString kPeerPass = QStringLiteral("Peer-pw-2287");
// mosquitto_pub, publishing as the site's tools would.
const QString kToolUser = QStringLiteral("tool");
const QString kToolPass = QStringLiteral("Tool-pw-5531");
const QString kPadPass = QStringLiteral("Pad-pw-3382");
// Lower-case hex of the SHA-256 digest. The archive's user record carries this text, while
// checkPassword() is given the plain password.
const QString kPadDigest =
    QString::fromLatin1(QCryptographicHash::hash(kPadPass.toLatin1(), QCryptographicHash::Sha256).toHex());

// What the mediators of the shown project were asked: request at once or not.
QList<bool>& mediatorRequests()
{
    // One list shared by both recording mediators and the tests. It outlives every session, so
    // init() clears it before each test.
    static QList<bool> requests;
    return requests;
}

// Registered under the name "SopraMediator", so the session builds this class and its constructor
// argument becomes visible to the test.
class RecordingSopraMediator : public E::SopraMediator
{
    Q_OBJECT
public:
    RecordingSopraMediator(const QSharedPointer<E::ServerObject>& server, bool requestNow)
        : SopraMediator(server, requestNow)
    {
        mediatorRequests() << requestNow;
    }
};

class RecordingDaliMediator : public E::DaliMediator
{
    Q_OBJECT
public:
    RecordingDaliMediator(const QSharedPointer<E::ManagerObject>& manager, bool requestNow, Rozodu::Scan* scan)
        : DaliMediator(manager, requestNow, scan)
    {
        mediatorRequests() << requestNow;
    }
};

// A live dimmable light that switches through its on/off function and keeps what comes back.
class TestLight : public E::EngineryObject
{
    Q_OBJECT
public:
    TestLight(const Zir::Enginery* record, E::ProviderList& providers, Synchronizer::INavoManager* manager)
        : EngineryObject(record, providers, manager)
    {
    }

    // Listening starts on the first reference and not on later ones. brokerRestartWhileShown holds
    // one reference while roundTrip takes and drops another, and the reader stays attached
    // throughout.
    int addRef() override
    {
        const int count = EngineryObject::addRef();
        if (count == 1)
            listen(int(ClassId::DimmingLight_On), &m_reader);
        return count;
    }
    int release() override
    {
        // Mirror of addRef(): the function is shut down when the last reference goes, not on each
        // release.
        const int count = EngineryObject::release();
        if (count == 0)
            shutdown(int(ClassId::DimmingLight_On));
        return count;
    }

    // Sends the command and returns the key of its item.
    QString turn(bool on)
    {
        QVector<Rozodu::SynItem*> items;
        Logic::_prepareSimpleBool(on, items, makeAddress(ClassId::DimmingLight_On, true));
        // The key is read before sendBundle() takes the items; the code does not touch them after
        // that. Tests later look this key up in ackKeys or errorKeys.
        const QString key = items.at(0)->save().value("key").toString();
        sendBundle(items);
        return key;
    }

    // Each state item in its saved JSON form, in order of arrival. roundTrip() clears the list so
    // that it can expect exactly one entry.
    QList<QJsonObject> states;
    QStringList ackKeys;
    QStringList errorKeys;

private:
    class Reader : public Rozodu::JIItemReader
    {
    public:
        // The class id must be the one passed to listen() and shutdown(), the light's on/off
        // function.
        explicit Reader(TestLight& light) : m_light(light) { setClsId(ClassId::DimmingLight_On); }
        void ProcessSynItem(const Rozodu::SynItem* item) override { m_light.states << item->save(); }
        void ProcessAckItem(const Rozodu::AckItem* item) override
        {
            // An acknowledgement with an error is kept apart from a good one, so a test can tell a
            // command that failed from one that was accepted, by the same key.
            if (!item->get_error())
                m_light.ackKeys << item->save().value("key").toString();
            else
                m_light.errorKeys << item->save().value("key").toString();
        }

    private:
        TestLight& m_light;
    };
    // The reader keeps a reference to the light that owns it, so both live equally long.
    Reader m_reader{*this};
};

// The site on the broker, as its gateway speaks: a command published on
// Rozodu/Command/<project>/<session key>/<tail> is carried out at once, and the new state goes
// out on Rozodu/State/<project>/<tail> as a state item at the command's address.
class SitePeer : public QObject
{
    Q_OBJECT
public:
    explicit SitePeer(const Broker& broker)
    {
        // Connected before the socket opens, so no command can arrive without a receiver.
        connect(&m_socket, &QMqttSocket::recvMessage, this, &SitePeer::answer);
        QUrl url(broker.url());
        url.setUserName(kPeerUser);
        url.setPassword(kPeerPass);
        // The spy has to exist before open(), otherwise a quick connection could be missed and the
        // wait would run out.
        QSignalSpy connected(&m_socket, &QMqttSocket::connected);
        m_socket.open(url);
        // Ready means connected, subscribed and confirmed in the broker's log. Commands are not
        // kept for late subscribers, so one sent before the SUBACK could pass the peer by.
        m_ready = connected.wait(5000)
            && m_socket.subscribe({QStringLiteral("Rozodu/Command/%1/#").arg(kProjectId)})
            && broker.waitForLog(QStringLiteral("Sending SUBACK to %1").arg(m_socket.sessionId()));
    }

    bool isReady() const { return m_ready; }
    QStringList commands;

private:
    void answer(const QString& topic, const QByteArray& payload)
    {
        // The parts are Rozodu, Command, project, session key and then the tail, so fewer than
        // five parts means there is no tail to answer on.
        const QStringList s = topic.split(QLatin1Char('/'));
        if (s.size() < 5 || s.at(0) != QLatin1String("Rozodu") || s.at(1) != QLatin1String("Command"))
            return;
        commands << topic;
        const QJsonObject command = QJsonDocument::fromJson(payload).object();
        // The answer uses the command's address without its path entry; the rest of the address is
        // returned as it came.
        QJsonObject address = command.value("address").toObject();
        address.remove("path");
        const QJsonObject state{{"address", address},
                                {"action", "state"},
                                {"timestamp", QDateTime::currentDateTime().toString(Qt::ISODateWithMs)},
                                {"data", command.value("data")}};
        // Part 3, the session key, is dropped. Rozodu/Command/7/<key>/Equipment/DimmingLight/17/On
        // is answered on Rozodu/State/7/Equipment/DimmingLight/17/On, with the commanded data as
        // the new state.
        m_socket.publish(QStringLiteral("Rozodu/State/%1/").arg(s.at(2)) + s.mid(4).join(QLatin1Char('/')),
                         QJsonDocument(state).toJson(QJsonDocument::Compact));
    }

    QMqttSocket m_socket;
    bool m_ready = false;
};

// The key is a new UUID on each call, so two archives built with the same title still differ in
// their bytes.
QJsonObject record(int id, const char* type)
{
    return QJsonObject{{"id", id},
                       {"key", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                       {"name", QStringLiteral("record %1").arg(id)},
                       {"type", QLatin1String(type)}};
}

// Project 7 with an application server, a DALI manager on it and the light 17.
QByteArray siteArchive(const QString& title, const QJsonArray& users = {})
{
    QJsonObject manager = record(10, "Dali");
    // Ties the manager to the server record with id 1 below; the two ids must agree.
    manager.insert("serverID", 1);
    const QJsonArray locations{QJsonObject{{"id", 1}, {"name", "Site"}, {"models", QJsonArray()}}};
    // With the default empty user list the project opens without a login; authProjectWithUsers
    // passes a user to get the authorization request.
    return UiSessionTest::projectArchive(QJsonObject{{"id", kProjectId}, {"name", "site"}, {"title", title}}, locations,
                                         users,
                                         {{"servers", QJsonArray{record(1, "Sopra")}},
                                          {"managers", QJsonArray{manager}},
                                          {"engineries", QJsonArray{record(kLightId, "DimmingLight")}}});
}

QJsonObject brokerSource(const Broker& broker, const QString& user, const QString& pass)
{
    return QJsonObject{{"type", "broker"}, {"host", broker.host()}, {"port", broker.port()},
                       {"user", user},     {"pass", pass}};
}

QList<int> statusCodes(const QSignalSpy& spy)
{
    // Takes the first argument of each recorded signal, in the order of emission, so a test can
    // compare the whole course of statuses.
    QList<int> codes;
    for (const auto& args : spy)
        codes << args.at(0).toInt();
    return codes;
}

} // namespace

// Runs a UI session against one broker shared by all tests. initTestCase starts the broker and
// retains the "Broker site" archive, each test starts its own session, and cleanup() resets it.
// The retained archive, the settings object and the message capture carry over from test to test,
// so a test that retains another archive or restarts the broker must put "Broker site" back. The
// broker's log is the witness for what went over the wire, and init() marks it so that counts
// apply to one test.
class TestUiSessionBroker : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

private:
    std::unique_ptr<System::CoreOptions> m_options;
    std::unique_ptr<System::SessionSettings> m_settings;
    std::unique_ptr<Broker> m_broker;
    // Everything logged from the first load to the last.
    std::unique_ptr<BelvoTest::MessageCapture> m_run;

    // Read-only access for the helpers; stopping, restarting and marking the log go through
    // m_broker itself.
    const Broker& broker() const { return *m_broker; }

    bool retain(const QByteArray& archive) const
    {
        // The -r flag makes the broker keep the archive and hand it to sessions that subscribe
        // later. A new call replaces the archive kept before on this topic.
        return broker().publish(
            {"-u", kToolUser, "-P", kToolPass, "-r", "-t", QStringLiteral("Project/%1/Cvp").arg(kProjectId)}, archive);
    }

    bool publish(const QString& topic, const QString& payload) const
    {
        // Not retained: just the clients subscribed at this moment receive it, which is why tests
        // wait for subscribed() before they publish.
        return broker().publish({"-u", kToolUser, "-P", kToolPass, "-t", topic, "-m", payload});
    }

    Synchronizer::QPnxService* gatewayService()
    {
        // Null when there is no client or it is not a gateway client; gatewayClientId() turns that
        // into an empty string.
        auto* client = qobject_cast<Synchronizer::PnxClient*>(session().session().client());
        return client ? client->service() : nullptr;
    }

    // The client id of the gateway's broker connection.
    QString gatewayClientId()
    {
        Synchronizer::QPnxService* service = gatewayService();
        return service && service->brokerSocket() ? service->brokerSocket()->sessionId() : QString();
    }

    // The archive deliveries the broker logged.
    int archiveFetches() const
    {
        int count = 0;
        // The topic also shows up when the tool publishes the archive. Counting the lines that
        // send it to a client whose id begins with QOrvel leaves those out.
        for (const QString& line : broker().logLines(QStringLiteral("'Project/%1/Cvp'").arg(kProjectId)))
            count += line.contains(QLatin1String("Sending PUBLISH to QOrvel"));
        return count;
    }
    // The connections the broker accepted for a user.
    int connections(const QString& user) const
    {
        // Matches the user part of the broker's connection line, for example u'site', with both
        // quotes so that a longer name is not counted.
        return broker().logCount(QStringLiteral("u'%1')").arg(user));
    }

    // Waits until the broker has taken the client's subscription of the topic ("<client> <QoS> <topic>").
    bool subscribed(const QString& clientId, const QString& topic)
    {
        // The line is a timestamp, the client id, the granted QoS digit and the topic. Both
        // variable parts are escaped and the pattern is anchored, so a longer topic that merely
        // contains this one does not match.
        const QRegularExpression line(QStringLiteral("^\\d+: %1 \\d %2$")
                                          .arg(QRegularExpression::escape(clientId), QRegularExpression::escape(topic)));
        QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired()) {
            for (const QString& text : broker().logLines(clientId))
                if (line.match(text).hasMatch())
                    return true;
            // The session runs in this same thread, so the loop has to let its events through or
            // the subscription would never be sent.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return false;
    }

    bool waitForStatus(ProjectStatus::Enum status, int msecs = 10000)
    {
        QDeadlineTimer deadline(msecs);
        while (!deadline.hasExpired()) {
            // The status alone is not enough: it can be reached while the session is still
            // dispatching, and a test that went on then would act in the middle of the load.
            if (session().projectStatus() == status && !session().isDispatching())
                return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return false;
    }

    TestLight* light()
    {
        // Null before a project is loaded, or if the factory built another class for the record;
        // callers check it.
        return session().entities() ? qobject_cast<TestLight*>(session().entities()->getEnginery(kLightId).data())
                                    : nullptr;
    }

    // The light switches through the peer: its command is acknowledged, the peer sees it on the
    // command topic of this session and the state it answers reaches the light.
    void roundTrip(bool on)
    {
        TestLight* device = light();
        QVERIFY(device);
        // The peer exists for this one round trip and must be ready before the command goes out.
        SitePeer peer(broker());
        QVERIFY(peer.isReady());
        device->addRef();
        // Earlier states would spoil the count below: brokerRestartWhileShown arrives here with
        // one already received.
        device->states.clear();
        const QString key = device->turn(on);
        QTRY_COMPARE(peer.commands.size(), 1);
        QCOMPARE(peer.commands.at(0), QStringLiteral("Rozodu/Command/%1/%2/Equipment/DimmingLight/%3/On")
                                          .arg(kProjectId)
                                          .arg(gatewayService()->sessionKey().toString())
                                          .arg(kLightId));
        QTRY_COMPARE(device->states.size(), 1);
        QCOMPARE(device->states.at(0).value("data").toObject().value("value"), QJsonValue(on));
        QCOMPARE(device->states.at(0).value("action").toString(), QStringLiteral("state"));
        // The peer publishes nothing but a state, so this acknowledgement does not come from it.
        QVERIFY(device->ackKeys.contains(key));
        device->release();
    }

    // Starts the session on the site's broker and waits until its project is shown.
    void startOnSite()
    {
        startOn(brokerSource(broker(), kSiteUser, kSitePass));
        QVERIFY(waitForStatus(ProjectStatus::Active));
        QCOMPARE(session().getProjectId(), kProjectId);
    }

private slots:
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        m_options->setUseFerroProto(false);
        m_options->setDisableDeviceControl(false);
        m_options->setIotConnectionAttemps(1);
        m_settings = std::make_unique<System::SessionSettings>();
        // The recording mediators and the test light go in under the names the session's records
        // lead to. Each add() is checked, since without these doubles light() would return null
        // and no requests would be recorded.
        E::EntityFactory& live = E::EntityFactory::live();
        QVERIFY(live.add<RecordingSopraMediator>("SopraMediator"));
        QVERIFY(live.add<RecordingDaliMediator>("DaliMediator"));
        QVERIFY(live.add<TestLight>("DimmingLightObject"));
        RegistryTest::addGenericClasses(live);

        m_broker = std::make_unique<Broker>();
        BelvoTest::BrokerOptions options;
        // These are the accounts the broker accepts. The pad password is not among them: it
        // belongs to a project user, not to a broker login.
        options.users = {{kSiteUser, kSitePass}, {kOperatorUser, kOperatorPass}, {kPeerUser, kPeerPass},
                         {kToolUser, kToolPass}};
        QVERIFY2(m_broker->start(options), qPrintable(m_broker->errorString()));
        // Must be on the broker before the first session starts, because a load consists of
        // fetching this retained message.
        QVERIFY(retain(siteArchive("Broker site")));
        m_run = std::make_unique<BelvoTest::MessageCapture>();
    }

    void init()
    {
        mediatorRequests().clear();
        m_broker->markLog();
    }

    void cleanup() { reset(); }

    void cleanupTestCase()
    {
        m_run.reset();
        m_broker.reset();
    }

    // ---- the load ----

    void loadsFromTheRetainedArchive()
    {
        // Created before the start, so that the first change, to Pending, is recorded too.
        QSignalSpy statuses(&session(), &LNavoUISession::projectStatusChanged);
        startOnSite();
        QCOMPARE(statusCodes(statuses), (QList<int>{ProjectStatus::Pending, ProjectStatus::Loading,
                                                     ProjectStatus::Loaded, ProjectStatus::Active}));
        QCOMPARE(ctl.calls.filter("loadingFinished"), QStringList{"loadingFinished 1"});
        QCOMPARE(m_options->projectSrc(), ProjectSrc::MQTT);
        // The choice is written back with the project's title and the broker's address, without
        // user or password.
        QCOMPARE(global->writes,
                 QStringList{QStringLiteral("setCurrentIotProject Broker site 127.0.0.1 %1").arg(broker().port())});
        QCOMPARE(archiveFetches(), 1);
        QCOMPARE(connections(kSiteUser), 1);
        // A broker project does not ask its servers and buses at once.
        QVERIFY(!session().project()->forceInit);
        // One entry per mediator, the server's and the DALI manager's, each built with requestNow
        // false.
        QCOMPARE(mediatorRequests(), (QList<bool>{false, false}));
        QCOMPARE(session().entities()->sopraMediators().size(), 1);
        QCOMPARE(session().entities()->daliMediators().size(), 1);
        // What the client tells about its source names the broker, not its password.
        const Synchronizer::ClientBase* client = session().session().client();
        QVERIFY(client);
        for (bool local : {false, true}) {
            QVERIFY2(!client->getInfo(local).contains(kSitePass), qPrintable(client->getInfo(local)));
            // An empty text would pass the password check above without proving anything.
            QVERIFY(!client->getInfo(local).isEmpty());
        }
    }

    // ---- topics ----

    void webTokenAndHashAreFollowed()
    {
        startOnSite();
        const QString id = gatewayClientId();
        QVERIFY(!id.isEmpty());
        QVERIFY(subscribed(id, QStringLiteral("Application/Dashboard/WebToken")));
        QVERIFY(subscribed(id, QStringLiteral("Project/%1/Hash").arg(kProjectId)));

        QSignalSpy token(m_settings.get(), &System::SessionSettings::webTokenChanged);
        // Three messages but two changes: the repeated tok-1 must not signal again. The settings
        // object lives for the whole run, so the tokens also have to differ from what an earlier
        // test left.
        for (const char* payload : {"tok-1", "tok-1", "tok-2"})
            QVERIFY(publish(QStringLiteral("Application/Dashboard/WebToken"), QLatin1String(payload)));
        QTRY_COMPARE(token.count(), 2);
        QCOMPARE(m_settings->webToken(), QStringLiteral("tok-2"));
    }

    void newHashReloadsTheProject()
    {
        startOnSite();
        const QString id = gatewayClientId();
        QVERIFY(subscribed(id, QStringLiteral("Project/%1/Hash").arg(kProjectId)));
        // Holding the old project keeps its address taken, so the pointer comparison below cannot
        // mistake a new project for it.
        const QSharedPointer<E::Project> first = session().project();
        // The site publishes its new archive, then announces its hash.
        const QByteArray rebuilt = siteArchive("Rebuilt site");
        QVERIFY(retain(rebuilt));
        // Computed over exactly the bytes that were retained and sent as decimal text; dataHash()
        // must give the same number after the reload.
        const quint32 hash = qChecksum32(rebuilt.constData(), rebuilt.size());
        QVERIFY(publish(QStringLiteral("Project/%1/Hash").arg(kProjectId), QString::number(hash)));
        QTRY_VERIFY_WITH_TIMEOUT(session().project() && session().project() != first && !session().isDispatching(),
                                 10000);
        QCOMPARE(session().projectStatus(), ProjectStatus::Active);
        // One delivery for the first load and one for the rebuilt archive.
        QCOMPARE(archiveFetches(), 2);
        QCOMPARE(gatewayService()->archive(), rebuilt);
        QCOMPARE(session().session().dataHash(), hash);
        QCOMPARE(ctl.calls.filter("loadingFinished"), (QStringList{"loadingFinished 1", "loadingFinished 1"}));
        // A reload is not the user's choice: nothing written back.
        QCOMPARE(global->writes.size(), 1);
        // Restores the archive the following tests load.
        QVERIFY(retain(siteArchive("Broker site")));
    }

    void linkedProjectIsNotReloadedByHash()
    {
        startOnSite();
        QUrl link(broker().url());
        link.setUserName(kSiteUser);
        link.setPassword(kSitePass);
        emit session().gotoProject(link, -1, -1);
        // The first project was Active already, so the status alone would be true at once;
        // canReturn() shows that the linked project has taken over.
        QTRY_VERIFY_WITH_TIMEOUT(session().canReturn() && session().projectStatus() == ProjectStatus::Active
                                     && !session().isDispatching(),
                                 10000);
        QCOMPARE(archiveFetches(), 2);
        const QSharedPointer<E::Project> linked = session().project();
        const QString id = gatewayClientId();
        QVERIFY(subscribed(id, QStringLiteral("Project/%1/Hash").arg(kProjectId)));
        const int calls = ctl.calls.size();

        // No new archive stands behind this hash. If it were followed, the project would be loaded
        // again and the pointer and counts below would change.
        QVERIFY(publish(QStringLiteral("Project/%1/Hash").arg(kProjectId), QStringLiteral("1")));
        // Shows that the broker did pass the hash on to the client; without this, an unchanged
        // project could simply mean that the message had not gone out yet.
        QVERIFY(broker().waitForLog(QStringLiteral("Sending PUBLISH to %1 (d0, q0, r0, m0, 'Project/%2/Hash'")
                                        .arg(id)
                                        .arg(kProjectId)));
        // Leaves a reload time to begin, since the checks below are about something that must not
        // happen.
        QTest::qWait(300);
        QCOMPARE(session().project(), linked);
        QCOMPARE(ctl.calls.size(), calls);
        QCOMPARE(archiveFetches(), 2);
    }

    // ---- a command ----

    void commandRoundTrip() { startOnSite(); roundTrip(true); }

    // ---- pause, resume and stop ----

    void pauseAndResumeReconnect()
    {
        startOnSite();
        // Both spies are created after the load, so anything they record was caused by the pause
        // or the resume.
        QSignalSpy archives(&session().session(), &Synchronizer::LNavoSession::cvpLoaded);
        QSignalSpy statuses(&session(), &LNavoUISession::projectStatusChanged);
        const QSharedPointer<E::Project> shown = session().project();
        const QString id = gatewayClientId();

        session().pause(true);
        // The broker logs a line with the client's id when its connection ends, so this is the
        // proof that pausing really disconnects.
        QTRY_VERIFY(broker().logCount(QStringLiteral("Client %1 ").arg(id)) >= 1);
        QVERIFY(session().session().isPaused());
        session().pause(false);
        // The second connection line with the same id: the first came from startOnSite(), so the
        // resumed session comes back under its old client id.
        QVERIFY(broker().waitForLog(QStringLiteral("as %1 (").arg(id), 2));
        QTRY_VERIFY(session().session().isReady());
        // Time for an archive delivery or status change that should not come.
        QTest::qWait(200);
        QCOMPARE(archives.count(), 0);
        QCOMPARE(archiveFetches(), 1);
        QVERIFY(statuses.isEmpty());
        QCOMPARE(session().project(), shown);
        roundTrip(false);
    }

    void brokerRestartWhileShown()
    {
        startOnSite();
        TestLight* device = light();
        QVERIFY(device);
        // Held across the restart so that the reader stays attached and receives the failed
        // acknowledgement of the lost command.
        device->addRef();
        const QString id = gatewayClientId();
        const QString webToken = QStringLiteral("Application/Dashboard/WebToken");
        const QString hash = QStringLiteral("Project/%1/Hash").arg(kProjectId);
        QVERIFY(subscribed(id, webToken));
        QVERIFY(subscribed(id, hash));

        m_broker->stop();
        // The command below has to be sent after the session has noticed the loss, otherwise it
        // would not test a send without a connection.
        QTRY_VERIFY(!session().session().isReady());
        // A command while the broker is away fails, and is not kept for later.
        const QString lostKey = device->turn(true);
        QTRY_VERIFY(device->errorKeys.contains(lostKey));
        QVERIFY(!device->ackKeys.contains(lostKey));
        QVERIFY(device->states.isEmpty());

        QVERIFY2(m_broker->restart(), qPrintable(m_broker->errorString()));
        // Nothing persists at the broker: the archive is retained again for the tests after this.
        QVERIFY(retain(siteArchive("Broker site")));
        QTRY_VERIFY_WITH_TIMEOUT(session().session().isReady(), 8000);
        // Every subscription is there again: the gateway's and the client's own.
        QVERIFY(subscribed(id, QStringLiteral("Rozodu/State/%1/Equipment/#").arg(kProjectId)));
        QVERIFY(subscribed(id, webToken));
        QVERIFY(subscribed(id, hash));
        QCOMPARE(session().projectStatus(), ProjectStatus::Active);

        // Published by the tool rather than answered by a peer, so it tests the renewed state
        // subscription on its own, without a command.
        QVERIFY(publish(QStringLiteral("Rozodu/State/%1/Equipment/DimmingLight/%2/On").arg(kProjectId).arg(kLightId),
                        QStringLiteral(R"({"address":{"id":%1,"class":%2},"action":"state","data":{"value":true}})")
                            .arg(kLightId)
                            .arg(int(ClassId::DimmingLight_On))));
        QTRY_COMPARE(device->states.size(), 1);
        QCOMPARE(device->states.at(0).value("data").toObject().value("value"), QJsonValue(true));

        QSignalSpy token(m_settings.get(), &System::SessionSettings::webTokenChanged);
        QVERIFY(publish(webToken, QStringLiteral("tok-after-restart")));
        QTRY_COMPARE(token.count(), 1);
        QCOMPARE(m_settings->webToken(), QStringLiteral("tok-after-restart"));

        // A command after the reconnection goes out once; the lost one never did.
        roundTrip(false);
        QTest::qWait(200);
        // The one message received from this client is roundTrip's command. Had the lost command
        // been queued and sent after the reconnection, there would be two.
        QCOMPARE(broker().logCount(QStringLiteral("Received PUBLISH from %1").arg(id)), 1);
        device->release();
    }

    void stopUnsubscribesTheWebTokenFirst()
    {
        startOnSite();
        // Read before stop(), because the id comes from the running client's socket.
        const QString id = gatewayClientId();
        QVERIFY(subscribed(id, QStringLiteral("Application/Dashboard/WebToken")));
        session().stop();
        // Waits for the end of the connection to be logged, so the log read below is complete and
        // a line for gone is sure to be found.
        QVERIFY(broker().waitForLog(QStringLiteral("Client %1 ").arg(id)));
        const QStringList lines = broker().log().split(QLatin1Char('\n'));
        int unsubscribe = -1;
        int gone = -1;
        for (int i = 0; i < lines.size(); ++i) {
            // The broker writes the topic on the line after the UNSUBSCRIBE, indented by a tab, so
            // two neighbouring lines are matched. The bound check covers an UNSUBSCRIBE on the
            // last line.
            if (unsubscribe < 0 && lines.at(i).contains(QStringLiteral("Received UNSUBSCRIBE from %1").arg(id))
                && i + 1 < lines.size() && lines.at(i + 1).endsWith(QLatin1String("\tApplication/Dashboard/WebToken")))
                unsubscribe = i;
            // Takes whichever sign of the end comes first, the DISCONNECT packet or the broker's
            // own line about the client.
            if (gone < 0
                && (lines.at(i).contains(QStringLiteral("Received DISCONNECT from %1").arg(id))
                    || lines.at(i).contains(QStringLiteral("Client %1 ").arg(id))))
                gone = i;
        }
        // Checked first because -1 for a missing unsubscribe would pass the order comparison that
        // follows.
        QVERIFY2(unsubscribe >= 0, qPrintable(broker().log()));
        QVERIFY2(unsubscribe < gone, qPrintable(broker().log()));
    }

    // ---- refused credentials and other ways in ----

    void wrongPasswordFails()
    {
        QSignalSpy archives(&session().session(), &Synchronizer::LNavoSession::cvpLoaded);
        startOn(brokerSource(broker(), kSiteUser, kWrongPass));
        // Nothing waits here: the failed attempt has to be over and reported when startOn()
        // returns.
        QCOMPARE(session().projectStatus(), ProjectStatus::Empty);
        QCOMPARE(ctl.calls.filter("loadingFinished"), QStringList{"loadingFinished 0"});
        QCOMPARE(ctl.calls.filter("Hide"), QStringList{"showProgressbar Hide 7 loop"});
        // A failed load is reported through the same signal, once. Its first argument carries the
        // details, which must not repeat the password.
        QCOMPARE(archives.count(), 1);
        const QByteArray details = archives.at(0).at(0).toByteArray();
        QVERIFY(!details.contains(kWrongPass.toUtf8()));
        QCOMPARE(archiveFetches(), 0);
    }

    void authProjectWithUsers()
    {
        const QJsonObject user{{"id", 4}, {"login", "ada"}, {"passwordEncoding", "Sha256"}, {"password", kPadDigest}};
        QVERIFY(retain(siteArchive("Broker site", {user})));
        // Set before the start because the request for a login comes during the load, and the
        // answer is given from inside it.
        ctl.onAuthorization = [this] { session().checkPassword(0, kPadPass); };
        // The broker's address and credentials sit in a nested connectionParams object here,
        // unlike the flat source of brokerSource().
        const QJsonObject ferro{{"id", 3},
                                {"type", "ferro"},
                                {"connectionParams",
                                 QJsonObject{{"host", broker().host()}, {"port", broker().port()}, {"webport", 8083},
                                             {"login", kOperatorUser}, {"password", kOperatorPass}}}};
        startOn(QJsonObject{{"type", "auth"}, {"data", ferro}, {"url", "http://127.0.0.1:9/signin"}});
        // Puts the plain archive back before the remaining checks, so a failure below does not
        // leave a project with users to the tests that follow. The session must have fetched its
        // own copy by now; the login "ada" below confirms that it did.
        QVERIFY(retain(siteArchive("Broker site")));
        QVERIFY(waitForStatus(ProjectStatus::Active));
        QCOMPARE(session().userLogin(), QStringLiteral("ada"));
        // Shows that the credentials of the auth record were the ones used, and for a single
        // connection.
        QCOMPARE(connections(kOperatorUser), 1);
        QCOMPARE(ctl.calls.filter("Authorization"), (QStringList{"requestAuthorization ada", "closeAuthorization"}));
    }

    // ---- what the log holds ----

    void noSecretInTheLog_data()
    {
        // The rows cover broker logins as well as the project user's password and digest. A new
        // secret used by a test needs a row here to be looked for.
        QTest::addColumn<QString>("secret");
        QTest::newRow("broker password") << kSitePass;
        QTest::newRow("refused password") << kWrongPass;
        QTest::newRow("password of the auth record") << kOperatorPass;
        QTest::newRow("peer password") << kPeerPass;
        QTest::newRow("pad password") << kPadPass;
        QTest::newRow("pad digest") << kPadDigest;
    }

    // Runs last: it reads what every test before it logged.
    void noSecretInTheLog()
    {
        QFETCH(QString, secret);
        QVERIFY(m_run);
        // With nothing captured the loop below would check nothing and every row would pass.
        QVERIFY(!m_run->texts().isEmpty());
        // The comparison ignores case, so the digest would also be found in upper-case hex.
        for (const QString& text : m_run->texts())
            QVERIFY2(!text.contains(secret, Qt::CaseInsensitive), qPrintable(text));
    }
};

// The Q_OBJECT classes are declared in this source itself, so the generated moc code is included
// after them.
BELVO_TEST_MAIN(TestUiSessionBroker)
#include "tst_uisessionbroker.moc"
