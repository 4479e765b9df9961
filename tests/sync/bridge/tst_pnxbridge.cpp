// The gateway as a bridge to a real mosquitto: start over the broker, topics and payloads in
// both dialects, the broker's own messages, and the connection's life.
#include "sync/variables/IVariableProcessor.h"
#include "sync/bridge/PnxBridge.h"
#include "sync/gateway/PnxClient.h"
#include "sync/gateway/QPnxService.h"
#include "sync/mqtt/QMqttSocket.h"

#include "BridgeFixture.h"
#include "sync/gateway/GatewayPeer.h"
#include "support/Broker.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include "app/values/Conversions.h"
#include "app/settings/CoreOptions.h"
#include "model/Root.h"
#include "packets/classid/ClassId.h"
#include "packets/holders/DefaultData.h"

#include <QAbstractSocket>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

using BelvoTest::Broker;
using BelvoTest::BrokerWatch;
using BelvoTest::GatewayAnswer;
using BelvoTest::GatewayPeer;
using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Synchronizer;
using Rozodu::ClassId;

namespace {

// A variable id packs the device id above an eight-bit index: 17 * 256 + 3 = 4355, which is the
// pair 17/3 at the end of the Navo3 topics below.
constexpr quint32 lightVariable = 17 * 256 + 3;

// The request flag decides in legacyCommands() whether the topic carries the session key.
Variable intVariable(quint32 id, int value, bool request = false)
{
    Value v;
    v.SetInt(value);
    Variable variable(id, v);
    variable.setIsRequest(request);
    return variable;
}

// Text that does not parse, or whose top level is an array, gives an empty object, so a later
// comparison fails on its keys instead of stopping here.
QJsonObject objectOf(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

// Wraps one item in the `items` array that the gateway takes in a single packet. The
// acknowledgements come back in an array of the same name.
QByteArray itemsText(const QJsonObject& item)
{
    return QJsonDocument(QJsonObject{{"items", QJsonArray{item}}}).toJson(QJsonDocument::Compact);
}

QJsonObject commandItem(const QString& action, int id, int cls, const QString& tag = QString())
{
    QJsonObject address{{"id", id}, {"class", cls}};
    // The test is for null, not for empty: an empty but non-null tag would still be written into
    // the address.
    if (!tag.isNull())
        address.insert("tag", tag);
    QJsonObject item{{"key", "{0000000a-0000-0000-0000-000000000001}"},
                     {"timestamp", "2026-03-01T10:00:00.000"},
                     {"address", address},
                     {"action", action}};
    // `get`, `run` and `state` items go out without data; a set has to say which value it sets.
    if (action == QLatin1String("set"))
        item.insert("data", QJsonObject{{"value", true}});
    return item;
}

// Every key of `expected` is in `actual` with the same value.
bool containsAll(const QJsonObject& actual, const QJsonObject& expected)
{
    // Further members of `actual` are ignored at the top level, but nested objects are compared
    // whole, so an address with an extra tag does not match. An absent key reads as undefined,
    // which differs from null, so an expected null must really be there.
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        if (actual.value(it.key()) != it.value()) {
            qWarning().noquote() << it.key() << "is" << QJsonDocument(QJsonObject{{"v", actual.value(it.key())}}).toJson()
                                 << "not" << QJsonDocument(QJsonObject{{"v", it.value()}}).toJson();
            return false;
        }
    }
    return true;
}

// A gateway over the broker under its own device client, the session end driven by hand.
struct Bridge
{
    // Declared first and so destroyed last: the peer is built on the service that this client
    // hands out.
    std::unique_ptr<PnxClient> client;
    std::unique_ptr<GatewayPeer> peer;
    std::unique_ptr<QSignalSpy> deviceInit;
    std::unique_ptr<QSignalSpy> deviceDone;

    // Valid after start() has made the client; the two helpers below depend on it as well.
    QPnxService& service() const { return *client->service(); }
    QString key() const { return service().sessionKey().toString(); }
    // The name under which the broker's log lists this connection; the tests use it to pick out
    // their own lines.
    QString sessionId() const { return service().brokerSocket()->sessionId(); }

    // `beforeStart` runs between construction and start, the one moment when a test can prepare
    // the service. The client's start returns with the outcome already settled, so the state can
    // be read directly after it. On failure the function returns false and makes no peer.
    bool start(const QString& url, const QString& password = QString(),
               const std::function<void(QPnxService&)>& beforeStart = nullptr)
    {
        client = std::make_unique<PnxClient>(nullptr, 0);
        if (beforeStart)
            beforeStart(service());
        // Both spies are attached before the start, because deviceInit is already emitted while it
        // runs.
        deviceInit = std::make_unique<QSignalSpy>(client.get(), &ClientBase::deviceInit);
        deviceDone = std::make_unique<QSignalSpy>(client.get(), &ClientBase::deviceDone);
        client->start(PnxSrcType::BROKER, url, password, 1, false);
        if (service().state() != QAbstractService::RunningState)
            return false;
        peer = std::make_unique<GatewayPeer>(service());
        return true;
    }

    // The handshake of a first connection; true when the archive came with it.
    bool handshake()
    {
        peer->initReq(0);
        const QVector<GatewayAnswer> answers = peer->collectCount(1);
        // The size is tested first, since an empty vector has no answers[0]. The blob must equal
        // the service's archive byte for byte.
        return answers.size() == 1 && answers[0].type == LNavoPacketType::INIT_RSP && answers[0].attr == 1
            && answers[0].blob == service().archive();
    }
};

} // namespace

// Each test builds its own Bridge, while m_broker and the options are shared by the whole class.
// Tests that stop the broker, need a login or need a broker without an archive start one of their
// own, so that the shared one keeps its archive for the rest. Much of the checking reads the
// broker's log, which shows what really went over the wire.
class TestPnxBridge : public QObject
{
    Q_OBJECT

    Broker m_broker;
    // Made once in initTestCase() and then used as the reference for what a bridge has fetched,
    // and as the content of the private brokers.
    QByteArray m_archive;
    std::unique_ptr<System::CoreOptions> m_options;

    // Called before the bridge starts, as the dialect already decides which topics the start
    // subscribes to.
    void setDialect(bool ferro, bool disabled = false)
    {
        m_options->setUseFerroProto(ferro);
        m_options->setDisableDeviceControl(disabled);
    }

    // Started, handshake done, with the client's own topics subscribed as a broker session does.
    void startReady(Bridge& bridge)
    {
        QVERIFY(bridge.start(m_broker.url()));
        QVERIFY(bridge.handshake());
        // Waiting for the third SUBACK matters to callers that publish next: a message without the
        // retain flag reaches only subscriptions the broker already holds.
        bridge.peer->subscribeReq({"Project/5/Hash", "Application/Dashboard/WebToken"});
        // The fetch's, the bridge's and the client's own.
        QVERIFY(m_broker.waitForLog(QStringLiteral("Sending SUBACK to %1").arg(bridge.sessionId()), 3));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Signal spies and queued connections store arguments by their meta type, so these types
        // have to be registered before a signal carries them.
        qRegisterMetaType<QAbstractService::ServiceState>();
        qRegisterMetaType<QAbstractService::ServiceError>();
        m_options = std::make_unique<System::CoreOptions>();
        QVERIFY2(m_broker.start(), qPrintable(m_broker.errorString()));
        m_archive = BelvoTest::bridgeArchive();
        // Published once, before the first test, so that the bridges started on m_broker find an
        // archive to fetch.
        QVERIFY(BelvoTest::publishArchive(m_broker, m_archive));
    }

    void init()
    {
        // Runs before each test function and each of its data rows. It goes back to the Rozodu
        // dialect with device control allowed, so a Ferro row leaves nothing behind, and it marks
        // the log so that the counts below start at this test.
        setDialect(false);
        m_broker.markLog();
    }

    // ---- start ----

    void startAdoptsTheFetchConnection()
    {
        // A broker project has no twins: the variable manager is neither purged nor reset.
        struct : IVariableProcessor {
            void ProcessVariable(const Variable&, bool) override {}
        } processor;
        Bridge bridge;
        // The processor is registered before the start, so a purge or reset during the start would
        // show as a different pointer below. It is declared ahead of the bridge and therefore
        // outlives the service that points to it.
        QVERIFY(bridge.start(m_broker.url(), QString(),
                             [&](QPnxService& s) { s.variableManager().registerVariable(lightVariable, &processor); }));
        QPnxService& service = bridge.service();
        QCOMPARE(service.variableManager().variableProcessor(lightVariable), &processor);

        // One connection carried the fetch and now carries the session.
        const QString id = bridge.sessionId();
        // The count covers the whole start, so a second connection opened for the session would
        // make it two. In mosquitto's notation c1 is a clean session and k60 a keep-alive of 60
        // seconds.
        QCOMPARE(m_broker.logCount(QStringLiteral("New client connected")), 1);
        QCOMPARE(m_broker.logCount(QStringLiteral("as %1 (p2, c1, k60)").arg(id)), 1);
        QCOMPARE(m_broker.logCount(QStringLiteral("\tProject/+/Cvp (QoS 2)")), 1);
        QVERIFY(service.brokerSocket()->isValid());
        // The socket's connected() gave the device client its one deviceInit, not running().
        QCOMPARE(bridge.deviceInit->count(), 1);

        QCOMPARE(service.archive(), m_archive);
        // The hash is the checksum over the raw archive bytes; hashChangeAnnouncedOnce() compares
        // announced hashes against this value.
        QCOMPARE(service.archiveHash(), qChecksum32(m_archive.constData(), m_archive.size()));
        QVERIFY(service.root());
        QCOMPARE(service.root()->projectID(), 5);
        QCOMPARE(service.root()->engineries().size(), 2);
        QCOMPARE(service.root()->subgineries().size(), 1);
        QVERIFY(service.root()->servers().isEmpty());   // equipment only
        QVERIFY(service.lightIndex());
        QVERIFY(!service.registry());
        // 17 is a device and 3 a subsystem, and both resolve through the same lookup. The archive
        // has no 99, so the result is empty.
        QCOMPARE(service.topicTypeSuffixById(17), QStringLiteral("DimmingLight"));
        QCOMPARE(service.topicTypeSuffixById(3), QStringLiteral("Lighting"));
        QCOMPARE(service.topicTypeSuffixById(99), QString());

        const QAbstractSocket* socket = service.brokerSocket()->socket();
        // The source names the local end of the broker connection. The next check rules out port
        // 0, because a closed socket could otherwise give the same text on both sides.
        QCOMPARE(service.source(), QStringLiteral("127.0.0.1:%1").arg(socket->localPort()));
        QVERIFY(socket->localPort() != 0);
        QCOMPARE(bridge.client->getInfo(true), QStringLiteral("QPnxService: BROKER; ") + service.source());

        // The archive in the handshake, and nothing after it: no initial values, no presets.
        QVERIFY(bridge.handshake());
        QVERIFY(bridge.peer->collect(200).isEmpty());
        // Both queues are checked together: a broker session has no stored states waiting for the
        // client.
        QCOMPARE(service.pendingVariables() + service.pendingStateItems(), 0);
    }

    void subscriptions_data()
    {
        QTest::addColumn<bool>("ferro");
        QTest::addColumn<QStringList>("topics");
        // {key} stands for the session key, which does not exist yet when the rows are built; the
        // test puts it in after the start.
        QTest::newRow("rozodu") << false
                                << QStringList{"Navo3/State/5/Equipment/#", "Navo3/Reply/5/{key}/#",
                                               "Rozodu/State/5/Equipment/#", "Rozodu/Reply/5/{key}/#",
                                               "Project/5/Local/Preset/#"};
        QTest::newRow("ferro") << true
                               << QStringList{"Ferro/State/5/Equipment/#", "Ferro/Reply/5/{key}/#",
                                              "Project/5/Local/Preset/#"};
    }

    void subscriptions()
    {
        QFETCH(bool, ferro);
        QFETCH(QStringList, topics);
        setDialect(ferro);
        Bridge bridge;
        QVERIFY(bridge.start(m_broker.url()));
        const QString id = bridge.sessionId();
        // The second SUBACK shows that the bridge's own subscription has been handled in full, so
        // the log can be read from here on.
        QVERIFY(m_broker.waitForLog(QStringLiteral("Sending SUBACK to %1").arg(id), 2));
        // The fetch's SUBSCRIBE, then the bridge's one with exactly its topics, in order.
        const QStringList lines = m_broker.log().split('\n');
        int subscribe = -1;
        // `seen` goes up only on matching lines, because the text is tested first. The first match
        // is the fetch and the second the bridge; with fewer than two, `subscribe` stays -1 and
        // the next check fails.
        for (int i = 0, seen = 0; i < lines.size(); ++i)
            if (lines[i].contains(QStringLiteral("Received SUBSCRIBE from %1").arg(id)) && ++seen == 2)
                subscribe = i;
        QVERIFY(subscribe >= 0);
        QStringList subscribed;
        // mosquitto lists the topics on lines of their own between the SUBSCRIBE and the SUBACK.
        // Cutting after ": \t" drops the time stamp, so "...: \tProject/5/Local/Preset/# (QoS 2)"
        // becomes the plain topic. Another QoS would leave its suffix on and fail the comparison.
        for (int i = subscribe + 1; i < lines.size() && !lines[i].contains(QStringLiteral("Sending SUBACK")); ++i)
            if (lines[i].contains(QStringLiteral(": \t")))
                subscribed << lines[i].section(QStringLiteral(": \t"), 1).remove(QStringLiteral(" (QoS 2)"));
        topics.replaceInStrings(QStringLiteral("{key}"), bridge.key());
        QCOMPARE(subscribed, topics);

        // The client's own lists reach the broker as they are.
        bridge.peer->subscribeReq({"Custom/one", "Custom/two/#"});
        QVERIFY(m_broker.waitForLog(QStringLiteral("Sending SUBACK to %1").arg(id), 3));
        QCOMPARE(m_broker.logCount(QStringLiteral("\tCustom/one (QoS 2)")), 1);
        QCOMPARE(m_broker.logCount(QStringLiteral("\tCustom/two/# (QoS 2)")), 1);
        // The false turns the same call into an unsubscription.
        bridge.peer->subscribeReq({"Custom/one"}, false);
        QVERIFY(m_broker.waitForLog(QStringLiteral("Received UNSUBSCRIBE from %1").arg(id)));
    }

    // ---- outgoing ----

    void legacyCommands_data()
    {
        QTest::addColumn<bool>("request");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("topic");
        QTest::newRow("command") << false << false << 0 << "Navo3/Command/5/Equipment/DimmingLight/17/3";
        QTest::newRow("request") << true << false << 0 << "Navo3/Command/5/{key}/Equipment/DimmingLight/17/3";
        // Disabled control stops a plain command with -1 and publishes nothing. The request in the
        // row below only asks, so it still goes out and is answered with 0.
        QTest::newRow("command, control disabled") << false << true << -1 << QString();
        QTest::newRow("request, control disabled")
            << true << true << 0 << "Navo3/Command/5/{key}/Equipment/DimmingLight/17/3";
    }

    void legacyCommands()
    {
        QFETCH(bool, request);
        QFETCH(bool, disabled);
        QFETCH(int, result);
        QFETCH(QString, topic);
        setDialect(false, disabled);
        Bridge bridge;
        startReady(bridge);
        // The watcher has to be subscribed before the command is sent, or the broker would have
        // nobody to pass it to.
        BrokerWatch watch(m_broker, {"Navo3/#"});
        QVERIFY(watch.isSubscribed());

        const Variable variable = intVariable(lightVariable, 42, request);
        bridge.peer->commandReq({variable});
        const QVector<GatewayAnswer> answers = bridge.peer->collectCount(1);
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers[0].type, quint32(LNavoPacketType::COMMAND_RSP));
        QCOMPARE(answers[0].id, lightVariable);
        QCOMPARE(answers[0].result, result);

        // Stays empty for a refused command, which turns the comparison into a check that nothing
        // was published. Otherwise one line is expected: topic, space, the variable's bytes,
        // newline.
        QByteArray expected;
        if (!topic.isEmpty())
            expected = topic.replace(QStringLiteral("{key}"), bridge.key()).toLatin1() + ' '
                + BelvoTest::variableBytes(variable) + '\n';
        QCOMPARE(watch.drain(), expected);
    }

    void items_data()
    {
        QTest::addColumn<bool>("ferro");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<int>("ackCode");     // -2: none from the gateway, -1: the failed result
        QTest::addColumn<QString>("topic");
        // Members that the published JSON must contain; others may be there too. Those that must
        // not appear go into `absent`.
        QTest::addColumn<QJsonObject>("payload");
        QTest::addColumn<QStringList>("absent");

        const int on = ClassId::DimmingLight_On;
        const int alarms = ClassId::Indicator_Alarms;
        // In the Rozodu dialect the item travels nearly as it came, with its key and its data
        // object, on a topic that names the session. The gateway acknowledges it at once.
        QTest::newRow("rozodu set") << false << false << itemsText(commandItem("set", 17, on)) << 0
                                    << "Rozodu/Command/5/{key}/Equipment/DimmingLight/17/On"
                                    << QJsonObject{{"action", "set"}, {"data", QJsonObject{{"value", true}}},
                                                   {"key", "{0000000a-0000-0000-0000-000000000001}"}}
                                    << QStringList();
        // Here the tag is not part of the topic; the Ferro row for the same address ends in
        // /Alarms/a1 instead.
        QTest::newRow("rozodu tagged get") << false << false << itemsText(commandItem("get", 8, alarms, "a1")) << 0
                                           << "Rozodu/Command/5/{key}/Equipment/Indicator/8/Alarms"
                                           << QJsonObject{{"action", "get"}} << QStringList();
        // A Ferro set is flattened: the value moves from the data object to the top level beside
        // the timestamp. Neither key nor session is sent, and the gateway gives no
        // acknowledgement.
        QTest::newRow("ferro set") << true << false << itemsText(commandItem("set", 17, on)) << -2
                                   << "Ferro/Set/5/Equipment/DimmingLight/17/On"
                                   << QJsonObject{{"value", true}, {"timestamp", "2026-03-01T10:00:00.000"}}
                                   << QStringList{"key", "session"};
        // A get becomes a Renew. Its key is built from the address, 17 and DimmingLight_On giving
        // "17:DimmingLight/On", and the session names the reply topic's key. The "ferro reply" row
        // of incoming_data() reads a key of this form back into an address.
        QTest::newRow("ferro get") << true << false << itemsText(commandItem("get", 17, on)) << -2
                                   << "Ferro/Renew/5/Equipment/DimmingLight/17/On"
                                   << QJsonObject{{"key", "17:DimmingLight/On"}, {"session", "{key}"},
                                                  {"value", QJsonValue::Null}}
                                   << QStringList();
        QTest::newRow("ferro tagged run") << true << false << itemsText(commandItem("run", 8, alarms, "a1")) << -2
                                          << "Ferro/Renew/5/Equipment/Indicator/8/Alarms/a1"
                                          << QJsonObject{{"key", "8:Indicator/Alarms/a1"}, {"session", "{key}"}}
                                          << QStringList();
        // Refused as a whole packet with result -1, not with an error inside an acknowledgement as
        // in the rows below.
        QTest::newRow("ferro state is not sent") << true << false << itemsText(commandItem("state", 17, on)) << -1
                                                 << QString() << QJsonObject() << QStringList();
        // No topic can be built for class 424242, so the item is acknowledged with code 1 and
        // nothing is published. The dialect makes no difference to this.
        QTest::newRow("null topic tail") << false << false << itemsText(commandItem("set", 17, 424242)) << 1
                                         << QString() << QJsonObject() << QStringList();
        QTest::newRow("ferro null topic tail") << true << false << itemsText(commandItem("get", 17, 424242)) << 1
                                               << QString() << QJsonObject() << QStringList();
        QTest::newRow("set, control disabled") << false << true << itemsText(commandItem("set", 17, on)) << 2
                                               << QString() << QJsonObject() << QStringList();
        QTest::newRow("ferro set, control disabled") << true << true << itemsText(commandItem("set", 17, on)) << 2
                                                     << QString() << QJsonObject() << QStringList();
        // Disabled control holds back sets alone: a get changes nothing on the device and still
        // goes out.
        QTest::newRow("ferro get, control disabled") << true << true << itemsText(commandItem("get", 17, on)) << -2
                                                     << "Ferro/Renew/5/Equipment/DimmingLight/17/On"
                                                     << QJsonObject{{"key", "17:DimmingLight/On"}} << QStringList();
    }

    void items()
    {
        QFETCH(bool, ferro);
        QFETCH(bool, disabled);
        QFETCH(QByteArray, item);
        QFETCH(int, ackCode);
        QFETCH(QString, topic);
        QFETCH(QJsonObject, payload);
        QFETCH(QStringList, absent);
        setDialect(ferro, disabled);
        Bridge bridge;
        startReady(bridge);
        BrokerWatch watch(m_broker, {"Rozodu/#", "Ferro/#"});
        QVERIFY(watch.isSubscribed());

        bridge.peer->rozoduSyn(item);
        // Collects for a fixed time rather than for a count, so an unexpected or doubled answer is
        // seen too.
        const QVector<GatewayAnswer> answers = bridge.peer->collect(150);
        if (ackCode == -2) {
            QVERIFY(answers.isEmpty());
        } else {
            QCOMPARE(answers.size(), 1);
            QCOMPARE(answers[0].type, quint32(LNavoPacketType::ROZODU_ACK));
            if (ackCode == -1) {
                QCOMPARE(answers[0].result, -1);
            } else {
                // The packet's result is 0 even when the item was refused; the refusal is found in
                // the item's own `error` member.
                QCOMPARE(answers[0].result, 0);
                const QJsonArray acks = objectOf(answers[0].blob).value("items").toArray();
                QCOMPARE(acks.size(), 1);
                const QJsonObject ack = acks[0].toObject();
                const QJsonObject sent = objectOf(item).value("items").toArray()[0].toObject();
                QJsonObject address = sent.value("address").toObject();
                // The address must come back whole, with its tag, as the client uses it to match
                // the answer to the item.
                QCOMPARE(ack.value("address").toObject(), address);
                // The keys of acknowledgements are dropped in the server's dialect.
                QCOMPARE(ack.value("key").toString(), ferro ? QString() : sent.value("key").toString());
                if (ackCode == 0) {
                    QVERIFY(!ack.contains("error"));
                } else {
                    QCOMPARE(ack.value("error").toObject().value("code").toInt(), ackCode);
                    QCOMPARE(ack.value("error").toObject().value("message").toString(),
                             ackCode == 1 ? QStringLiteral("null topic tail") : QStringLiteral("control disabled"));
                }
            }
        }

        const QByteArray published = watch.drain();
        if (topic.isEmpty()) {
            QCOMPARE(published, QByteArray());
            return;
        }
        // Building the prefix with the trailing space makes the topic match to its end; a topic
        // with one more level would fail here.
        const QByteArray prefix = topic.replace(QStringLiteral("{key}"), bridge.key()).toLatin1() + ' ';
        QVERIFY2(published.startsWith(prefix), published.constData());
        QVERIFY(published.endsWith('\n'));
        // A single newline means a single message, since compact JSON contains none of its own.
        QCOMPARE(published.count('\n'), 1);
        const QJsonObject json = objectOf(published.mid(prefix.size()).chopped(1));
        // Puts the real session key into the expected members. Only top-level values that are
        // exactly "{key}" are replaced, which is where `session` stands.
        for (auto it = payload.begin(); it != payload.end(); ++it)
            if (it.value() == QJsonValue(QStringLiteral("{key}")))
                it.value() = bridge.key();
        QVERIFY(containsAll(json, payload));
        for (const QString& key : absent)
            QVERIFY2(!json.contains(key), qPrintable(key));
    }

    void brokerDownAnswersFailure()
    {
        // A broker of its own, as stopping the shared one would take the archive from the other
        // tests.
        Broker broker;
        QVERIFY(BelvoTest::startBrokerWithArchive(broker, m_archive));
        Bridge bridge;
        QVERIFY(bridge.start(broker.url()));
        QVERIFY(bridge.handshake());
        broker.stop();
        // The loss is noticed in the event loop, which this macro keeps running until the socket
        // reports it.
        QTRY_VERIFY(!bridge.service().brokerSocket()->isValid());
        QCOMPARE(bridge.deviceDone->count(), 1);

        // Sent while there is no connection. The answers are expected in the order of the two
        // calls.
        bridge.peer->commandReq({intVariable(lightVariable, 1)});
        bridge.peer->rozoduSyn(itemsText(commandItem("set", 17, ClassId::DimmingLight_On)));
        const QVector<GatewayAnswer> answers = bridge.peer->collect(150);
        // The variable is answered as failed; the item's one acknowledgement carries the error.
        QCOMPARE(answers.size(), 2);
        QCOMPARE(answers[0].type, quint32(LNavoPacketType::COMMAND_RSP));
        QCOMPARE(answers[0].result, -1);
        QCOMPARE(answers[1].type, quint32(LNavoPacketType::ROZODU_ACK));
        QCOMPARE(answers[1].result, 0);
        const QJsonArray acks = objectOf(answers[1].blob).value("items").toArray();
        QCOMPARE(acks.size(), 1);
        QCOMPARE(acks[0].toObject().value("key").toString(), QStringLiteral("{0000000a-0000-0000-0000-000000000001}"));
        QCOMPARE(acks[0].toObject().value("error").toObject().value("code").toInt(), PnxBridge::notPublishedCode);

        // Nothing was kept for later: the broker back sees no command.
        QVERIFY(broker.restart());
        // Allows for the socket's own pause before it reconnects. The further 200 ms give a
        // command held back somewhere the time to go out, so that the zero below means something.
        QTRY_VERIFY_WITH_TIMEOUT(bridge.service().brokerSocket()->isValid(), 5000);
        QTest::qWait(200);
        QCOMPARE(broker.logCount(QStringLiteral("Received PUBLISH from %1").arg(bridge.sessionId())), 0);
    }

    // ---- incoming ----

    void incoming_data()
    {
        QTest::addColumn<bool>("ferro");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("type");          // 0: nothing
        QTest::addColumn<QJsonObject>("item");  // ROZODU_ITEM: members the item has

        const QByteArray state = R"({"key":"{0000000b-0000-0000-0000-000000000001}","timestamp":"2026-03-01T10:00:00.000",)"
                                 R"("address":{"id":17,"class":1010201},"action":"state","data":{"value":true}})";
        // State and reply topics lead to the same STATE_IND; the client cannot tell from the
        // packet which one it was.
        QTest::newRow("navo3 state") << false << "Navo3/State/5/Equipment/DimmingLight/17/3"
                                     << BelvoTest::variableBytes(intVariable(lightVariable, 42))
                                     << int(LNavoPacketType::STATE_IND) << QJsonObject();
        QTest::newRow("navo3 reply") << false << "Navo3/Reply/5/{key}/Equipment/DimmingLight/17/3"
                                     << BelvoTest::variableBytes(intVariable(lightVariable, 42))
                                     << int(LNavoPacketType::STATE_IND) << QJsonObject();
        QTest::newRow("rozodu state") << false << "Rozodu/State/5/Equipment/DimmingLight/17/On" << state
                                      << int(LNavoPacketType::ROZODU_ITEM) << objectOf(state);
        // A bare reply topic names no device, so the address has to come from the payload.
        QTest::newRow("rozodu reply") << false << "Rozodu/Reply/5/{key}" << state
                                      << int(LNavoPacketType::ROZODU_ITEM) << objectOf(state);
        // The bridge subscribes to replies under its own session key alone, so nothing reaches the
        // client.
        QTest::newRow("rozodu reply of another session")
            << false << "Rozodu/Reply/5/{00000000-0000-0000-0000-0000000000ff}" << state << 0 << QJsonObject();
        // The Ferro payload holds just a value and a time. The gateway adds the action, takes id
        // 17 and the class from the topic, and puts the value into a data object.
        QTest::newRow("ferro state")
            << true << "Ferro/State/5/Equipment/DimmingLight/17/On"
            << QByteArray(R"({"timestamp":"2026-03-01T10:00:00.000","value":true})")
            << int(LNavoPacketType::ROZODU_ITEM)
            << QJsonObject{{"action", "state"},
                           {"address", QJsonObject{{"id", 17}, {"class", int(ClassId::DimmingLight_On)}}},
                           {"timestamp", "2026-03-01T10:00:00.000"},
                           {"data", QJsonObject{{"value", true}}}};
        // A null that is marked invalid is replaced by the default data of the class. The row
        // after it shows that a null without the mark is passed on as null.
        QTest::newRow("ferro invalid null")
            << true << "Ferro/State/5/Equipment/DimmingLight/17/On"
            << QByteArray(R"({"timestamp":"2026-03-01T10:00:00.000","invalid":true,"value":null})")
            << int(LNavoPacketType::ROZODU_ITEM)
            << QJsonObject{{"data", Rozodu::defaultData(ClassId::DimmingLight_On)}};
        QTest::newRow("ferro null, valid") << true << "Ferro/State/5/Equipment/DimmingLight/17/On"
                                           << QByteArray(R"({"value":null})") << int(LNavoPacketType::ROZODU_ITEM)
                                           << QJsonObject{{"data", QJsonObject{{"value", QJsonValue::Null}}}};
        // The address is read from the key: "8:Indicator/Alarms/a1" splits into id 8, the class
        // Indicator_Alarms and the tag a1. The session member in the payload is not compared with
        // anything, as "x" is accepted.
        QTest::newRow("ferro reply")
            << true << "Ferro/Reply/5/{key}"
            << QByteArray(R"({"key":"8:Indicator/Alarms/a1","session":"x","value":3})")
            << int(LNavoPacketType::ROZODU_ITEM)
            << QJsonObject{{"action", "state"},
                           {"address",
                            QJsonObject{{"id", 8}, {"class", int(ClassId::Indicator_Alarms)}, {"tag", "a1"}}},
                           {"data", QJsonObject{{"value", 3}}}};
        QTest::newRow("ferro reply with a bad key") << true << "Ferro/Reply/5/{key}"
                                                    << QByteArray(R"({"key":"nonsense","value":3})") << 0
                                                    << QJsonObject();
        // The preset arrives through the bridge's own subscription, the web token through the list
        // that startReady() sends for the client. Both are handed on with topic and bytes
        // unchanged.
        QTest::newRow("preset") << false << "Project/5/Local/Preset/ButtonPreset/1" << QByteArray(R"({"name":"p"})")
                                << int(LNavoPacketType::DIR_BROKER_MSG) << QJsonObject();
        QTest::newRow("web token") << true << "Application/Dashboard/WebToken" << QByteArray("token text")
                                   << int(LNavoPacketType::DIR_BROKER_MSG) << QJsonObject();
    }

    void incoming()
    {
        QFETCH(bool, ferro);
        QFETCH(QString, topic);
        QFETCH(QByteArray, payload);
        QFETCH(int, type);
        QFETCH(QJsonObject, item);
        setDialect(ferro);
        Bridge bridge;
        startReady(bridge);
        topic.replace(QStringLiteral("{key}"), bridge.key());
        QVERIFY(BelvoTest::publishBytes(m_broker, topic, payload));
        // With an answer expected, one is collected; otherwise the full 300 ms must pass in
        // silence.
        const QVector<GatewayAnswer> answers = type ? bridge.peer->collectCount(1) : bridge.peer->collect(300);
        if (!type) {
            QVERIFY(answers.isEmpty());
            return;
        }
        QCOMPARE(answers.size(), 1);
        const GatewayAnswer& answer = answers[0];
        QCOMPARE(int(answer.type), type);
        switch (type) {
        case LNavoPacketType::STATE_IND:
            QCOMPARE(answer.variables.size(), 1);
            QCOMPARE(answer.variables[0].getId(), lightVariable);
            QCOMPARE(answer.variables[0].getVal().GetInt(), 42);
            break;
        case LNavoPacketType::ROZODU_ITEM:
            QVERIFY2(containsAll(objectOf(answer.blob), item), answer.blob.constData());
            break;
        case LNavoPacketType::DIR_BROKER_MSG:
            QCOMPARE(answer.topic, topic);
            QCOMPARE(answer.blob, payload);
            break;
        }
        // One message must give one answer, so a second packet in the next 100 ms is a failure.
        QVERIFY(bridge.peer->collect(100).isEmpty());
    }

    void emptyPayloadOnlyLogs_data()
    {
        QTest::addColumn<bool>("ferro");
        QTest::addColumn<QString>("topic");
        QTest::newRow("navo3") << false << "Navo3/State/5/Equipment/DimmingLight/17/3";
        QTest::newRow("rozodu") << false << "Rozodu/State/5/Equipment/DimmingLight/17/On";
        QTest::newRow("ferro") << true << "Ferro/State/5/Equipment/DimmingLight/17/On";
    }

    void emptyPayloadOnlyLogs()
    {
        QFETCH(bool, ferro);
        QFETCH(QString, topic);
        setDialect(ferro);
        Bridge bridge;
        startReady(bridge);
        BelvoTest::MessageCapture cap;
        // The -n option sends a message of zero length, which is how MQTT clears a retained topic.
        // There is no value in it, so the client gets nothing and a log line is all that remains.
        QVERIFY(m_broker.publish({"-t", topic, "-n"}));
        QVERIFY(bridge.peer->collect(300).isEmpty());
        QCOMPARE(cap.count(QtInfoMsg, QStringLiteral(" Reset topic: ") + topic), 1);
    }

    // A payload that is not exactly its record is dropped; the stream stays in step.
    void badPayloads_data()
    {
        QTest::addColumn<bool>("ferro");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QByteArray>("bad");
        QTest::addColumn<QByteArray>("good");
        const QString navo = QStringLiteral("Navo3/State/5/Equipment/DimmingLight/17/3");
        const QByteArray variable = BelvoTest::variableBytes(intVariable(lightVariable, 42));
        const QString rozodu = QStringLiteral("Rozodu/State/5/Equipment/DimmingLight/17/On");
        const QByteArray item = R"({"address":{"id":17,"class":1010201},"action":"state","data":{"value":true}})";
        const QString ferro = QStringLiteral("Ferro/State/5/Equipment/DimmingLight/17/On");
        const QByteArray packet = R"({"value":true})";
        // The length has to fit exactly: one byte less, one byte more and a second complete
        // variable are all refused, although two of these three begin with a valid record.
        QTest::newRow("navo3 short") << false << navo << variable.chopped(1) << variable;
        QTest::newRow("navo3 long") << false << navo << variable + '\0' << variable;
        QTest::newRow("navo3 two variables") << false << navo << variable + variable << variable;
        // A valid variable with four more bytes behind it. They must not reach the client's
        // stream, where they would stand at the place of the next packet.
        QTest::newRow("navo3 forged handshake") << false << navo << variable + QByteArray("NVO3", 4) << variable;
        QTest::newRow("rozodu broken json") << false << rozodu << QByteArray(R"({"action":"state")") << item;
        QTest::newRow("rozodu array") << false << rozodu << QByteArray("[1,2]") << item;
        // Each half is valid, but two objects one after the other are not one JSON document.
        QTest::newRow("rozodu two objects") << false << rozodu << item + item << item;
        // The action must be present, known and a string; these three rows break one condition
        // each and keep the address valid.
        QTest::newRow("rozodu without action")
            << false << rozodu << QByteArray(R"({"address":{"id":17,"class":1010201},"data":{"value":true}})") << item;
        QTest::newRow("rozodu unknown action")
            << false << rozodu << QByteArray(R"({"address":{"id":17,"class":1010201},"action":"jump"})") << item;
        QTest::newRow("rozodu action not text")
            << false << rozodu << QByteArray(R"({"address":{"id":17,"class":1010201},"action":4})") << item;
        // Qt's reader would lose the memory of every address but the last.
        QByteArray repeated = R"({"action":"state")";
        // Makes sixteen equal `address` members in one object. The values agree with each other,
        // so the repetition itself is what gets the payload refused.
        for (int i = 0; i < 16; ++i)
            repeated += R"(,"address":{"id":17,"class":1010201})";
        QTest::newRow("rozodu repeated address") << false << rozodu << repeated + R"(,"data":{"value":true}})" << item;
        QTest::newRow("ferro broken json") << true << ferro << QByteArray("{") << packet;
        // An array and a number are valid JSON, yet a Ferro packet has to be an object.
        QTest::newRow("ferro array") << true << ferro << QByteArray("[]") << packet;
        QTest::newRow("ferro number") << true << ferro << QByteArray("1") << packet;
        // The last `value` equals the one in the good packet, so a reader that simply kept the
        // last would accept this.
        QTest::newRow("ferro repeated value")
            << true << ferro << QByteArray(R"({"value":{"on":true},"value":{"on":true},"value":true})") << packet;
    }

    void badPayloads()
    {
        QFETCH(bool, ferro);
        QFETCH(QString, topic);
        QFETCH(QByteArray, bad);
        QFETCH(QByteArray, good);
        setDialect(ferro);
        Bridge bridge;
        startReady(bridge);
        BelvoTest::MessageCapture cap;
        // The bad payload goes first on the same topic. If it were let through, or left the stream
        // out of step, the one answer collected below would not be the good record alone.
        QVERIFY(BelvoTest::publishBytes(m_broker, topic, bad));
        QVERIFY(BelvoTest::publishBytes(m_broker, topic, good));
        const QVector<GatewayAnswer> answers = bridge.peer->collectCount(1);
        QCOMPARE(answers.size(), 1);
        if (topic.startsWith(QLatin1String("Navo3"))) {
            QCOMPARE(answers[0].type, quint32(LNavoPacketType::STATE_IND));
            QCOMPARE(answers[0].variables.size(), 1);
            QCOMPARE(answers[0].variables[0].getVal().GetInt(), 42);
        } else {
            QCOMPARE(answers[0].type, quint32(LNavoPacketType::ROZODU_ITEM));
        }
        QVERIFY(bridge.peer->collect(100).isEmpty());
        // Exactly one warning: the bad payload is reported once and the good one not at all.
        QCOMPARE(cap.texts(QtWarningMsg).filter(QStringLiteral("broker message dropped: ") + topic).size(), 1);
    }

    void hashChangeAnnouncedOnce()
    {
        Bridge bridge;
        startReady(bridge);
        const QString same = QString::number(bridge.service().archiveHash());
        // Traced in order: the current hash and a text that is no number are ignored, 12345
        // differs and is announced, going back to the old hash says nothing, and 67890 is new but
        // comes after the one announcement. The state carries over between the steps, so their
        // order matters.
        const QVector<QPair<QString, bool>> steps{{same, false}, {"not a number", false}, {"12345", true},
                                                   {same, false},  {"67890", false}};
        for (const auto& step : steps) {
            QVERIFY(m_broker.publish({"-t", "Project/5/Hash", "-m", step.first}));
            const QVector<GatewayAnswer> answers = step.second ? bridge.peer->collectCount(1) : bridge.peer->collect(200);
            QCOMPARE(answers.size(), step.second ? 1 : 0);
            if (step.second) {
                QCOMPARE(answers[0].type, quint32(LNavoPacketType::CVP_HASH_IND));
                // The indication passes the hash on as the text that was received, not as a binary
                // number.
                QCOMPARE(answers[0].blob, step.first.toLatin1());
            }
        }
    }

    // ---- life cycle ----

    void reconnectionRenewsSubscriptions()
    {
        Broker broker;
        QVERIFY(BelvoTest::startBrokerWithArchive(broker, m_archive));
        Bridge bridge;
        QVERIFY(bridge.start(broker.url()));
        QVERIFY(bridge.handshake());
        const QString id = bridge.sessionId();
        // Both start-up subscriptions are finished before the client adds its own, which keeps the
        // later log counts clear.
        QVERIFY(broker.waitForLog(QStringLiteral("Sending SUBACK to %1").arg(id), 2));
        // The client's own topics, one of them given up again before the outage.
        bridge.peer->subscribeReq({"Project/5/Hash", "Application/Dashboard/WebToken", "Custom/gone"});
        // A topic given up must also leave the list that is kept for renewal; the check for
        // Custom/gone at the end depends on this.
        bridge.peer->subscribeReq({"Custom/gone"}, false);
        QVERIFY(broker.waitForLog(QStringLiteral("Received UNSUBSCRIBE from %1").arg(id)));

        broker.stop();
        QTRY_COMPARE(bridge.deviceDone->count(), 1);
        QVERIFY(broker.restart());
        QElapsedTimer clock;
        clock.start();
        // The first deviceInit came from the start, so the second belongs to the new connection.
        // The clock began when the broker was back, which makes the bound below a measure of the
        // socket's own pause.
        QTRY_VERIFY_WITH_TIMEOUT(bridge.deviceInit->count() == 2, 6000);
        // Paced by the socket, not retried in a loop.
        QVERIFY2(clock.elapsed() >= 1500, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(broker.logCount(QStringLiteral("as %1 (p2, c1, k60)").arg(id)), 1);
        // Renewal takes two rounds, the bridge's topics with the first SUBACK and the client's
        // with the second. It is needed because a clean session leaves the broker with no memory
        // of the old subscriptions.
        QVERIFY(broker.waitForLog(QStringLiteral("Sending SUBACK to %1").arg(id)));
        QCOMPARE(broker.logCount(QStringLiteral("\tRozodu/Reply/5/%1/# (QoS 2)").arg(bridge.key())), 1);
        QVERIFY(broker.waitForLog(QStringLiteral("Sending SUBACK to %1").arg(id), 2));
        QCOMPARE(broker.logCount(QStringLiteral("\tProject/5/Hash (QoS 2)")), 1);
        QCOMPARE(broker.logCount(QStringLiteral("\tApplication/Dashboard/WebToken (QoS 2)")), 1);
        // Searched without the QoS suffix, so that any line listing the topic would count.
        QCOMPARE(broker.logCount(QStringLiteral("\tCustom/gone")), 0);
        // An outage does not end the service; it stays running while the socket comes back.
        QCOMPARE(bridge.service().state(), QAbstractService::RunningState);
    }

    void stopSaysDisconnect()
    {
        Bridge bridge;
        QVERIFY(bridge.start(m_broker.url()));
        const QString id = bridge.sessionId();
        bridge.client->stop();
        // The broker must log the MQTT goodbye itself; a socket that was merely closed would leave
        // a different line.
        QVERIFY(m_broker.waitForLog(QStringLiteral("Received DISCONNECT from %1").arg(id)));
        QCOMPARE(bridge.service().state(), QAbstractService::StoppedState);
        // A stop releases the fetched project along with the connection: archive, model and light
        // index.
        QVERIFY(bridge.service().archive().isEmpty());
        QVERIFY(!bridge.service().root());
        QVERIFY(!bridge.service().lightIndex());
        // The broker wiring is gone with the stop: a lost connection no longer reaches the client.
        QCOMPARE(bridge.deviceDone->count(), 1);
    }

    void stopSendsWhatCameBefore()
    {
        // Twenty times in a row, as the broker may or may not have answered yet: the broker's
        // UNSUBACK is still unread when the stop closes, and the goodbye must reach the broker
        // as one, never taken for a lost connection.
        for (int run = 0; run < 20; ++run) {
            // Each run has to count its own lines only, so the log is marked again every time.
            m_broker.markLog();
            Bridge bridge;
            startReady(bridge);
            const QString id = bridge.sessionId();
            // Written, and the stop follows before the event loop runs again.
            bridge.peer->subscribeReq({"Application/Dashboard/WebToken"}, false);
            bridge.client->stop();
            // The space after the id makes this match both endings the broker can log,
            // "disconnected." and "closed its connection.". The wait thus ends either way, and the
            // last two checks say which one it was.
            QVERIFY(m_broker.waitForLog(QStringLiteral("Client %1 ").arg(id)));
            const QString log = QStringLiteral("run %1:\n").arg(run) + m_broker.log();
            const QStringList lines = m_broker.log().split('\n');
            // The topic line follows its UNSUBSCRIBE line.
            const int unsubscribe =
                lines.indexOf(QRegularExpression(QStringLiteral(".*: \tApplication/Dashboard/WebToken$"))) - 1;
            const int gone = lines.indexOf(QRegularExpression(QStringLiteral(".*Received DISCONNECT from %1$").arg(id)));
            // The unsubscription has to be in the log before the goodbye: what was written ahead
            // of the stop is sent, not thrown away.
            QVERIFY2(unsubscribe >= 0 && unsubscribe < gone, qPrintable(log));
            QVERIFY(lines.at(unsubscribe).endsWith(QStringLiteral("Received UNSUBSCRIBE from %1").arg(id)));
            QVERIFY2(m_broker.logCount(QStringLiteral("Client %1 disconnected.").arg(id)) == 1, qPrintable(log));
            QVERIFY2(m_broker.logCount(QStringLiteral("Client %1 closed its connection.").arg(id)) == 0, qPrintable(log));
        }
    }

    void cancelDuringFetch()
    {
        Broker broker;   // nothing retained: the fetch waits
        QVERIFY(broker.start());
        Bridge bridge;
        // Built by hand rather than through Bridge::start(), because the spies and the timer need
        // the client before its start begins.
        bridge.client = std::make_unique<PnxClient>(nullptr, 0);
        QSignalSpy canceling(bridge.client.get(), &ClientBase::asyncLoadingCanceling);
        QSignalSpy init(bridge.client.get(), &ClientBase::deviceInit);
        // The timer fires inside the start call below, which runs the event loop while it waits
        // for the archive. The log check confirms that the fetch has subscribed, so the abort
        // really meets it halfway.
        QTimer::singleShot(300, bridge.client.get(), [&] {
            QVERIFY(broker.logCount(QStringLiteral("\tProject/+/Cvp (QoS 2)")) == 1);
            bridge.client->abortConnection();
        });
        QElapsedTimer clock;
        clock.start();
        bridge.client->start(PnxSrcType::BROKER, broker.url(), QString(), 1, false);
        // The start returns soon after the abort at 300 ms. In noArchiveFails() the same wait
        // without an abort lasts at least 2000 ms, so the limit tells the two endings apart.
        QVERIFY(clock.elapsed() < 1500);
        QCOMPARE(canceling.count(), 1);
        QCOMPARE(bridge.service().state(), QAbstractService::StoppedState);
        QCOMPARE(bridge.service().brokerSocket()->socket()->state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(init.count(), 0);
    }

    void noArchiveFails()
    {
        Broker broker;
        QVERIFY(broker.start());
        BelvoTest::MessageCapture cap;
        auto client = std::make_unique<PnxClient>(nullptr, 0);
        QSignalSpy init(client.get(), &ClientBase::deviceInit);
        QSignalSpy done(client.get(), &ClientBase::deviceDone);
        QSignalSpy canceled(client->service(), &QAbstractService::canceled);
        QElapsedTimer clock;
        clock.start();
        client->start(PnxSrcType::BROKER, broker.url(), QString(), 1, false);
        // Without a retained archive the start waits at least two seconds for one before it gives
        // up.
        QVERIFY(clock.elapsed() >= 2000);
        QCOMPARE(canceled.count(), 1);
        QCOMPARE(client->service()->state(), QAbstractService::StoppedState);
        QVERIFY(cap.contains(QStringLiteral("Failed to read as archive")));
        QCOMPARE(client->service()->brokerSocket()->socket()->state(), QAbstractSocket::UnconnectedState);
        // Unwired: the service's own signals reach the client again, the socket's do not.
        emit client->service()->brokerSocket()->connected();
        QCOMPARE(init.count(), 0);
        // During a broker session the socket's connected() stands in for running() as the source
        // of deviceInit. Emitting both by hand shows that the failed start has put the usual
        // connection back: the first leaves the count at 0, the second raises it to 1.
        emit client->service()->running();
        QCOMPARE(init.count(), 1);
        QCOMPARE(done.count(), 0);
    }

    void passwordStaysOutOfSight()
    {
        Broker broker;
        BelvoTest::BrokerOptions options;
        options.users.insert(QStringLiteral("site"), QStringLiteral("Secr3tPass"));
        QVERIFY(broker.start(options));
        // Retained, so it is there when the bridge logs in, but "x" is no archive. The start with
        // the right password therefore gets past the login and fails later, which brings the
        // messages of both failures into the capture.
        QVERIFY(broker.publish({"-u", "site", "-P", "Secr3tPass", "-r", "-t", "Project/5/Cvp", "-m", "x"}));
        BelvoTest::MessageCapture cap;
        Bridge bridge;
        // Wrong password: refused; right one: the archive comes (and does not parse).
        QVERIFY(!bridge.start(broker.url(QStringLiteral("site")), QStringLiteral("wrong1")));
        QVERIFY(!bridge.start(broker.url(QStringLiteral("site")), QStringLiteral("Secr3tPass")));
        // Proof that the user name reached the broker; without a login attempt the search for
        // passwords below would show nothing.
        QVERIFY(broker.logCount(QStringLiteral("u'site'")) >= 1);
        QVERIFY(!bridge.client->getInfo(false).contains(QStringLiteral("Secr3tPass")));
        // All four levels are searched for both passwords, as a refused one must stay out of the
        // messages just like the right one.
        for (const QString& text : cap.texts(QtDebugMsg) + cap.texts(QtInfoMsg) + cap.texts(QtWarningMsg)
                 + cap.texts(QtCriticalMsg)) {
            QVERIFY2(!text.contains(QStringLiteral("Secr3tPass")), qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("wrong1")), qPrintable(text));
        }
    }
};

BELVO_TEST_MAIN(TestPnxBridge)
#include "tst_pnxbridge.moc"
