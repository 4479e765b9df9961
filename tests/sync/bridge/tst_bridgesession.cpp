// The protocol session over the gateway and a real mosquitto, end to end in both dialects.
#include "sync/session/LNavoSession.h"
#include "sync/gateway/PnxClient.h"
#include "sync/gateway/QPnxService.h"
#include "sync/mqtt/QMqttSocket.h"

#include "BridgeFixture.h"
#include "support/Broker.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include "app/settings/CoreOptions.h"
#include "packets/items/AckItem.h"
#include "packets/classid/ClassId.h"
#include "packets/items/JIItemReader.h"
#include "packets/items/SynItem.h"
#include "sync/variables/IVariableProcessor.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using BelvoTest::Broker;
using BelvoTest::BrokerWatch;
using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Synchronizer;
using Rozodu::ClassId;

namespace {

// The id of the enginery times 256 plus the variable's index, here 4355; it matches the topic
// ending in DimmingLight/17/3.
constexpr quint32 lightVariable = 17 * 256 + 3;

// Keeps a copy of each variable it is handed, in order of arrival, so a test can count them and
// look at their values.
struct VariableReader : IVariableProcessor
{
    QVector<Variable> got;
    void ProcessVariable(const Variable& variable, bool) override { got << variable; }
};

// Turns each item into JSON during the call, so the test does not hold on to the item's pointer.
// Acknowledgements are dropped and do not count.
struct ItemReader : Rozodu::JIItemReader
{
    QVector<QJsonObject> got;
    void ProcessSynItem(const Rozodu::SynItem* item) override { got << item->save(); }
    void ProcessAckItem(const Rozodu::AckItem*) override {}
};

// Packs the connection settings in the order startCvpSession() is given them throughout these
// tests: URL, attempts, proxy flag. The values carry no names, so swapping two of them changes
// their meaning.
QByteArray brokerParameters(const QString& url, int attempts, bool useProxy)
{
    QByteArray parameters;
    QDataStream out(&parameters, QIODevice::WriteOnly);
    out << QUrl(url) << attempts << useProxy;
    return parameters;
}

// A failed load carries its error as JSON in the signal's first argument. Bytes that are not a
// JSON object give an empty object, whose code then reads as 0.
QJsonObject errorOf(const QList<QVariant>& signal)
{
    return QJsonDocument::fromJson(signal.at(0).toByteArray()).object();
}

// Builds a "set" command for the On property of light 17. Each call takes a new key and the
// current time, so two commands with the same value remain distinct items.
Rozodu::SynItem* setItem(bool on)
{
    auto* item = new Rozodu::SynItem;
    item->fill(QJsonObject{{"key", QUuid::createUuid().toString()},
                           {"timestamp", QDateTime::currentDateTime().toString(Qt::ISODateWithMs)},
                           {"address", QJsonObject{{"id", 17}, {"class", int(ClassId::DimmingLight_On)}}},
                           {"action", "set"},
                           {"data", QJsonObject{{"value", on}}}});
    return item;
}

// A session loaded from a broker of its own.
struct BrokerSession
{
    // Members are destroyed in reverse order, so the session goes while its broker is still
    // running.
    Broker broker;
    LNavoSession session;
    QSignalSpy loaded{&session, &LNavoSession::cvpLoaded};
    // Belongs to the session's client and is only borrowed here; null until load() has found a
    // client of the expected class.
    QPnxService* service = nullptr;

    // The archive arrives with cvpLoaded(archive, true) and the session becomes ready.
    bool load(const QByteArray& archive)
    {
        if (!BelvoTest::startBrokerWithArchive(broker, archive))
            return false;
        QByteArray parameters = brokerParameters(broker.url(), 1, false);
        session.startCvpSession(ProjectType::broker, parameters, QString());
        QDeadlineTimer deadline(5000);
        // The signal and the ready state may come in either order, so the loop waits for both.
        // Running out of time is no error here; the checks at the end report it.
        while ((loaded.isEmpty() || !session.isReady()) && !deadline.hasExpired())
            QTest::qWait(10);
        auto* client = qobject_cast<PnxClient*>(session.client());
        service = client ? client->service() : nullptr;
        // The count is tested before at(0) is used, so an empty spy gives false instead of an
        // access out of range. The archive must arrive byte for byte as published.
        return service && loaded.count() == 1 && loaded.at(0).at(1).toBool()
            && loaded.at(0).at(0).toByteArray() == archive && session.isReady();
    }
};

} // namespace

// Runs the session against a real broker. One case makes the full round trip once for each
// dialect; the others cover a broker restart, a cancelled load and a load that finds no archive.
// Each case starts a broker and a session of its own and shares only the archive bytes and the
// options object.
class TestBridgeSession : public QObject
{
    Q_OBJECT

    QByteArray m_archive;
    // Lives through all cases, so a dialect set in one stays in force until another sets it.
    std::unique_ptr<System::CoreOptions> m_options;

private Q_SLOTS:
    void initTestCase()
    {
        // Queued signals can carry an enum argument only if its type is registered.
        qRegisterMetaType<QAbstractService::ServiceState>();
        qRegisterMetaType<QAbstractService::ServiceError>();
        m_options = std::make_unique<System::CoreOptions>();
        m_options->setDisableDeviceControl(false);
        m_archive = BelvoTest::bridgeArchive();
    }

    void endToEnd_data()
    {
        QTest::addColumn<bool>("ferro");
        QTest::newRow("rozodu") << false;
        QTest::newRow("ferro") << true;
    }

    // Follows one light in both directions: state from the broker to the client, command from the
    // client to the broker, then a reply addressed by session key. The two dialects differ in
    // topics and payload layout, while the readers on the client are the same.
    void endToEnd()
    {
        QFETCH(bool, ferro);
        // Set before the session exists, so that loading already runs in the chosen dialect.
        m_options->setUseFerroProto(ferro);
        BrokerSession run;
        QVERIFY(run.load(m_archive));
        Broker& broker = run.broker;
        LNavoSession& session = run.session;
        const QString key = run.service->sessionKey().toString();

        VariableReader variables;
        ItemReader items;
        {
            // The manager's mutex is held while readers are added, and the block releases it
            // before the waits below let messages be delivered.
            QMutexLocker lock(&session.variableManager().mutex());
            session.variableManager().registerVariable(lightVariable, &variables);
            session.variableManager().registerClassId({17, int(ClassId::DimmingLight_On)}, &items);
        }

        // A state published on the broker reaches the reader on the client.
        if (ferro) {
            QVERIFY(broker.publish({"-t", "Ferro/State/5/Equipment/DimmingLight/17/On", "-m", R"({"value":true})"}));
        } else {
            // The payload repeats the address that the topic already gives; the other dialect
            // sends the bare value.
            QVERIFY(broker.publish({"-t", "Rozodu/State/5/Equipment/DimmingLight/17/On", "-m",
                                    R"({"address":{"id":17,"class":1010201},"action":"state","data":{"value":true}})"}));
            Value v;
            v.SetInt(42);
            // The legacy binary form is checked in this row only. It goes to the variable reader,
            // not the item reader, so items still counts one below.
            QVERIFY(BelvoTest::publishBytes(broker, "Navo3/State/5/Equipment/DimmingLight/17/3",
                                        BelvoTest::variableBytes(Variable(lightVariable, v))));
            QTRY_COMPARE(variables.got.size(), 1);
            QCOMPARE(variables.got[0].getVal().GetInt(), 42);
        }
        QTRY_COMPARE(items.got.size(), 1);
        QCOMPARE(items.got[0].value("data").toObject().value("value").toBool(), true);

        // A command of the client arrives at the broker.
        BrokerWatch watch(broker, {ferro ? "Ferro/Set/#" : "Rozodu/Command/#"});
        // The watch must be subscribed before the command is sent, or the command could pass
        // before mosquitto_sub listens.
        QVERIFY(watch.isSubscribed());
        session.sendRozoduSynPacket({setItem(false)});
        const QByteArray published = watch.drain(300);
        // The space at the end is the one mosquitto_sub prints between topic and payload, so
        // cutting off topic.size() bytes leaves the JSON.
        const QByteArray topic = ferro ? QByteArray("Ferro/Set/5/Equipment/DimmingLight/17/On ")
                                       : "Rozodu/Command/5/" + key.toLatin1() + "/Equipment/DimmingLight/17/On ";
        QVERIFY2(published.startsWith(topic), published.constData());
        const QJsonObject json = QJsonDocument::fromJson(published.mid(topic.size()).trimmed()).object();
        // Compared as a JSON value because toBool() would also turn a missing member into false.
        QCOMPARE(ferro ? json.value("value") : json.value("data").toObject().value("value"), QJsonValue(false));

        // A reply on this session's reply topic reaches the client, one of another session does not.
        const QString other = QStringLiteral("{00000000-0000-0000-0000-0000000000ff}");
        // The foreign key goes first: if its reply were let through, it would normally be in the
        // list by the time this session's own reply arrives.
        for (const QString& replyKey : {other, key}) {
            if (ferro)
                QVERIFY(broker.publish({"-t", "Ferro/Reply/5/" + replyKey, "-m",
                                        R"({"key":"17:DimmingLight/On","session":")" + replyKey + R"(","value":false})"}));
            else
                QVERIFY(broker.publish(
                    {"-t", "Rozodu/Reply/5/" + replyKey + "/Equipment/DimmingLight/17/On", "-m",
                     R"({"address":{"id":17,"class":1010201},"action":"state","data":{"value":false}})"}));
        }
        // One state from above plus one reply makes 2. The extra 100 ms give a wrongly accepted
        // reply time to show up as a third item.
        QTRY_COMPARE(items.got.size(), 2);
        QTest::qWait(100);
        QCOMPARE(items.got.size(), 2);
        QCOMPARE(items.got[1].value("data").toObject().value("value").toBool(), false);

        session.stopCvpSession();
        // The broker logs this for a client that says goodbye, not for one whose connection just
        // drops.
        QVERIFY(broker.waitForLog(QStringLiteral("Received DISCONNECT from QOrvel")));
    }

    // Stops the broker under a ready session and starts it again. The session must come back by
    // itself, without loading the archive a second time, and traffic must flow in both directions
    // with the reader registered before the break.
    void brokerRestartMidSession()
    {
        m_options->setUseFerroProto(false);
        BrokerSession run;
        QVERIFY(run.load(m_archive));
        Broker& broker = run.broker;
        LNavoSession& session = run.session;
        QSignalSpy& loaded = run.loaded;
        QPnxService* service = run.service;
        // Taken from the first connection; the SUBACK check after the restart looks for this same
        // id.
        const QString id = service->brokerSocket()->sessionId();
        VariableReader variables;
        {
            QMutexLocker lock(&session.variableManager().mutex());
            session.variableManager().registerVariable(lightVariable, &variables);
        }

        broker.stop();
        // Waiting for Idle first makes sure that isReady() below speaks of the new connection and
        // not of the old one.
        QTRY_COMPARE(session.state(), PendingSession::Idle);
        QVERIFY(broker.restart());
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(session.isReady(), 6000);
        // A lower bound as well: the session has to pause before it reconnects, so coming back in
        // under 1500 ms fails.
        QVERIFY(clock.elapsed() >= 1500);
        // The stored hash matched: no archive again.
        QTest::qWait(100);
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(session.dataHash(), service->archiveHash());
        QVERIFY(broker.waitForLog(QStringLiteral("Sending SUBACK to %1").arg(id)));
        // The tab and the QoS suffix tie the match to the whole filter, and a count of one rules
        // out a doubled subscription.
        QCOMPARE(broker.logCount(QStringLiteral("\tNavo3/State/5/Equipment/# (QoS 2)")), 1);

        Value v;
        v.SetInt(7);
        // The reader is not registered again, so a value arriving here shows that the registration
        // outlived the reconnect.
        QVERIFY(BelvoTest::publishBytes(broker, "Navo3/State/5/Equipment/DimmingLight/17/3",
                                        BelvoTest::variableBytes(Variable(lightVariable, v))));
        QTRY_COMPARE(variables.got.size(), 1);
        QCOMPARE(variables.got[0].getVal().GetInt(), 7);

        BrokerWatch watch(broker, {"Navo3/Command/#"});
        QVERIFY(watch.isSubscribed());
        v.SetInt(9);
        // Id 4355 has to come out as enginery 17, variable 3 in the command topic.
        session.sendVariablesPacket({Variable(lightVariable, v)}, false, false);
        QVERIFY(watch.drain(300).startsWith("Navo3/Command/5/Equipment/DimmingLight/17/3 "));
        session.stopCvpSession();
    }

    void cancelDuringFetch()
    {
        Broker broker;   // nothing retained
        QVERIFY(broker.start());
        LNavoSession session;
        QSignalSpy loaded(&session, &LNavoSession::cvpLoaded);
        // With no archive to find, the load is still waiting when this fires after 300 ms.
        QTimer::singleShot(300, &session, [&] { session.cancelCvpSession(); });
        // The password is given both in the URL and as an argument; the error text checked below
        // must not contain it.
        QByteArray parameters = brokerParameters(broker.url(QStringLiteral("site:pw9")), 1, false);
        session.startCvpSession(ProjectType::broker, parameters, QStringLiteral("pw9"));
        QTRY_COMPARE(loaded.count(), 1);
        const QJsonObject error = errorOf(loaded.at(0));
        // A cancelled load reports -1, which sets it apart from the code 4 of a load that found
        // nothing.
        QCOMPARE(error.value("code").toInt(), -1);
        QVERIFY(error.value("details").toString().endsWith(QStringLiteral("cancel async loading")));
        QVERIFY(!error.value("details").toString().contains(QStringLiteral("pw9")));
        session.stopCvpSession();
    }

    // The same empty broker, but nobody cancels: the session must give up by itself and report the
    // failure through cvpLoaded.
    void noRetainedArchive()
    {
        Broker broker;
        QVERIFY(broker.start());
        // Created before the session so that a warning logged at any point of the load is caught.
        BelvoTest::MessageCapture cap;
        LNavoSession session;
        QSignalSpy loaded(&session, &LNavoSession::cvpLoaded);
        QByteArray parameters = brokerParameters(broker.url(), 1, false);
        session.startCvpSession(ProjectType::broker, parameters, QString());
        // Replaces the suite's usual 30 s wait, so a session that takes far too long to give up
        // fails the case.
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 8000);
        QCOMPARE(loaded.at(0).at(1).toBool(), false);
        QCOMPARE(errorOf(loaded.at(0)).value("code").toInt(), 4);
        QVERIFY(cap.contains(QStringLiteral("Failed to read as archive")));
        session.stopCvpSession();
    }
};

// Expands to main(). The moc output follows because the Q_OBJECT class is defined in this source
// and not in a header.
BELVO_TEST_MAIN(TestBridgeSession)
#include "tst_bridgesession.moc"
