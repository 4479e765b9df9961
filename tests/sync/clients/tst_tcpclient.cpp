#include "sync/clients/TcpClient.h"

#include "support/LoopbackPort.h"
#include "support/MessageCapture.h"
#include "support/NavoStandIn.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpSocket>

#include <memory>

using BelvoTest::NavoStandIn;
using Vesk::Orvel::Synchronizer::ClientBase;
using Vesk::Orvel::Synchronizer::TcpClient;

namespace {

const QHostAddress loopback(QStringLiteral("127.0.0.1"));

// Spins the event loop for a while, for the checks that something does NOT happen.
void idle(int msecs)
{
    // Events must keep running here: a plain sleep would also hold back the timers and socket
    // events of this thread, so an unwanted retry could never show up. processEvents() returns
    // once nothing is pending, hence the loop on the clock.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < msecs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

// The reconnection policy against real sockets: one attempt until a connection was made,
// then a new attempt every pause until the server is back or the client is stopped.
class TestTcpClient : public QObject
{
    Q_OBJECT

    std::unique_ptr<TcpClient> m_client;

    // The cast gives null for any other kind of source, so tests using this rely on the client
    // having its QTcpSocket before start().
    QTcpSocket* socket() const { return qobject_cast<QTcpSocket*>(m_client->source()); }

private Q_SLOTS:
    // 2000 is the retry pause in milliseconds. The bounds 1990 and 3990 and the idle times of 2500
    // and 5000 are built on it, so change them together.
    void init() { m_client = std::make_unique<TcpClient>(nullptr, 2000); }

    void cleanup()
    {
        m_client.reset();
        // Objects released with deleteLater() would otherwise linger into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void refusedFirstAttemptGivesUp()
    {
        BelvoTest::MessageCapture cap;
        // Nothing listens on this port, so the connection is refused.
        const quint16 port = BelvoTest::freeLoopbackPort();
        QSignalSpy gaveUp(m_client.get(), &ClientBase::maxConnectionAttempts);
        QSignalSpy init(m_client.get(), &ClientBase::deviceInit);
        m_client->start(loopback, port, false);
        QCOMPARE(m_client->runState(), qint32(ClientBase::Running));
        QTRY_COMPARE(gaveUp.count(), 1);
        // Covers two full pauses, so a wrongly scheduled retry would raise the counts below.
        idle(5000);
        QCOMPARE(gaveUp.count(), 1);
        QCOMPARE(init.count(), 0);
        // A refused attempt still counts as an attempt, while connectId moves only when a
        // connection is made.
        QCOMPARE(m_client->attemptId(), 1u);
        QCOMPARE(m_client->connectId(), 0u);
        QCOMPARE(cap.texts(QtDebugMsg).filter(QStringLiteral("QASS ConnectingState QTcpSocket peer:")).size(), 1);
        QCOMPARE(cap.texts(QtDebugMsg).filter(QStringLiteral("QASS ConnectionRefusedError")).size(), 1);
    }

    void retriesEveryPauseAfterALoss()
    {
        NavoStandIn standIn;
        // The first connection is closed by the server to cause the loss; the second script serves
        // the connection made after the server returns.
        standIn.addScript("close");
        standIn.addScript("expect-close");
        QVERIFY(standIn.listen());
        const quint16 port = standIn.port();

        QElapsedTimer clock;
        clock.start();
        qint64 lostAt = -1;
        QVector<qint64> attempts;
        // Connected before start(), so index 0 is the initial attempt and indexes 1 and 2 are the
        // retries.
        connect(socket(), &QTcpSocket::stateChanged, this, [&](QAbstractSocket::SocketState state) {
            if (state == QAbstractSocket::ConnectingState)
                attempts.append(clock.elapsed());
        });
        connect(m_client.get(), &ClientBase::deviceDone, this, [&] {
            // Only the first loss is timed. Listening stops at that moment so that the retries are
            // refused.
            if (lostAt < 0) {
                lostAt = clock.elapsed();
                standIn.stopListening();
            }
        });
        QSignalSpy init(m_client.get(), &ClientBase::deviceInit);
        QSignalSpy gaveUp(m_client.get(), &ClientBase::maxConnectionAttempts);
        m_client->start(loopback, port, false);
        QTRY_COMPARE(init.count(), 1);
        QTRY_VERIFY(lostAt >= 0);
        // Two refused retries while the server is away, each a pause after the one before: not
        // sooner, and not a second pause later (a timer can fire late on a loaded machine).
        QTRY_VERIFY_WITH_TIMEOUT(attempts.size() >= 3, 9000);
        // With a loss at 50 ms, the retries are due near 2050 and 4050. The lower bounds allow 10
        // ms for early firing and rounding.
        QVERIFY2(attempts.at(1) - lostAt >= 1990, qPrintable(QString::number(attempts.at(1) - lostAt)));
        QVERIFY(attempts.at(2) - attempts.at(1) >= 1990);
        QVERIFY2(attempts.at(2) - attempts.at(1) < 3990, qPrintable(QString::number(attempts.at(2) - attempts.at(1))));
        QCOMPARE(m_client->connectId(), 1u);

        // The same port is needed, because the client keeps trying the address it was started
        // with.
        QVERIFY(standIn.listen(port));
        QTRY_COMPARE_WITH_TIMEOUT(init.count(), 2, 5000);
        QCOMPARE(gaveUp.count(), 0);
        // The client may see its connection before the server's thread has accepted it.
        QTRY_COMPARE(standIn.connectionCount(), 2);
        m_client->stop();
        QVERIFY(standIn.waitFinished(2));
        idle(2500);
        QCOMPARE(standIn.connectionCount(), 2);
    }

    void noReconnectionAfter_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("stop") << "stop";
        QTest::newRow("pause") << "pause";
        QTest::newRow("abort") << "abort";
    }

    void noReconnectionAfter()
    {
        QFETCH(QString, how);
        NavoStandIn standIn;
        standIn.addScript("expect-close");
        QVERIFY(standIn.listen());
        QSignalSpy init(m_client.get(), &ClientBase::deviceInit);
        QSignalSpy done(m_client.get(), &ClientBase::deviceDone);
        m_client->start(loopback, standIn.port(), false);
        QTRY_COMPARE(init.count(), 1);
        // The row name picks the call; any name other than stop or pause falls through to
        // abortConnection().
        if (how == QLatin1String("stop"))
            m_client->stop();
        else if (how == QLatin1String("pause"))
            m_client->pause();
        else
            m_client->abortConnection();
        QTRY_COMPARE(done.count(), 1);
        QVERIFY(standIn.waitFinished(1));
        idle(2500);
        QCOMPARE(standIn.connectionCount(), 1);
        QCOMPARE(init.count(), 1);
        QCOMPARE(m_client->attemptId(), 1u);
        // An abort leaves the client Running but bars reconnection, whereas stop and pause both
        // end in Stopped.
        if (how == QLatin1String("abort")) {
            QCOMPARE(m_client->runState(), qint32(ClientBase::Running));
            QVERIFY(!m_client->canReconnect());
        } else {
            QCOMPARE(m_client->runState(), qint32(ClientBase::Stopped));
            // Only a stop forgets where to connect.
            QCOMPARE(m_client->hasValidStartup(), how == QLatin1String("pause"));
        }
    }

    void pauseThenResumeConnectsAgain()
    {
        NavoStandIn standIn;
        standIn.addScript("expect-close");
        standIn.addScript("expect-close");
        QVERIFY(standIn.listen());
        QSignalSpy init(m_client.get(), &ClientBase::deviceInit);
        m_client->start(loopback, standIn.port(), false);
        QTRY_COMPARE(init.count(), 1);
        m_client->pause();
        // Resuming works right after a pause, without waiting for deviceDone. It returns false
        // when already running, and again after stop(), which drops the startup data.
        QVERIFY(m_client->resume());
        QTRY_COMPARE(init.count(), 2);
        QVERIFY(!m_client->resume());
        m_client->stop();
        QVERIFY(!m_client->resume());
        QVERIFY(standIn.waitFinished(2));
    }

    void invalidStartChangesNothing_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        // Each row spoils one argument and keeps the other usable, so both checks are exercised
        // separately.
        QTest::newRow("port 0") << "127.0.0.1" << 0;
        QTest::newRow("null address") << "" << 4000;
    }

    void invalidStartChangesNothing()
    {
        QFETCH(QString, address);
        QFETCH(int, port);
        BelvoTest::MessageCapture cap;
        m_client->start(QHostAddress(address), quint16(port), false);
        QCOMPARE(m_client->runState(), qint32(ClientBase::Stopped));
        QVERIFY(!m_client->hasValidStartup());
        idle(200);
        QCOMPARE(m_client->attemptId(), 0u);
        QVERIFY(!cap.contains(QStringLiteral("QASS")));
    }

    void startWhileRunningIsIgnored()
    {
        NavoStandIn standIn;
        standIn.addScript("expect-close");
        QVERIFY(standIn.listen());
        QSignalSpy init(m_client.get(), &ClientBase::deviceInit);
        m_client->start(loopback, standIn.port(), false);
        // The port differs on purpose: had the second start taken effect, the stored port or the
        // peer port would show it.
        m_client->start(loopback, quint16(standIn.port() + 1), false);
        QTRY_COMPARE(init.count(), 1);
        QCOMPARE(m_client->startupPrms().port, standIn.port());
        QCOMPARE(socket()->peerPort(), standIn.port());
    }

    void logsEveryStateWithThePeer()
    {
        BelvoTest::MessageCapture cap;
        NavoStandIn standIn;
        standIn.addScript("expect-close");
        QVERIFY(standIn.listen());
        QSignalSpy init(m_client.get(), &ClientBase::deviceInit);
        m_client->start(loopback, standIn.port(), false);
        QTRY_COMPARE(init.count(), 1);
        const QString peer = QStringLiteral("QTcpSocket peer: 127.0.0.1:%1").arg(standIn.port());
        QCOMPARE(m_client->getInfo(false), peer);
        QCOMPARE(m_client->getInfo(true), QStringLiteral("QTcpSocket local: 127.0.0.1:%1").arg(socket()->localPort()));
        QCOMPARE(cap.count(QtDebugMsg, QStringLiteral("QASS ConnectedState ") + peer), 1);
        QCOMPARE(m_client->connectId(), 1u);
        QVERIFY(m_client->bo());
        m_client->stop();
        QVERIFY(standIn.waitFinished(1));
        // Either line is accepted as proof of the close, and the second is matched without a peer.
        QVERIFY(cap.contains(QStringLiteral("QASS ClosingState ") + peer)
                || cap.contains(QStringLiteral("QASS UnconnectedState")));
    }
};

// The Q_OBJECT class lives in a .cpp file, so its moc output has to be included after it.
BELVO_TEST_MAIN(TestTcpClient)
#include "tst_tcpclient.moc"
