/*
 * Exercises readRawData and readHeader over a loopback TCP connection, in the cases where data is
 * late, cut short or absent. Before a test, init connects m_client to m_server and takes the
 * accepted end as m_peer; the tests then write or close on one end and read through a wrapper on
 * the other. Expected failures are compared as text, because readError turns a failed read into
 * its message and a successful one into an empty string.
 */
#include "sync/LNavoStreamWrapper.h"
#include "support/ReadError.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <memory>

using Vesk::Orvel::Synchronizer::LNavoStreamWrapper;

// Reads over a real loopback connection, where the peer's pace and close decide the outcome.
class TestNavoSocket : public QObject
{
    Q_OBJECT

    QTcpServer m_server;
    std::unique_ptr<QTcpSocket> m_client;
    QTcpSocket* m_peer = nullptr;

    static QString readError(LNavoStreamWrapper& wrapper, qint64 length)
    {
        // At least one byte is allocated, so lengths 0 and -1 still come with a valid pointer and
        // the outcome depends on the length alone.
        QByteArray buffer(int(qMax<qint64>(length, 1)), '\0');
        return BelvoTest::readErrorOf([&] { wrapper.readRawData(buffer.data(), length, 0); });
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        m_client = std::make_unique<QTcpSocket>();
        m_client->connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), m_server.serverPort());
        QVERIFY(m_client->waitForConnected(5000));
        QVERIFY(m_server.waitForNewConnection(5000));
        m_peer = m_server.nextPendingConnection();
        QVERIFY(m_peer);
    }

    void cleanup()
    {
        m_client.reset();
        // The accepted socket is a child of m_server, which lives on from test to test, so it has
        // to be deleted here or it would stay until the server goes.
        delete m_peer;
        m_peer = nullptr;
        m_server.close();
    }

    void zeroLengthTouchesNothing()
    {
        m_peer->write("abcd");
        QVERIFY(m_peer->waitForBytesWritten(5000));
        QTRY_COMPARE(m_client->bytesAvailable(), qint64(4));
        LNavoStreamWrapper wrapper;
        wrapper.setDevice(m_client.get());
        QCOMPARE(readError(wrapper, 0), QString());
        QCOMPARE(m_client->bytesAvailable(), qint64(4));
        QCOMPARE(readError(wrapper, -1), QStringLiteral("invalid length"));
        QCOMPARE(m_client->bytesAvailable(), qint64(4));
    }

    void fieldArrivingInPieces()
    {
        // The sender runs on its own thread: the reader blocks this one while it waits.
        const quint16 port = m_server.serverPort();
        std::unique_ptr<QThread> sender(QThread::create([port] {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), port);
            if (!socket.waitForConnected(5000))
                return;
            socket.write(QByteArray::fromHex("4E564F33"));
            socket.waitForBytesWritten(5000);
            QThread::msleep(40);
            // These 12 bytes complete the 16-byte header begun by the 4 signature bytes. All are
            // 1, so attr reads as 0x01010101.
            socket.write(QByteArray(12, '\1'));
            socket.waitForBytesWritten(5000);
            socket.waitForDisconnected(5000);
        }));
        sender->start();
        QVERIFY(m_server.waitForNewConnection(5000));
        std::unique_ptr<QTcpSocket> incoming(m_server.nextPendingConnection());
        LNavoStreamWrapper wrapper;
        wrapper.setDevice(incoming.get());
        const LNavoStreamWrapper::Header header = wrapper.readHeader();
        // Closing this end releases the sender from waitForDisconnected, so the wait below can
        // finish.
        incoming->disconnectFromHost();
        QVERIFY(sender->wait(10000));
        QCOMPARE(header.sig, LNavoStreamWrapper::Signature);
        QCOMPARE(header.attr, 0x01010101u);
    }

    void peerClosesAfterHeader()
    {
        LNavoStreamWrapper writer;
        writer.setDevice(m_peer);
        writer.writeHeader(writer.nextHeader(Vesk::Orvel::Synchronizer::LNavoPacketType::COMMAND_RSP, 0));
        m_peer->flush();
        m_peer->disconnectFromHost();

        LNavoStreamWrapper reader;
        reader.setDevice(m_client.get());
        QVERIFY(m_client->waitForReadyRead(5000));
        QCOMPARE(reader.readHeader().type, 4u);
        const QString error = readError(reader, 4);
        // Two texts are accepted because the close may be noticed at different points of the read.
        // Both must report 0 of 4, the header having been consumed before.
        const QStringList allowed{QStringLiteral("unexpected close on while, readed 0 of 4"),
                                  QStringLiteral("close or at end on wait, readed 0 of 4")};
        QVERIFY2(allowed.contains(error), qPrintable(error));
    }

    void silentPeerFailsAfterLadder()
    {
        LNavoStreamWrapper reader;
        reader.setDevice(m_client.get());
        m_peer->write("ab");
        m_peer->flush();
        QVERIFY(m_client->waitForReadyRead(5000));
        QElapsedTimer clock;
        clock.start();
        // Two of the four bytes are there, so the reader waits for the rest, gives up and names
        // the 2 it has.
        QCOMPARE(readError(reader, 4), QStringLiteral("close or at end on wait, readed 2 of 4"));
        const qint64 waited = clock.elapsed();
        // The waits add up to 504 ms; allow for a loaded machine in both directions.
        QVERIFY2(waited >= 400 && waited < 3000, qPrintable(QString::number(waited)));
    }
};

BELVO_TEST_MAIN(TestNavoSocket)
#include "tst_navosocket.moc"
