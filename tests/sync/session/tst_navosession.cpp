/*
 * Runs LNavoSession against NavoStandIn, a scripted server on the loopback interface, and checks
 * the handshake, the dispatch of incoming packets, the outgoing bytes and the start, pause and
 * stop calls. A test adds one script per expected connection, listens, registers recorders with
 * the session's variable manager where it needs them, and then calls start(). From there the
 * session works through the event loop, so results are awaited with QTRY macros, signal spies and
 * captured log messages. Scripts spell packets as hex text with little-endian numbers.
 */
#include "sync/variables/IVariableProcessor.h"
#include "sync/session/LNavoSession.h"
#include "sync/topics/MQTTManager.h"
#include "sync/gateway/PnxClient.h"
#include "sync/session/SessionError.h"
#include "sync/clients/TcpClient.h"
#include "sync/variables/Variable.h"

#include "model/Sender.h"
#include "packets/items/AckItem.h"
#include "packets/items/JIItemReader.h"
#include "packets/items/SynItem.h"

#include "support/LoopbackPort.h"
#include "support/MessageCapture.h"
#include "support/NavoScript.h"
#include "support/NavoStandIn.h"
#include "support/TestMain.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QDataStream>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>

using BelvoTest::NavoStandIn;
using namespace Vesk::Orvel::Synchronizer;

namespace {

// Keeps the event loop turning for the given time. It is used before checks that something did not
// happen, such as a reconnection: a plain sleep would hold back the very timers and signals that
// could prove the check wrong.
void idle(int msecs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < msecs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

using namespace BelvoTest::NavoScript;

QByteArray serverParams(quint16 port, const QString& address = QStringLiteral("127.0.0.1"))
{
    QByteArray params;
    QDataStream out(&params, QIODevice::WriteOnly);
    // The order and the types form the layout of the start parameters: address, then a 16-bit
    // port, then a bool. A port passed as a plain int would be streamed with a different width.
    out << QHostAddress(address) << port << false;
    return params;
}

// True when some thread holds the manager's mutex; asked from a thread of its own, since the
// mutex is recursive.
bool lockedElsewhere(VariableManager& manager)
{
    bool locked = false;
    std::thread probe([&] {
        // tryLock(0) returns at once, so the probe cannot hang while the dispatching thread holds
        // the mutex and waits in join(). If the lock was free, the probe took it and must give it
        // back itself, since a mutex is unlocked by the thread that locked it.
        locked = !manager.mutex().tryLock(0);
        if (!locked)
            manager.mutex().unlock();
    });
    probe.join();
    return locked;
}

// A variable processor that records what it is given and whether the dispatch held the lock.
class Recorder : public IVariableProcessor
{
public:
    explicit Recorder(VariableManager& manager) : m_manager(manager) {}

    // The value is stored before the possible throw, so a refused variable still shows up in
    // values. Tests rely on that to see that the dispatch reached it.
    void ProcessVariable(const Variable& variable, bool isFirst) override
    {
        const bool locked = lockedElsewhere(m_manager);
        values.append(variable.getVal().GetInt());
        firsts.append(isFirst);
        lockedEveryTime = lockedEveryTime && locked;
        if (throwOn == variable.getId())
            throw std::runtime_error("processor refused");
    }

    VariableManager& m_manager;
    QVector<int> values;
    QVector<bool> firsts;
    bool lockedEveryTime = true;
    // NoId is the default, so a recorder throws only after a test has set the id of a variable it
    // registers.
    quint32 throwOn = Variable::NoId;
};

// An item reader that writes "syn <n>" or "ack <n>" for each item, n being the first group of
// its key, into a log it shares with other readers; it throws on the key group throwOn.
class ItemRecorder : public Vesk::Orvel::Rozodu::JIItemReader
{
public:
    ItemRecorder(VariableManager& manager, const QString& name, QStringList& log)
        : m_manager(manager), m_name(name), m_log(log)
    {
    }

    void ProcessSynItem(const Vesk::Orvel::Rozodu::SynItem* item) override { record("syn", item->keyValue()); }
    void ProcessAckItem(const Vesk::Orvel::Rozodu::AckItem* item) override { record("ack", item->keyValue()); }

    bool lockedEveryTime = true;
    uint throwOn = 0;

private:
    // Logs first and throws afterwards, so the item that is refused still has its line. The log is
    // shared between readers, which makes the order across them visible, and lockedEveryTime stays
    // false once a single call came without the lock.
    void record(const char* kind, const QUuid& key)
    {
        lockedEveryTime = lockedEveryTime && lockedElsewhere(m_manager);
        m_log.append(QStringLiteral("%1 %2 %3").arg(m_name, QLatin1String(kind)).arg(key.data1));
        if (throwOn != 0 && key.data1 == throwOn)
            throw std::runtime_error("reader refused");
    }

    VariableManager& m_manager;
    QString m_name;
    QStringList& m_log;
};

Value intValue(int v)
{
    Value value;
    value.SetInt(v);
    return value;
}

// A successful answer to INIT_REQ that brings no archive: result 0 and nothing after it. Answers
// that carry an archive use hdr(2, 1) and add a hash and a blob.
const QString initRsp0 = hdr(2) + QStringLiteral(" 00000000");
// STATE_IND of one int variable id with value v.
QString stateInd(std::initializer_list<std::pair<quint32, int>> vars)
{
    // The count comes first, then 10 bytes per variable: 4 for the id, the two bytes 01 01 and 4
    // for the value. For id 0x0501 with value 9 the payload is 01000000 01050000 01 01 09000000.
    QString text = hdr(5) + QLatin1Char(' ') + le32(quint32(vars.size()));
    for (const auto& var : vars)
        text += QLatin1Char(' ') + le32(var.first) + QStringLiteral(" 01 01 ") + le32(quint32(var.second));
    return text;
}

} // namespace

// The protocol session against the scripted server: the handshake, the dispatch of what it
// reads, what it writes, and the control of a server session.
class TestNavoSession : public QObject
{
    Q_OBJECT

    std::unique_ptr<LNavoSession> m_session;

    // Starts a session of type server on the loopback address. The default password is a null
    // string, which makes the handshake go without a digest.
    void start(quint16 port, const QString& password = QString())
    {
        QByteArray params = serverParams(port);
        m_session->startCvpSession(ProjectType::server, params, password);
    }

    QTcpSocket* socket() const { return qobject_cast<QTcpSocket*>(m_session->client()->source()); }

private Q_SLOTS:
    void init() { m_session = std::make_unique<LNavoSession>(); }

    void cleanup()
    {
        m_session.reset();
        // Objects released with deleteLater are destroyed only when an event loop handles the
        // request. Delivering these events here keeps leftovers of one test from living on into
        // the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void newSessionIsIdle()
    {
        QCOMPARE(m_session->state(), PendingSession::Idle);
        QVERIFY(!m_session->isActive());
        QVERIFY(!m_session->isReady());
        QVERIFY(!m_session->isRunning());
        QVERIFY(!m_session->getMQTTManagerPtr());
        QCOMPARE(m_session->projectType(), ProjectType::empty);
        // The cast goes through the declared interface, so it also shows that the session can be
        // found as an INavoManager from a plain QObject pointer.
        QVERIFY(qobject_cast<INavoManager*>(m_session.get()));
    }

    void deviceDoneBy_data()
    {
        QTest::addColumn<bool>("ready");
        QTest::newRow("init") << false;
        QTest::newRow("ready") << true;
    }

    void deviceDoneBy()
    {
        QFETCH(bool, ready);
        NavoStandIn standIn;
        // %2 is either empty or a complete send line with its newline. Without it the server stays
        // silent for 300 ms and closes while the session is still in Init; with it the close hits
        // a session that is Ready.
        standIn.addScript(QStringLiteral("expect %1 01000000\n%2stall 300\nclose")
                              .arg(anySeq(1), ready ? QStringLiteral("send %1\n").arg(initRsp0) : QString()));
        QVERIFY(standIn.listen());
        Recorder recorder(m_session->variableManager());
        m_session->variableManager().registerVariable(0x0501, &recorder);
        QSignalSpy states(m_session.get(), &PendingSession::stateChanged);
        QSignalSpy active(m_session.get(), &PendingSession::isActiveChanged);
        QSignalSpy readySpy(m_session.get(), &PendingSession::isReadyChanged);
        start(standIn.port());
        QVERIFY(m_session->isRunning());
        // The single change seen so far is the one to Init, made when the connection stands.
        QTRY_COMPARE(states.count(), 1);
        if (ready)
            QTRY_COMPARE(m_session->state(), PendingSession::Ready);
        QVERIFY(standIn.waitFinished(1));
        QTRY_COMPARE(m_session->state(), PendingSession::Idle);
        QCOMPARE(states.last().at(0).value<PendingSession::State>(), PendingSession::Idle);
        // Two changes of isActive in both rows: to true on connecting and back to false on the
        // close. isReady changes twice when the server answered and not at all when it did not.
        QCOMPARE(active.count(), 2);
        QCOMPARE(active.last().at(0).toBool(), false);
        QCOMPARE(readySpy.count(), ready ? 2 : 0);
        // clear() forgets which readers wait for their first value; only a ready session clears.
        m_session->variableManager().processVariable(Variable(0x0501, intValue(7)));
        // The recorder was registered before the start. If the session was ready, the close
        // cleared that mark and the flag is false; if it ended in Init, the mark is still there
        // and the flag is true.
        QCOMPARE(recorder.firsts, QVector<bool>{!ready});
        m_session->stopCvpSession();
    }

    void detachedClientNoLongerReaches()
    {
        NavoStandIn standIn;
        standIn.addScript("expect-close");
        QVERIFY(standIn.listen());
        TcpClient client(nullptr, 0);
        m_session->attach(client);
        QVERIFY(m_session->isRunning());
        // After detach the client can still connect, but its signals must no longer move the
        // session. The client is therefore started only now, by hand, and its own deviceInit shows
        // that the connection did come up.
        m_session->detach(client);
        QVERIFY(!m_session->isRunning());
        QSignalSpy init(&client, &ClientBase::deviceInit);
        QSignalSpy states(m_session.get(), &PendingSession::stateChanged);
        client.start(QHostAddress(QStringLiteral("127.0.0.1")), standIn.port(), false);
        QTRY_COMPARE(init.count(), 1);
        // Leaves time for a late state change to arrive before the count of zero is taken.
        idle(100);
        QCOMPARE(states.count(), 0);
        client.stop();
        QVERIFY(standIn.waitFinished(1));
    }

    void handshakeAndReconnection_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("no password") << QString();
        // The password holds a letter outside ASCII, so its encoding matters to the digest as
        // well.
        QTest::newRow("password") << QStringLiteral("s\u00e9same");
    }

    // The first connection asks without a hash and receives result 0, the hash 0x12345678 and an
    // archive. The server then closes, and the session comes back by itself with that hash in its
    // request. The answer now has no archive, so cvpLoaded stays at one emission, and the
    // STATE_IND after it must reach the recorder with the value 9. The attr field is 0 and then 1,
    // or 2 and then 3 with a password.
    void handshakeAndReconnection()
    {
        QFETCH(QString, password);
        BelvoTest::MessageCapture cap;
        const bool withPassword = !password.isEmpty();
        const QByteArray archive("PK\x03\x04 project", 12);
        const QString digest = withPassword ? QStringLiteral("digest ") + password + QLatin1Char('\n') : QString();
        NavoStandIn standIn;
        // The very first header of a session is numbered 0.
        standIn.addScript(QStringLiteral("expect 4E564F33 00000000 01000000 %1 01000000\n%2"
                                         "send %3 00000000 78563412 %4\nstall 200\nclose")
                              .arg(le32(withPassword ? 2 : 0), digest, hdr(2, 1), blob(archive)));
        // The header number goes on to 1, so the numbering runs across connections of one session.
        // The hash 78563412 is sent back as received, ahead of the digest.
        standIn.addScript(QStringLiteral("expect 4E564F33 01000000 01000000 %1 01000000 78563412\n%2"
                                         "send %3\nsend %4\nexpect-close")
                              .arg(le32(withPassword ? 3 : 1), digest, initRsp0, stateInd({{0x0501, 9}})));
        QVERIFY(standIn.listen());
        QSignalSpy loaded(m_session.get(), &LNavoSession::cvpLoaded);
        start(standIn.port(), password);
        QTRY_COMPARE(loaded.count(), 1);
        QCOMPARE(loaded.at(0).at(0).toByteArray(), archive);
        QCOMPARE(loaded.at(0).at(1).toBool(), true);
        QCOMPARE(m_session->state(), PendingSession::Ready);
        QCOMPARE(m_session->dataHash(), 0x12345678u);

        Recorder recorder(m_session->variableManager());
        m_session->variableManager().registerVariable(0x0501, &recorder);
        // The session pauses for at least 2000 ms before it connects again, so this wait needs
        // more than the default timeout.
        QTRY_COMPARE_WITH_TIMEOUT(standIn.connectionCount(), 2, 6000);
        const QVector<qint64> times = standIn.connectionTimes();
        QVERIFY(times.at(1) - times.at(0) >= 2000);
        QTRY_COMPARE(recorder.values, QVector<int>{9});
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(m_session->state(), PendingSession::Ready);
        m_session->stopCvpSession();
        QVERIFY2(standIn.waitFinished(2), qPrintable(standIn.failures().join('\n')));

        // The trace may name the length of the digest but not its content. The two searches below
        // look for the password and for the digest itself.
        const QString trace = withPassword ? QStringLiteral("{\"cryptoHashLen\":16,\"version\":1}")
                                           : QStringLiteral("{\"version\":1}");
        QCOMPARE(cap.count(QtInfoMsg, QStringLiteral(" Data: ") + trace), 1);
        QVERIFY(cap.contains(QStringLiteral("\"dataHash\":305419896")));
        if (withPassword) {
            QVERIFY(!cap.contains(password));
            // Neither digest may show up, in any of the usual spellings.
            for (int connection = 0; connection < 2; ++connection) {
                // In the first request the digest follows 16 bytes of header, 4 of version and 4
                // of length, so it starts at 24. The second request has the 4-byte hash as well,
                // which moves it to 28.
                const QByteArray sent = standIn.received(connection).mid(connection == 0 ? 24 : 28, 16);
                QVERIFY(!cap.contains(QString::fromLatin1(sent.toHex())));
                QVERIFY(!cap.contains(QString::fromLatin1(sent.toBase64())));
                QVERIFY(!cap.contains(QString::fromLatin1(sent)));
            }
        }
    }

    void refusedPassword()
    {
        BelvoTest::MessageCapture cap;
        NavoStandIn standIn;
        // The digest is right here; it is the result 5 in the answer that refuses. The session
        // reports this through cvpLoaded with false and a JSON text of code 3 instead of an
        // archive.
        standIn.addScript(QStringLiteral("expect %1 01000000\ndigest pw\nsend %2 05000000\nstall 200\nclose")
                              .arg(anySeq(1, 2), hdr(2)));
        QVERIFY(standIn.listen());
        QSignalSpy loaded(m_session.get(), &LNavoSession::cvpLoaded);
        start(standIn.port(), QStringLiteral("pw"));
        QTRY_COMPARE(loaded.count(), 1);
        QCOMPARE(loaded.at(0).at(1).toBool(), false);
        QCOMPARE(loaded.at(0).at(0).toByteArray(),
                 QStringLiteral("{\"code\":3,\"details\":\"Server QTcpSocket peer: 127.0.0.1:%1 invalid password\"}")
                     .arg(standIn.port())
                     .toUtf8());
        // A refusal still completes the handshake, so the state is Ready until the server closes.
        QCOMPARE(m_session->state(), PendingSession::Ready);
        QVERIFY(standIn.waitFinished(1));
        QTRY_COMPARE(m_session->state(), PendingSession::Idle);
        // Longer than the 2000 ms pause before a reconnection. The count of one connection then
        // shows that a refused password is not tried again.
        idle(2500);
        QCOMPARE(standIn.connectionCount(), 1);
        QVERIFY(cap.contains(QStringLiteral("\"result\":5")));
        QVERIFY(!cap.contains(QStringLiteral("pw\"")));
    }

    void receivesEveryPacketOfOneSegment()
    {
        BelvoTest::MessageCapture cap;
        // The packets are sent in one piece, so the session may find several of them behind a
        // single notice of new data and must go on until all are used up. Each has to be consumed
        // to its exact end: one byte too many or too few would spoil the next header, and the
        // closing STATE_IND with value 3 would not arrive.
        const QString segment =
            stateInd({{0x0501, 1}, {0x0502, 2}})
            + QLatin1Char(' ') + hdr(4) + QStringLiteral(" 01050000 00000000")                 // COMMAND_RSP
            + QLatin1Char(' ') + hdr(301) + QStringLiteral(" FFFFFFFF")                        // ROZODU_ACK -1
            + QLatin1Char(' ') + hdr(7) + QStringLiteral(" 01000000 02000000")                 // UPLOAD_RSP
            + QLatin1Char(' ') + hdr(201) + QStringLiteral(" 01000000 01000000 02000000 03000000 01000000 61")
            + QLatin1Char(' ') + hdr(303) + QLatin1Char(' ') + hdr(305)                        // (UN)SUBSCRIBE_RSP
            + QLatin1Char(' ') + hdr(307) + QStringLiteral(" 03000000 612F62 ") + blob("on")   // DIR_BROKER_MSG
            + QLatin1Char(' ') + hdr(308) + QLatin1Char(' ') + blob("12345")                   // CVP_HASH_IND
            + QLatin1Char(' ') + stateInd({{0x0501, 3}});
        NavoStandIn standIn;
        standIn.addScript(QStringLiteral("expect %1 01000000\nsend %2\nstall 100\nsend %3\nexpect-close")
                              .arg(anySeq(1), initRsp0, segment));
        QVERIFY(standIn.listen());
        Recorder first(m_session->variableManager());
        Recorder second(m_session->variableManager());
        m_session->variableManager().registerVariable(0x0501, &first);
        m_session->variableManager().registerVariable(0x0502, &second);
        QSignalSpy hash(m_session.get(), &LNavoSession::cvpHashChanged);
        QSignalSpy done(m_session.get(), &PendingSession::isActiveChanged);
        start(standIn.port());
        QTRY_COMPARE(first.values, (QVector<int>{1, 3}));
        QCOMPARE(second.values, QVector<int>{2});
        // The flag covers the calls of both recorders, so the manager's mutex was held during each
        // delivery and not just the first.
        QVERIFY(first.lockedEveryTime && second.lockedEveryTime);
        QCOMPARE(hash.count(), 1);
        QCOMPARE(hash.at(0).at(0).toByteArray(), QByteArray("12345"));
        QCOMPARE(cap.count(QtInfoMsg, QStringLiteral(" Topic: a/b")), 1);
        // The topic message is logged with its topic, while the content of the hash packet must
        // stay out of the log.
        QVERIFY(!cap.contains(QStringLiteral(" Data: 12345")));
        QVERIFY(cap.texts(QtCriticalMsg).isEmpty());
        // One change means the session became active and has not dropped since, so none of the
        // packets made it close the connection.
        QCOMPARE(done.count(), 1);
        m_session->stopCvpSession();
        QVERIFY(standIn.waitFinished(1));
    }

    void itemsOfOneSegmentReachTheirReaders()
    {
        BelvoTest::MessageCapture cap;
        // Item texts as a server writes them: entity 7 class 3 is reader a, entity 8 class 4 is b.
        auto item = [](int id, int cls, int n, const char* rest) {
            // The number n becomes the first group of the key, padded with zeros to eight digits.
            // Item 1 gets 00000001, which ItemRecorder reads back as data1. The group is written
            // in decimal but read as hex, so the two agree for the single digits used here.
            return QStringLiteral("{\"address\":{\"id\":%1,\"class\":%2,\"tag\":\"t\"},"
                                  "\"key\":\"{%3-0000-0000-0000-000000000000}\"%4}")
                .arg(id)
                .arg(cls)
                .arg(n, 8, 10, QLatin1Char('0'))
                .arg(QLatin1String(rest));
        };
        const QString syn = item(7, 3, 1, ",\"action\":\"state\"");
        const QString synPacket = QStringLiteral("{\"items\":[%1,%2,%3]}")
                                      .arg(syn, item(8, 4, 2, ",\"action\":\"state\""),
                                           item(7, 3, 3, ",\"action\":\"state\""));
        // Packet 300 wraps its items in a list, while 306 carries one bare item. An ACK with
        // result 0 or 3 is followed by items, and one with -1 ends after the result, so a reader
        // that expected a blob there would swallow the next header.
        const QString segment =
            hdr(300) + QLatin1Char(' ') + blob(synPacket.toUtf8())                                   // ROZODU_SYN
            + QLatin1Char(' ') + hdr(306) + QLatin1Char(' ') + blob(item(8, 4, 4, ",\"action\":\"state\"").toUtf8())
            + QLatin1Char(' ') + hdr(301) + QStringLiteral(" 00000000 ")                              // ROZODU_ACK 0
            + blob(QStringLiteral("{\"items\":[%1]}").arg(item(7, 3, 5, "")).toUtf8())
            + QLatin1Char(' ') + hdr(301) + QStringLiteral(" FFFFFFFF")                               // ROZODU_ACK -1
            + QLatin1Char(' ') + hdr(301) + QStringLiteral(" 03000000 ")                              // ROZODU_ACK 3
            + blob(QStringLiteral("{\"items\":[%1,%2]}").arg(item(8, 4, 6, ""), item(9, 9, 7, "")).toUtf8())
            + QLatin1Char(' ') + stateInd({{0x0501, 8}});
        NavoStandIn standIn;
        standIn.addScript(QStringLiteral("expect %1 01000000\nsend %2\nstall 100\nsend %3\nexpect-close")
                              .arg(anySeq(1), initRsp0, segment));
        QVERIFY(standIn.listen());
        QStringList log;
        ItemRecorder a(m_session->variableManager(), QStringLiteral("a"), log);
        ItemRecorder b(m_session->variableManager(), QStringLiteral("b"), log);
        // A reader that throws costs only its own item.
        b.throwOn = 2;
        Recorder recorder(m_session->variableManager());
        m_session->variableManager().registerClassId({7, 3}, &a);
        m_session->variableManager().registerClassId({8, 4}, &b);
        m_session->variableManager().registerVariable(0x0501, &recorder);
        QSignalSpy active(m_session.get(), &PendingSession::isActiveChanged);
        start(standIn.port());
        // This variable is in the last packet of the segment. Once its value has arrived the items
        // before it have been handled, and the log can be compared at once.
        QTRY_COMPARE(recorder.values, QVector<int>{8});
        QCOMPARE(log, (QStringList{"a syn 1", "b syn 2", "a syn 3", "b syn 4", "a ack 5", "b ack 6"}));
        QVERIFY(a.lockedEveryTime && b.lockedEveryTime);
        QCOMPARE(cap.count(QtCriticalMsg, QStringLiteral("NAVO3: receiver failed: reader refused")), 1);
        // Exactly one critical message in total: the ACK with -1 and the item without a reader
        // must not count as errors.
        QCOMPARE(cap.texts(QtCriticalMsg).size(), 1);
        // The item of an address nobody reads is held for a reader that may still come.
        QCOMPARE(m_session->variableManager().heldItemPairCount(), 1);
        QCOMPARE(active.count(), 1);
        QCOMPARE(m_session->state(), PendingSession::Ready);
        m_session->stopCvpSession();
        QVERIFY(standIn.waitFinished(1));
    }

    void packetInTheWrongStateIsStillRead()
    {
        BelvoTest::MessageCapture cap;
        NavoStandIn standIn;
        // The server sends a STATE_IND in place of the INIT_RSP, so the session is still in state
        // 1 where 2 is required. It logs a warning but reads the payload and delivers the value,
        // which keeps the stream aligned for whatever follows.
        standIn.addScript(QStringLiteral("expect %1 01000000\nsend %2\nexpect-close").arg(anySeq(1), stateInd({{0x0501, 4}})));
        QVERIFY(standIn.listen());
        Recorder recorder(m_session->variableManager());
        m_session->variableManager().registerVariable(0x0501, &recorder);
        start(standIn.port());
        QTRY_COMPARE(recorder.values, QVector<int>{4});
        QCOMPARE(cap.count(QtWarningMsg, QStringLiteral("NAVO3: invalid state 1 required 2")), 1);
        m_session->stopCvpSession();
        QVERIFY(standIn.waitFinished(1));
    }

    void throwingProcessorDoesNotStopTheStream()
    {
        BelvoTest::MessageCapture cap;
        NavoStandIn standIn;
        standIn.addScript(QStringLiteral("expect %1 01000000\nsend %2\nstall 100\nsend %3 %4\nexpect-close")
                              .arg(anySeq(1), initRsp0, stateInd({{0x0501, 1}, {0x0502, 2}, {0x0503, 3}}),
                                   stateInd({{0x0501, 5}})));
        QVERIFY(standIn.listen());
        Recorder recorder(m_session->variableManager());
        recorder.throwOn = 0x0501;
        for (uint id : {0x0501u, 0x0502u, 0x0503u})
            m_session->variableManager().registerVariable(id, &recorder);
        QSignalSpy active(m_session.get(), &PendingSession::isActiveChanged);
        start(standIn.port());
        // Variable 0x0501 throws on the values 1 and 5, which gives two failure messages. The
        // values 2 and 3 come from the same packet as the first throw, and 5 from the next one, so
        // neither the packet nor the stream is abandoned.
        QTRY_COMPARE(recorder.values, (QVector<int>{1, 2, 3, 5}));
        QCOMPARE(cap.count(QtCriticalMsg, QStringLiteral("NAVO3: receiver failed: processor refused")), 2);
        QCOMPARE(active.count(), 1);
        QCOMPARE(m_session->state(), PendingSession::Ready);
        m_session->stopCvpSession();
        QVERIFY(standIn.waitFinished(1));
    }

    void corruptStreamClosesAndReconnects_data()
    {
        QTest::addColumn<QString>("bytes");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("line");
        // This header is complete and has a valid signature, but its type is one the session does
        // not read. The message must name the type as SYSCOMMAND.
        QTest::newRow("unknown reader") << hdr(8) << int(QtCriticalMsg) << "NAVO3: bad type";
        // Four bytes 0x42 give 0x42424242, which is 1111638594. The wrong signature comes on a
        // full 16-byte header, so it is not mistaken for a short read.
        QTest::newRow("bad signature") << QStringLiteral("42424242 00000000 05000000 00000000") << int(QtCriticalMsg)
                                       << "NAVO3: bad signature 1111638594 required 860837454";
        // The packet announces one variable but holds only two bytes of its 4-byte id. The reader
        // waits for the others, gives up and reports 2 of 4.
        QTest::newRow("cut variable") << hdr(5) + QStringLiteral(" 01000000 0105") << int(QtCriticalMsg)
                                      << "readed 2 of 4";
        // The length field is refused by itself, before the session waits for data that was not
        // sent.
        QTest::newRow("blob over the cap") << hdr(308) + QStringLiteral(" FFFFFFFF") << int(QtCriticalMsg)
                                           << "invalid length";
        // This row fails during the handshake: result 0 and hash 1 are read, then the archive's
        // length is refused.
        QTest::newRow("archive over the cap") << hdr(2, 1) + QStringLiteral(" 00000000 01000000 FFFFFFFF")
                                              << int(QtCriticalMsg) << "invalid length";
    }

    void corruptStreamClosesAndReconnects()
    {
        QFETCH(QString, bytes);
        QFETCH(int, type);
        QFETCH(QString, line);
        BelvoTest::MessageCapture cap;
        // The archive row is itself the answer to INIT_REQ, so no regular answer may go out before
        // it. In the other rows one is sent first and the bad bytes meet a session past its
        // handshake.
        const bool inInit = bytes.startsWith(hdr(2, 1));
        NavoStandIn standIn;
        standIn.addScript(QStringLiteral("expect %1 01000000\n%2send %3\nexpect-close")
                              .arg(anySeq(1), inInit ? QString() : QStringLiteral("send %1\n").arg(initRsp0), bytes));
        // The second request again carries only the version. The hash from the failed archive
        // packet must not have been kept, or the session would claim to own a project it did not
        // load.
        standIn.addScript(QStringLiteral("expect %1 01000000\nexpect-close").arg(anySeq(1)));
        QVERIFY(standIn.listen());
        QSignalSpy loaded(m_session.get(), &LNavoSession::cvpLoaded);
        start(standIn.port());
        QVERIFY2(standIn.waitFinished(1), qPrintable(standIn.failures().join('\n')));
        // The fault has to be reported once, not again for each step of closing the connection.
        QVERIFY(cap.texts(QtMsgType(type)).filter(line).size() == 1);
        QTRY_COMPARE_WITH_TIMEOUT(standIn.connectionCount(), 2, 6000);
        QVERIFY(standIn.connectionTimes().at(1) - standIn.connectionTimes().at(0) >= 2000);
        // The second script does not answer, so the session stays in Init after it has
        // reconnected.
        QTRY_COMPARE(m_session->state(), PendingSession::Init);
        m_session->stopCvpSession();
        QVERIFY2(standIn.waitFinished(2), qPrintable(standIn.failures().join('\n')));
        QCOMPARE(loaded.count(), 0);
        if (line == QLatin1String("NAVO3: bad type"))
            QVERIFY(cap.texts(QtCriticalMsg).filter(line).constFirst().contains(QStringLiteral("SYSCOMMAND")));
    }

    void garbageAfterTheHandshakeClosesCleanly_data()
    {
        // The seeds are fixed, so a failing row can be run again with the same bytes.
        QTest::addColumn<int>("seed");
        for (int seed = 1; seed <= 12; ++seed)
            QTest::addRow("seed %d", seed) << seed;
    }

    void garbageAfterTheHandshakeClosesCleanly()
    {
        QFETCH(int, seed);
        BelvoTest::MessageCapture cap(false);
        QRandomGenerator random{quint32(seed)};
        // A valid header of a type the client reads, then random payload bytes; a bad header
        // at the end makes sure the client closes even when the bytes happen to parse.
        const QVector<quint32> types{2, 4, 5, 7, 201, 300, 301, 306, 307, 308};
        QByteArray fuzz;
        for (int packet = 0; packet < 3; ++packet) {
            // The header is made from the same hex text the scripts use, with its spaces removed.
            // It is well formed, so the random bytes after it reach the payload readers instead of
            // failing at the signature.
            fuzz += QByteArray::fromHex(hdr(types.at(random.bounded(types.size()))).remove(' ').toLatin1());
            // The upper bound is excluded, which gives 1 to 39 bytes.
            QByteArray payload(random.bounded(1, 40), '\0');
            for (char& byte : payload)
                byte = char(random.bounded(256));
            // Small lengths keep the reads from waiting on bytes that never come.
            payload[1] = payload[2] = payload[3] = '\0';
            fuzz += payload;
        }
        // Sixteen bytes, the size of a header, with a signature that cannot match.
        fuzz += QByteArray("BBBB") + QByteArray(12, '\0');
        NavoStandIn standIn;
        standIn.addScript(QStringLiteral("expect %1 01000000\nsend %2\nsend %3\ndrain")
                              .arg(anySeq(1), initRsp0, QString::fromLatin1(fuzz.toHex())));
        QVERIFY(standIn.listen());
        start(standIn.port());
        QVERIFY2(standIn.waitFinished(1), qPrintable(standIn.failures().join('\n')));
        QTRY_COMPARE(m_session->state(), PendingSession::Idle);
        // However the random bytes were read, something in the stream must have been reported as
        // an error.
        QVERIFY(!cap.texts(QtCriticalMsg).isEmpty());
        // Corrupt data counts as a fault of this connection, not as a final refusal, so the client
        // keeps its right to connect again.
        QVERIFY(m_session->client()->canReconnect());
        m_session->stopCvpSession();
    }

    void topicRequestsTravelAsPackets()
    {
        BelvoTest::MessageCapture cap;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        LNavoStreamWrapper wrapper;
        wrapper.setDevice(&buffer);
        // The manager gets the session as parent and is deleted with it, later than the buffer,
        // which is a local of this test. That is why the device is taken away from the wrapper at
        // the end.
        auto* manager = new MQTTManager(wrapper, m_session.get());
        QCOMPARE(manager->parent(), m_session.get());
        manager->sendSubscribePacket({QStringLiteral("a/b"), QStringLiteral("c")});
        manager->sendUnsubscribePacket({QStringLiteral("c")});
        // Each packet is a 16-byte header, a count and strings with their length in front. 2E01 is
        // type 302 and 3001 is type 304; the second header carries number 1 because both requests
        // go through the same wrapper.
        QCOMPARE(buffer.data().toHex().toUpper(),
                 QByteArray("4E564F33000000002E01000000000000" "02000000" "03000000612F62" "0100000063"
                            "4E564F33010000003001000000000000" "01000000" "0100000063"));
        QCOMPARE(cap.count(QtInfoMsg, QStringLiteral(" Data: a/b")), 1);
        // The topic c occurs in both requests, so it is logged twice, whereas a/b is logged once.
        QCOMPARE(cap.count(QtInfoMsg, QStringLiteral(" Data: c")), 2);

        // From another thread: flagged once, and written by the session's thread.
        buffer.buffer().clear();
        // Clearing the array does not move the write position, which would stay at 57 after the 32
        // and 25 bytes written so far. New data would then land behind a gap.
        buffer.seek(0);
        std::unique_ptr<QThread> worker(QThread::create([manager] { manager->sendSubscribePacket({QStringLiteral("x")}); }));
        worker->start();
        QVERIFY(worker->wait(5000));
        QCOMPARE(cap.count(QtDebugMsg, QStringLiteral("wrong thread")), 1);
        // Waiting for the worker does not run this thread's events, so the queued request has not
        // been written yet. The QTRY below turns the loop and lets it through.
        QCOMPARE(buffer.data().size(), 0);
        // 16 bytes of header, 4 of count and 5 for the string x with its length.
        QTRY_COMPARE(buffer.data().size(), 16 + 4 + 5);
        wrapper.unsetDevice();
    }

    void sendsOnlyWhatItShould()
    {
        BelvoTest::MessageCapture cap;
        const QUuid uuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));
        NavoStandIn standIn;
        // Read in order, the script fixes what may go out and when. The silence fails if the
        // variables sent during Init are written. A transfer without a name has attr 2 and starts
        // with its numbers, and a named one has attr 3 and starts with the name. The length 6 for
        // a.txt includes the closing zero byte.
        standIn.addScript(QStringLiteral(
            "expect %1 01000000\n"
            "silence 300\n"                                                      // variables while Init
            "send %2\n"
            "expect %3 01000000 01050000 01 01 01000000\n"                      // no request bit to a server
            "expect %4 00000000 03000000 01000000 00000000 03000000 616263\n"   // no name
            "expect %5 06000000 612E747874 00 00000000 01000000 01000000 00000000 01000000 7A\n"
            "expect %6 50340000 01000000 2A000000 33221100 5544 7766 8899AABBCCDDEEFF\n"
            "expect-close")
                              .arg(anySeq(1), initRsp0, anySeq(3), anySeq(6, 2), anySeq(6, 3), anySeq(200)));
        QVERIFY(standIn.listen());
        QSignalSpy states(m_session.get(), &PendingSession::stateChanged);
        start(standIn.port());
        // Waits for Init only. The server answers after its 300 ms of silence, so the next send
        // still falls before Ready.
        QTRY_COMPARE(states.count(), 1);
        Variable variable(0x0501, intValue(1));
        m_session->sendVariablesPacket({variable}, true, false);
        // The early call is dropped with a debug note and not kept for later: the script expects a
        // single variables packet, which comes from the second call.
        QCOMPARE(cap.count(QtDebugMsg, QStringLiteral("invalid state 1 required 2")), 1);
        QTRY_COMPARE(m_session->state(), PendingSession::Ready);
        m_session->sendVariablesPacket({variable}, true, false);
        m_session->sendFTransferPacket(QByteArray("abc"), QString());
        m_session->sendFTransferPacket(QByteArray("z"), QStringLiteral("a.txt"));
        m_session->sendEntityRequestPacket(LNavoEntityType::Project, 42, uuid);
        // Handed-over acknowledgements are released (the sanitizer sees a leak), never written.
        m_session->sendRozoduAckPacket({new Vesk::Orvel::Rozodu::AckItem(&uuid, 0LL)});
        // Gives the session time to write, so that an acknowledgement sent by mistake would reach
        // the server and upset the script.
        idle(200);
        m_session->stopCvpSession();
        QVERIFY2(standIn.waitFinished(1), qPrintable(standIn.failures().join('\n')));
    }

    void itemsCarryTheSender_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("anonymous") << false;
        QTest::newRow("signed in") << true;
    }

    // Sends one SYN item and reads the sender out of the JSON that arrives. Without a signed-in
    // user the session fills in the id -1 and the client's own description; with one it uses the
    // id 12 and the display name.
    void itemsCarryTheSender()
    {
        QFETCH(bool, signedIn);
        NavoStandIn standIn;
        standIn.addScript(QStringLiteral("expect %1 01000000\nsend %2\ndrain").arg(anySeq(1), initRsp0));
        QVERIFY(standIn.listen());
        start(standIn.port());
        QTRY_COMPARE(m_session->state(), PendingSession::Ready);
        if (signedIn) {
            auto* data = new Vesk::Orvel::Auth::SenderUserData;
            data->setId(12);
            data->setDisplayName(QStringLiteral("Operator"));
            auto* sender = new Vesk::Orvel::Auth::Sender;
            sender->set_data(data);
            m_session->setAuthSender(sender);
            // The same pointer again: nothing is deleted, the sender stays in use.
            m_session->setAuthSender(sender);
        }
        // Taken while the connection stands, since it has to match the description that was put
        // into the packet.
        const QString local = m_session->client()->getInfo(true);
        const QUuid key = QUuid::createUuid();
        m_session->sendRozoduSynPacket({new Vesk::Orvel::Rozodu::SynItem(&key, 0LL)});
        // 20 bytes are the INIT_REQ, then come the 16-byte header and the 4-byte length of the
        // item packet. More than that means its JSON has begun to arrive, and the idle below lets
        // the rest follow.
        QTRY_VERIFY(standIn.received(0).size() > 20 + 16 + 4);
        idle(100);
        const QByteArray sent = standIn.received(0).mid(20);
        // The type is the third number of the header, at offset 8. 2C01 is 300, ROZODU_SYN.
        QCOMPARE(sent.mid(8, 4), QByteArray::fromHex("2C010000"));
        // Skips the header and the length, 16 and 4 bytes, to reach the JSON text.
        const QJsonObject packet = QJsonDocument::fromJson(sent.mid(20)).object();
        const QJsonObject item = packet.value(QStringLiteral("items")).toArray().at(0).toObject();
        const QJsonObject sender = item.value(QStringLiteral("sender")).toObject();
        QVERIFY2(!sender.isEmpty(), sent.constData());
        QVERIFY(QJsonDocument(sender).toJson().contains(signedIn ? "12" : "-1"));
        QVERIFY(QJsonDocument(sender).toJson().contains(signedIn ? QByteArray("Operator") : local.toUtf8()));
        QVERIFY(QJsonDocument(item).toJson().contains(key.toString(QUuid::WithoutBraces).toUtf8()));
        m_session->stopCvpSession();
        QVERIFY(standIn.waitFinished(1));
    }

    void foreignThreadSendsAreQueued()
    {
        BelvoTest::MessageCapture cap;
        NavoStandIn standIn;
        // The script expects the variables packet before the item packet, so queued calls must
        // also keep the order in which the other thread made them.
        standIn.addScript(QStringLiteral("expect %1 01000000\nsend %2\nexpect %3 01000000 02050000 01 01 07000000\n"
                                         "expect %4\ndrain")
                              .arg(anySeq(1), initRsp0, anySeq(3), anySeq(300)));
        QVERIFY(standIn.listen());
        start(standIn.port());
        QTRY_COMPARE(m_session->state(), PendingSession::Ready);
        // The worker captures a plain pointer. That holds because the test waits for the worker to
        // end before the session is stopped.
        LNavoSession* session = m_session.get();
        std::unique_ptr<QThread> worker(QThread::create([session] {
            session->sendVariablesPacket({Variable(0x0502, intValue(7))}, false, false);
            const QUuid key = QUuid::createUuid();
            session->sendRozoduSynPacket({new Vesk::Orvel::Rozodu::SynItem(&key, 0LL)});
        }));
        worker->start();
        QVERIFY(worker->wait(5000));
        // One note for each of the two calls. The session accepts them from the wrong thread,
        // passes them on to its own and writes there.
        QCOMPARE(cap.count(QtDebugMsg, QStringLiteral("wrong thread")), 2);
        // 20 bytes of INIT_REQ, 26 for the variables packet (header 16, count 4, variable 10) and
        // 20 for the header and length of the item packet.
        QTRY_VERIFY(standIn.received(0).size() > 20 + 26 + 20);
        // Qt uses such words when a socket or timer is touched outside its thread, so their
        // absence shows that the writing happened on the session's side.
        QVERIFY(!cap.contains(QStringLiteral("another thread")));
        QVERIFY(!cap.contains(QStringLiteral("different thread")));
        m_session->stopCvpSession();
        QVERIFY2(standIn.waitFinished(1), qPrintable(standIn.failures().join('\n')));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("error");
        QTest::newRow("second start") << QStringList{"start", "start"} << "wrong cvp type";
        QTest::newRow("stop of nothing") << QStringList{"stop"} << "wrong cvp type";
        QTest::newRow("cancel of nothing") << QStringList{"cancel"} << "wrong cvp type";
        QTest::newRow("pause twice") << QStringList{"pause", "pause"} << "wrong isPaused";
        QTest::newRow("resume unpaused") << QStringList{"resume"} << "wrong isPaused";
        QTest::newRow("start while paused") << QStringList{"pause", "start"} << "wrong isPaused";
        QTest::newRow("stop while paused") << QStringList{"start", "pause", "stop"} << "wrong isPaused";
        QTest::newRow("cancel while paused") << QStringList{"start", "pause", "cancel"} << "wrong isPaused";
        QTest::newRow("start of no source kind") << QStringList{"start empty"} << "wrong cvp type";
    }

    // Runs a list of calls of which only the last may be refused. The refusal must come as a
    // SessionError with the given reason and leave the type, the paused flag and the client as
    // they were.
    void refusals()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, error);
        BelvoTest::MessageCapture cap;
        NavoStandIn standIn;
        standIn.addScript("expect-close");
        QVERIFY(standIn.listen());
        const QHash<QString, QString> words{{"start", "Start"}, {"start empty", "Start"}, {"stop", "Stop"},
                                            {"cancel", "Cancel"}, {"pause", "Pause"}, {"resume", "Resume"}};
        for (int i = 0; i < steps.size(); ++i) {
            const QString& step = steps.at(i);
            const bool last = i == steps.size() - 1;
            // The state is taken before each step, because a call that throws must not have
            // changed it halfway.
            const ProjectType::Enum type = m_session->projectType();
            const bool paused = m_session->isPaused();
            ClientBase* client = m_session->client();
            QString thrown;
            try {
                if (step == QLatin1String("start")) {
                    start(standIn.port());
                } else if (step == QLatin1String("start empty")) {
                    QByteArray params;
                    m_session->startCvpSession(ProjectType::empty, params, QString());
                } else if (step == QLatin1String("stop")) {
                    m_session->stopCvpSession();
                } else if (step == QLatin1String("cancel")) {
                    m_session->cancelCvpSession();
                } else {
                    m_session->pauseCvpSession(step == QLatin1String("pause"));
                }
            } catch (const SessionError& e) {
                thrown = e.reason();
            }
            // The announcement is logged before the call is checked, so a refused call counts too.
            // For two starts the expected count is 1 after the first and 2 after the second.
            QCOMPARE(cap.count(QtDebugMsg, QStringLiteral("cvp turn to ") + words.value(step)),
                     int(steps.mid(0, i + 1).count(step)));
            // Earlier steps must pass without an exception; if one of them throws, the row fails
            // there and not at its intended end.
            QCOMPARE(thrown, last ? error : QString());
            if (last) {
                QCOMPARE(m_session->projectType(), type);
                QCOMPARE(m_session->isPaused(), paused);
                QCOMPARE(m_session->client(), client);
            }
        }
    }

    void unreachableServer_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        // The port is one that was free when the rows were built, so the connection should be
        // refused rather than answered.
        QTest::newRow("nothing listens") << "127.0.0.1" << int(BelvoTest::freeLoopbackPort());
        QTest::newRow("port 0") << "127.0.0.1" << 0;
        QTest::newRow("null address") << QString() << int(BelvoTest::freeLoopbackPort());
    }

    void unreachableServer()
    {
        QFETCH(QString, address);
        QFETCH(int, port);
        QSignalSpy loaded(m_session.get(), &LNavoSession::cvpLoaded);
        QByteArray params = serverParams(quint16(port), address);
        m_session->startCvpSession(ProjectType::server, params, QString());
        // Never inside the call: the caller's wait starts after it returns.
        QCOMPARE(loaded.count(), 0);
        // The failure comes through the same signal as a loaded archive, with a JSON text of code
        // 4 in its place.
        QTRY_COMPARE(loaded.count(), 1);
        const QJsonObject error = QJsonDocument::fromJson(loaded.at(0).at(0).toByteArray()).object();
        QCOMPARE(error.value(QStringLiteral("code")).toInt(), 4);
        QVERIFY(error.value(QStringLiteral("details")).toString().startsWith(QStringLiteral("Server QTcpSocket peer: ")));
        QVERIFY(error.value(QStringLiteral("details")).toString().endsWith(QStringLiteral(" is unavailable")));
        // Outlasts the 2000 ms pause before a reconnection, to show that a server which could not
        // be reached at the start is reported once and not tried over and over.
        idle(2500);
        QCOMPARE(loaded.count(), 1);
        QVERIFY(m_session->client()->attemptId() <= 1u);
        m_session->stopCvpSession();
    }

    // Follows one session through three connections. The first loads an archive with hash 10.
    // After pause and resume the second sends that hash and the digest again, so pausing keeps
    // both. The start after the stop brings a request with neither, though its header number goes
    // on to 2.
    void pauseResumeAndStop()
    {
        const QByteArray archive("zip");
        NavoStandIn standIn;
        standIn.addScript(QStringLiteral("expect %1 01000000\ndigest pw\nsend %2 00000000 0A000000 %3\nexpect-close")
                              .arg(anySeq(1, 2), hdr(2, 1), blob(archive)));
        standIn.addScript(QStringLiteral("expect %1 01000000 0A000000\ndigest pw\nsend %2\nexpect-close")
                              .arg(anySeq(1, 3), initRsp0));
        // After a stop neither hash nor password is left.
        standIn.addScript(QStringLiteral("expect 4E564F33 02000000 01000000 00000000 01000000\nexpect-close"));
        QVERIFY(standIn.listen());
        QSignalSpy loaded(m_session.get(), &LNavoSession::cvpLoaded);
        start(standIn.port(), QStringLiteral("pw"));
        QTRY_COMPARE(loaded.count(), 1);
        QTRY_COMPARE(m_session->state(), PendingSession::Ready);
        m_session->pauseCvpSession(true);
        QTRY_COMPARE(m_session->state(), PendingSession::Idle);
        QVERIFY(m_session->isPaused());
        QVERIFY(standIn.waitFinished(1));
        // A paused session must not use the reconnection it would otherwise make after 2000 ms, so
        // the count stays at one until it is resumed.
        idle(2500);
        QCOMPARE(standIn.connectionCount(), 1);
        m_session->pauseCvpSession(false);
        QTRY_COMPARE(m_session->state(), PendingSession::Ready);
        // The second answer had no archive, so resuming does not report the project as loaded
        // again.
        QCOMPARE(loaded.count(), 1);
        // Created while the session is Ready, so the one change it counts is the loss of that
        // state through the stop.
        QSignalSpy notReady(m_session.get(), &PendingSession::isReadyChanged);
        m_session->stopCvpSession();
        // Checked without waiting: the stop has done its work when it returns, and the hash, the
        // client and the running flag are gone as well.
        QCOMPARE(m_session->state(), PendingSession::Idle);
        QCOMPARE(notReady.count(), 1);
        QCOMPARE(m_session->dataHash(), 0u);
        QVERIFY(!m_session->client());
        QVERIFY(!m_session->isRunning());
        start(standIn.port());
        QVERIFY(qobject_cast<TcpClient*>(m_session->client()));
        // The third script does not answer, so the session stays in Init until it is stopped.
        QTRY_COMPARE(m_session->state(), PendingSession::Init);
        m_session->stopCvpSession();
        QVERIFY2(standIn.waitFinished(3), qPrintable(standIn.failures().join('\n')));
    }

    // A stopped session keeps nothing of its former source: each start makes the client of
    // its own type, and the gateway's failure names the gateway, not the server.
    void startAfterStopMakesTheClientOfItsType()
    {
        NavoStandIn standIn;
        standIn.addScript(QStringLiteral("expect %1 01000000\nexpect-close").arg(anySeq(1)));
        standIn.addScript(QStringLiteral("expect %1 01000000\nexpect-close").arg(anySeq(1)));
        QVERIFY(standIn.listen());
        QSignalSpy loaded(m_session.get(), &LNavoSession::cvpLoaded);

        start(standIn.port());
        QVERIFY(qobject_cast<TcpClient*>(m_session->client()));
        QTRY_COMPARE(standIn.received(0).size(), 20); // its INIT_REQ
        QCOMPARE(m_session->state(), PendingSession::Init);
        m_session->stopCvpSession();
        QCOMPARE(m_session->projectType(), ProjectType::empty);
        QCOMPARE(m_session->state(), PendingSession::Idle);
        QVERIFY(!m_session->isActive());

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The directory exists but the file is not created, so loading it has to fail.
        const QString missing = dir.filePath(QStringLiteral("absent.cvp"));
        QByteArray params;
        {
            // For a file project the parameters are just the path as a streamed QString, not the
            // address, port and flag of a server.
            QDataStream out(&params, QIODevice::WriteOnly);
            out << missing;
        }
        m_session->startCvpSession(ProjectType::file, params, QString());
        QVERIFY(qobject_cast<PnxClient*>(m_session->client()));
        // The MQTT manager exists as soon as the start returns, before the failure has been
        // reported, and is gone again after the stop.
        QVERIFY(m_session->getMQTTManagerPtr());
        QTRY_COMPARE(loaded.count(), 1);
        const QJsonObject error = QJsonDocument::fromJson(loaded.at(0).at(0).toByteArray()).object();
        QCOMPARE(error.value(QStringLiteral("code")).toInt(), 4);
        QVERIFY2(error.value(QStringLiteral("details")).toString().startsWith(QStringLiteral("Server QPnxService: ")),
                 qPrintable(error.value(QStringLiteral("details")).toString()));
        m_session->stopCvpSession();
        QVERIFY(!m_session->getMQTTManagerPtr());

        start(standIn.port());
        QVERIFY(qobject_cast<TcpClient*>(m_session->client()));
        QTRY_COMPARE(standIn.received(1).size(), 20); // its INIT_REQ
        QCOMPARE(m_session->state(), PendingSession::Init);
        m_session->stopCvpSession();
        QVERIFY2(standIn.waitFinished(2), qPrintable(standIn.failures().join('\n')));
    }
};

BELVO_TEST_MAIN(TestNavoSession)
#include "tst_navosession.moc"
