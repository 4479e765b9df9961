// A 50 MB project archive delivered in INIT_RSP and read by the session, against a bare
// QTcpSocket draining the same bytes from the same server in the same run (dropping them, and
// keeping them in one buffer). A 10 ms timer
// runs during the session's read; its longest gap shows whether other events still get
// their turn while the archive arrives.
#include "sync/session/LNavoSession.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>

using namespace Vesk::Orvel::Synchronizer;

namespace {

// 52,428,800 bytes, which still fits the int that QByteArray takes as a size. The session run also
// checks the delivered data against this exact size.
constexpr int archiveSize = 50 * 1024 * 1024;
// The server counts request bytes without looking at them, so the bare readers can ask for the
// archive with this many zeros.
constexpr int initReqSize = 20;

// Puts the lowest byte first whatever the host's byte order: 7 becomes 07 00 00 00, and the
// archive size, 0x03200000, becomes 00 00 20 03.
QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (8 * i)) & 0xff);
    return bytes;
}

// Answers every connection's first 20 bytes with the archive, on its own thread.
class ArchiveServer
{
public:
    ArchiveServer()
        : m_archive(archiveSize, 'a')
    {
        // The prefix is 28 bytes: four fixed ones and six little-endian words, the last being the
        // archive length. The whole answer is therefore 52,428,828 bytes.
        m_prefix = QByteArray::fromHex("4E564F33") + le32(0) + le32(2) + le32(1) + le32(0) + le32(7)
            + le32(quint32(archiveSize));
        // The thread starts only after both byte arrays are complete. Nothing changes them later,
        // so run() can read them without a lock.
        m_thread.reset(QThread::create([this] { run(); }));
        m_thread->start();
        // Zero means that run() has not published its port yet. Waiting here lets port() be used
        // as soon as the constructor returns.
        while (m_port.load() == 0)
            QThread::msleep(1);
    }

    ~ArchiveServer()
    {
        // run() looks at the flag between connections, at most 50 ms apart when idle. The wait
        // must follow, because a QThread may not be destroyed while it is still running.
        m_stop = true;
        m_thread->wait();
    }

    quint16 port() const { return m_port.load(); }
    qint64 answerSize() const { return m_prefix.size() + m_archive.size(); }

private:
    void run()
    {
        // The server and its sockets are created on the thread that uses them. No event loop runs
        // here, so all progress comes from the blocking waitFor calls, one connection at a time.
        QTcpServer server;
        // Port 0 lets the system pick a free port, which the next line hands to the waiting
        // constructor.
        server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        m_port = server.serverPort();
        while (!m_stop) {
            if (!server.waitForNewConnection(50))
                continue;
            std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
            // Ends once 20 bytes are buffered, or when a wait fails or brings nothing for 5 s. A
            // request may arrive in several pieces.
            while (socket->bytesAvailable() < initReqSize && socket->waitForReadyRead(5000)) {
            }
            socket->readAll();
            socket->write(m_prefix);
            // Sends slices of 1 MiB and pauses while more than 4 MiB is unsent, so the socket
            // never queues a second copy of the whole archive.
            for (int at = 0; at < m_archive.size(); at += 1 << 20) {
                socket->write(m_archive.constData() + at, qMin(1 << 20, m_archive.size() - at));
                while (socket->bytesToWrite() > (4 << 20))
                    socket->waitForBytesWritten(1000);
            }
            // write() only queues data. Without an event loop, the rest leaves the buffer only
            // during these waits.
            while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(5000)) {
            }
            // Leaves the closing to the client, which does so once it has counted the whole
            // answer. The next connection is accepted only after this one ends.
            socket->waitForDisconnected(10000);
        }
    }

    QByteArray m_archive;
    QByteArray m_prefix;
    std::unique_ptr<QThread> m_thread;
    std::atomic<quint16> m_port{0};
    std::atomic<bool> m_stop{false};
};

// Started on first use and shared by the three benchmarks. Each calls it before its timed loop, so
// building the archive is not measured.
ArchiveServer& server()
{
    static ArchiveServer instance;
    return instance;
}

void sessionRead(benchmark::State& state)
{
    ArchiveServer& archive = server();
    qint64 worstGap = 0;
    for (auto _ : state) {
        LNavoSession session;
        QEventLoop loop;
        bool ok = false;
        // Quits on a failed load as well, so the wait below ends either way and ok tells the two
        // apart.
        QObject::connect(&session, &LNavoSession::cvpLoaded, &loop, [&](const QByteArray& data, bool loaded) {
            ok = loaded && data.size() == archiveSize;
            loop.quit();
        });
        QElapsedTimer gap;
        gap.start();
        QTimer tick;
        tick.setInterval(10);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            // restart() returns the milliseconds since the previous tick. An undisturbed loop
            // gives about 10; a handler that holds the loop for 40 ms makes the next gap at least
            // 40.
            worstGap = qMax(worstGap, gap.restart());
        });
        tick.start();
        QByteArray params;
        QDataStream out(&params, QIODevice::WriteOnly);
        out << QHostAddress(QStringLiteral("127.0.0.1")) << archive.port() << false;
        session.startCvpSession(ProjectType::server, params, QString());
        loop.exec();
        tick.stop();
        session.stopCvpSession();
        // Frees what was queued with deleteLater, so such objects do not pile up across
        // iterations.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!ok)
            state.SkipWithError("archive not loaded");
    }
    state.SetBytesProcessed(state.iterations() * archive.answerSize());
    // The longest gap over all iterations of the run, not an average.
    state.counters["worst_timer_gap_ms"] = double(worstGap);
}

void bareDrain(benchmark::State& state)
{
    ArchiveServer& archive = server();
    for (auto _ : state) {
        QTcpSocket socket;
        QEventLoop loop;
        qint64 got = 0;
        QObject::connect(&socket, &QTcpSocket::connected, [&] { socket.write(QByteArray(initReqSize, '\0')); });
        QObject::connect(&socket, &QTcpSocket::readyRead, [&] {
            got += socket.readAll().size();
            // The end is found by counting, since the server keeps the connection open after its
            // last byte.
            if (got >= archive.answerSize())
                loop.quit();
        });
        socket.connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), archive.port());
        loop.exec();
        socket.disconnectFromHost();
    }
    state.SetBytesProcessed(state.iterations() * archive.answerSize());
}

// The same drain into one buffer of the archive's size, as any reader that keeps the archive
// needs: the difference to the bare drain is the cost of the fresh memory alone.
void bareDrainKept(benchmark::State& state)
{
    ArchiveServer& archive = server();
    for (auto _ : state) {
        QTcpSocket socket;
        QEventLoop loop;
        QByteArray kept(int(archive.answerSize()), Qt::Uninitialized);
        qint64 got = 0;
        QObject::connect(&socket, &QTcpSocket::connected, [&] { socket.write(QByteArray(initReqSize, '\0')); });
        QObject::connect(&socket, &QTcpSocket::readyRead, [&] {
            // Appends at the current offset and asks for no more than the space left, so the
            // buffer cannot be overrun however the data is split.
            got += socket.read(kept.data() + got, kept.size() - got);
            if (got >= archive.answerSize())
                loop.quit();
        });
        socket.connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), archive.port());
        loop.exec();
        socket.disconnectFromHost();
        benchmark::DoNotOptimize(kept.data());
    }
    state.SetBytesProcessed(state.iterations() * archive.answerSize());
}

} // namespace

// A fixed five iterations give each benchmark the same amount of data, about 250 MiB.
BENCHMARK(bareDrain)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(bareDrainKept)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(sessionRead)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    // Must exist before the benchmarks run their event loops, timers and sockets.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
