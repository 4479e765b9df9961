#include "sync/session/LNavoStreamWrapper.h"
#include "support/ReadError.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>
// The sanitizer's own count; gcc ships no header that declares it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

using Vesk::Orvel::Synchronizer::LNavoStreamWrapper;

namespace {

// The bytes this process holds in allocations at the moment.
qint64 allocatedBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
}

// Waits until everything written to the socket has left, or it stops taking bytes.
void flush(QTcpSocket& socket)
{
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(5000)) {
    }
}

} // namespace

// Reads over a real loopback connection, where the peer's pace and close decide the outcome.
class TestNavoSocket : public QObject
{
    Q_OBJECT

    QTcpServer m_server;
    std::unique_ptr<QTcpSocket> m_client;
    QTcpSocket* m_peer = nullptr;

    // A peer on its own thread, since the reader blocks this one while it waits: it connects
    // to the server, runs `talk` and waits for the reader to close.
    std::unique_ptr<QThread> startPeer(std::function<void(QTcpSocket&)> talk)
    {
        const quint16 port = m_server.serverPort();
        std::unique_ptr<QThread> peer(QThread::create([port, talk] {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), port);
            if (!socket.waitForConnected(5000))
                return;
            talk(socket);
            flush(socket);
            socket.waitForDisconnected(10000);
        }));
        peer->start();
        return peer;
    }

    // Reads a blob from the connection, giving other events turns every 5 ms, while a 1 ms
    // timer runs `tick`; returns the read error.
    static QString readBlobTicking(QTcpSocket* incoming, QByteArray* read, const std::function<void()>& tick)
    {
        LNavoStreamWrapper reader;
        reader.setDevice(incoming);
        QTimer timer;
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, tick);
        timer.start();
        return BelvoTest::readErrorOf([&] { *read = reader.readBlobData(5); });
    }

    static QString readError(LNavoStreamWrapper& wrapper, qint64 length)
    {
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
        std::unique_ptr<QThread> sender = startPeer([](QTcpSocket& socket) {
            socket.write(QByteArray::fromHex("4E564F33"));
            socket.waitForBytesWritten(5000);
            QThread::msleep(40);
            socket.write(QByteArray(12, '\1'));
        });
        QVERIFY(m_server.waitForNewConnection(5000));
        std::unique_ptr<QTcpSocket> incoming(m_server.nextPendingConnection());
        LNavoStreamWrapper wrapper;
        wrapper.setDevice(incoming.get());
        const LNavoStreamWrapper::Header header = wrapper.readHeader();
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
        const QStringList allowed{QStringLiteral("unexpected close on while, readed 0 of 4"),
                                  QStringLiteral("close or at end on wait, readed 0 of 4")};
        QVERIFY2(allowed.contains(error), qPrintable(error));
    }

    void silentPeerFailsAfterLadder_data()
    {
        QTest::addColumn<int>("msecs");
        QTest::newRow("no event turns") << 0;
        QTest::newRow("event turns") << 5;
    }

    void silentPeerFailsAfterLadder()
    {
        QFETCH(int, msecs);
        LNavoStreamWrapper reader;
        reader.setDevice(m_client.get());
        m_peer->write("ab");
        m_peer->flush();
        QVERIFY(m_client->waitForReadyRead(5000));
        bool ran = false;
        QTimer::singleShot(0, [&ran] { ran = true; });
        QElapsedTimer clock;
        clock.start();
        QByteArray buffer(4, '\0');
        const QString error = BelvoTest::readErrorOf([&] { reader.readRawData(buffer.data(), 4, msecs); });
        QCOMPARE(error, QStringLiteral("close or at end on wait, readed 2 of 4"));
        const qint64 waited = clock.elapsed();
        // The waits add up to 504 ms, cut into slices or not; allow for a loaded machine.
        QVERIFY2(waited >= 400 && waited < 3000, qPrintable(QString::number(waited)));
        // Other events run during the wait only when the read gives them turns.
        QCOMPARE(ran, msecs > 0);
    }

    void longBlobGivesEventTurns_data()
    {
        QTest::addColumn<qint64>("bufferSize");
        QTest::newRow("unlimited socket buffer") << qint64(0);
        QTest::newRow("small socket buffer") << qint64(4096);
        QTest::newRow("large socket buffer") << qint64(8 << 20);
    }

    void longBlobGivesEventTurns()
    {
        QFETCH(qint64, bufferSize);
        // 4 MiB in pieces from another thread, the blob's length first.
        const int size = 4 << 20;
        QByteArray data(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            data[i] = char(i * 7 + (i >> 12));
        std::unique_ptr<QThread> sender = startPeer([&data](QTcpSocket& socket) {
            LNavoStreamWrapper writer;
            writer.setDevice(&socket);
            writer.writeData<unsigned int>(quint32(data.size()));
            for (int at = 0; at < data.size(); at += 256 * 1024) {
                writer.writeRawData(data.mid(at, 256 * 1024));
                socket.waitForBytesWritten(5000);
                QThread::msleep(2);
            }
        });
        QVERIFY(m_server.waitForNewConnection(5000));
        std::unique_ptr<QTcpSocket> incoming(m_server.nextPendingConnection());
        incoming->setReadBufferSize(bufferSize);
        int turns = 0;
        QByteArray read;
        const QString error = readBlobTicking(incoming.get(), &read, [&turns] { ++turns; });
        incoming->disconnectFromHost();
        QVERIFY(sender->wait(10000));
        QCOMPARE(error, QString());
        QVERIFY(read == data);
        QVERIFY(turns > 0);
        // The socket is left as it was found.
        QCOMPARE(incoming->readBufferSize(), bufferSize);
    }

    void blobMemoryFollowsTheBytes_data()
    {
        QTest::addColumn<qint64>("announced");
        QTest::addColumn<int>("sent");
        // The length of a 20-byte packet's blob just under the 512 MiB archive cap: the bytes
        // never come, so the memory must not be taken for them.
        const qint64 nearCap = (512 << 20) - 16;
        QTest::newRow("near the cap, nothing sent") << nearCap << 0;
        QTest::newRow("near the cap, 3 MiB sent") << nearCap << (3 << 20);
        QTest::newRow("whole 24 MiB") << qint64(24 << 20) << (24 << 20);
    }

    void blobMemoryFollowsTheBytes()
    {
        QFETCH(qint64, announced);
        QFETCH(int, sent);
        QByteArray data(sent, Qt::Uninitialized);
        for (int i = 0; i < sent; ++i)
            data[i] = char(i * 13 + (i >> 16));
        const bool whole = sent == announced;
        std::unique_ptr<QThread> sender = startPeer([&data, announced, whole](QTcpSocket& socket) {
            LNavoStreamWrapper writer;
            writer.setDevice(&socket);
            // The length goes out alone and the bytes in pieces: a copy of the whole blob into
            // the socket before its first byte leaves took longer than the reader waits on a
            // loaded machine (seen once in CI).
            writer.writeData<unsigned int>(quint32(announced));
            flush(socket);
            for (int at = 0; at < data.size(); at += 1 << 20) {
                writer.writeRawData(data.mid(at, 1 << 20));
                flush(socket);
            }
            if (!whole) {
                // The reader waits for the rest, giving turns, before the peer gives up.
                QThread::msleep(300);
                socket.disconnectFromHost();
            }
        });
        QVERIFY(m_server.waitForNewConnection(5000));
        std::unique_ptr<QTcpSocket> incoming(m_server.nextPendingConnection());
        // The read starts once the peer is under way, so that only the read's own waits count.
        while (incoming->bytesAvailable() < 4 && incoming->waitForReadyRead(10000)) {
        }
        QVERIFY(incoming->bytesAvailable() >= 4);
        const qint64 before = allocatedBytes();
        qint64 peak = 0;
        QByteArray read;
        const QString error =
            readBlobTicking(incoming.get(), &read, [&] { peak = qMax(peak, allocatedBytes() - before); });
        incoming->disconnectFromHost();
        QVERIFY(sender->wait(10000));
        if (whole) {
            QCOMPARE(error, QString());
            QVERIFY(read == data);
        } else {
            QVERIFY2(error.contains(QStringLiteral("readed %1 of %2").arg(sent).arg(announced)), qPrintable(error));
        }
        // Samples were taken while the read waited. What the read holds: what arrived, twice
        // over at most while the buffer grows, and a first step of 1 MiB; the rest is the
        // sockets' own buffers.
        const qint64 bound = 2 * qint64(sent) + (6 << 20);
        QVERIFY2(peak > 0 && peak < bound, qPrintable(QStringLiteral("%1 bytes held, at most %2").arg(peak).arg(bound)));
    }

    void socketClosedDuringATurn()
    {
        std::unique_ptr<QThread> sender = startPeer([](QTcpSocket& socket) {
            socket.write(QByteArray::fromHex("00001000") + QByteArray(1000, 'x'));   // 1 MiB announced
        });
        QVERIFY(m_server.waitForNewConnection(5000));
        std::unique_ptr<QTcpSocket> incoming(m_server.nextPendingConnection());
        LNavoStreamWrapper reader;
        reader.setDevice(incoming.get());
        QTcpSocket* socket = incoming.get();
        QTimer::singleShot(20, [socket] { socket->abort(); });
        const QString error = BelvoTest::readErrorOf([&] { reader.readBlobData(5); });
        QVERIFY(sender->wait(10000));
        QVERIFY2(error.startsWith(QStringLiteral("close or at end on wait, readed ")), qPrintable(error));
    }
};

BELVO_TEST_MAIN(TestNavoSocket)
#include "tst_navosocket.moc"
