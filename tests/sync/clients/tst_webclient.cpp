/*
 * Runs a WebClient against a WebSocket server in the same process and thread, so both ends advance
 * only while the event loop spins. Each test gets a new server on a free loopback port, a new
 * client and an empty list of accepted sockets. A test starts the client on that port, counts its
 * signals and looks at the connection from the server's side. The long waits after a stop or an
 * abort outlast the 2000 given to the client, so a reconnection would show up as a second peer.
 */
#include "sync/clients/WebClient.h"

#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QWebSocket>
#include <QWebSocketServer>

#include <memory>

using Vesk::Orvel::Synchronizer::ClientBase;
using Vesk::Orvel::Synchronizer::WebClient;

// The WebSocket variant against a loopback WebSocket server.
class TestWebClient : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWebSocketServer> m_server;
    std::unique_ptr<WebClient> m_client;
    QList<QWebSocket*> m_peers;
    QUrl m_url;

    static void idle(int msecs)
    {
        // Spins for the full time, where QTRY_COMPARE returns as soon as its condition holds. That
        // is what a check that nothing more happens needs.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < msecs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

private Q_SLOTS:
    void init()
    {
        m_server = std::make_unique<QWebSocketServer>(QStringLiteral("stand-in"), QWebSocketServer::NonSecureMode);
        // Port 0 lets the system choose a free port, so the URL can be built only after listen has
        // succeeded.
        QVERIFY(m_server->listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        connect(m_server.get(), &QWebSocketServer::newConnection, this, [this] {
            // nextPendingConnection returns null once the queue is empty, which ends the loop.
            while (QWebSocket* peer = m_server->nextPendingConnection())
                m_peers.append(peer);
        });
        m_url = QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(m_server->serverPort()));
        m_client = std::make_unique<WebClient>(nullptr, 2000);
    }

    void cleanup()
    {
        // The client goes while the server and its sockets still exist. The sockets are children
        // of the server, so they must be deleted before it; the other way round qDeleteAll would
        // delete them twice.
        m_client.reset();
        qDeleteAll(m_peers);
        m_peers.clear();
        m_server.reset();
        // Objects released with deleteLater are freed here, so none of them lives on into the next
        // test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void connectsAndClosesNormally()
    {
        BelvoTest::MessageCapture cap;
        QSignalSpy init(m_client.get(), &ClientBase::deviceInit);
        QSignalSpy done(m_client.get(), &ClientBase::deviceDone);
        m_client->start(m_url);
        QTRY_COMPARE(init.count(), 1);
        QTRY_COMPARE(m_peers.size(), 1);
        QCOMPARE(m_client->getInfo(true), QStringLiteral("QWebSocket: any source"));
        const QString info = QStringLiteral("QWebSocket requestUrl: %1").arg(m_url.toString());
        QCOMPARE(m_client->getInfo(false), info);
        QCOMPARE(cap.count(QtDebugMsg, QStringLiteral("QASS ConnectedState ") + info), 1);
        // No data path: the session cannot read through a WebSocket.
        QVERIFY(!qobject_cast<QIODevice*>(m_client->source()));

        QWebSocket* peer = m_peers.constFirst();
        QSignalSpy peerGone(peer, &QWebSocket::disconnected);
        m_client->stop();
        QTRY_COMPARE(peerGone.count(), 1);
        // This is the close code the server side received, so it shows what the client sent and
        // not just that the link ended.
        QCOMPARE(peer->closeCode(), QWebSocketProtocol::CloseCodeNormal);
        QTRY_COMPARE(done.count(), 1);
        idle(2500);
        QCOMPARE(m_peers.size(), 1);
        QCOMPARE(m_client->runState(), qint32(ClientBase::Stopped));
    }

    void abortGivesUp()
    {
        QSignalSpy init(m_client.get(), &ClientBase::deviceInit);
        QSignalSpy done(m_client.get(), &ClientBase::deviceDone);
        m_client->start(m_url);
        QTRY_COMPARE(init.count(), 1);
        m_client->abortConnection();
        QTRY_COMPARE(done.count(), 1);
        idle(2500);
        QCOMPARE(init.count(), 1);
        QCOMPARE(m_peers.size(), 1);
        // The id stays at 1, so no second attempt was begun, not even one that failed to reach the
        // server.
        QCOMPARE(m_client->attemptId(), 1u);
    }

    void emptyUrlIsIgnored()
    {
        BelvoTest::MessageCapture cap;
        m_client->start(QUrl());
        QCOMPARE(m_client->runState(), qint32(ClientBase::Stopped));
        idle(200);
        QVERIFY(m_peers.isEmpty());
        QVERIFY(!cap.contains(QStringLiteral("QASS")));
    }
};

BELVO_TEST_MAIN(TestWebClient)
#include "tst_webclient.moc"
