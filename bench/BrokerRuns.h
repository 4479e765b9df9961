#pragma once

// What the benchmarks against a real broker share: waiting in the event loop, an observing
// mosquitto_sub that exits after a count of messages, and a race of our receiver against it.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <time.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <spawn.h>
#include <sys/types.h>
#include <memory>
#include <string>

#include "support/Broker.h"

extern "C" char** environ;

namespace BelvoBench {

// Starts a program (searched on PATH) with the file actions given; the posix_spawnp result.
inline int spawnProgram(const QStringList& arguments, const posix_spawn_file_actions_t* actions, pid_t* pid)
{
    std::vector<QByteArray> bytes;
    for (const QString& a : arguments)
        bytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    return posix_spawnp(pid, argv[0], actions, nullptr, argv.data(), environ);
}

// Runs the event loop until done() holds or the time is up; false on time-out. It sleeps while
// nothing happens (processEvents with a time drops WaitForMoreEvents and would poll the loop
// flat out, on the thread the client runs on); a tick wakes it to look at the clock.
template<typename Done>
bool spin(Done done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    tick.start(50);
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

inline QStringList brokerArgs(const BelvoTest::Broker& broker)
{
    return {"-h", broker.host(), "-p", QString::number(broker.port())};
}

// A mosquitto_sub that exits after `count` messages on `topic`, its output discarded.
inline std::unique_ptr<QProcess> startSubscriber(BelvoTest::Broker& broker, const char* topic, int count)
{
    broker.markLog();
    auto sub = std::make_unique<QProcess>();
    sub->setStandardOutputFile(QProcess::nullDevice());
    sub->start("mosquitto_sub", brokerArgs(broker) + QStringList{"-t", topic, "-C", QString::number(count)});
    return sub;
}

inline bool waitSubscribed(const BelvoTest::Broker& broker, const char* topic)
{
    return broker.waitForLog(QStringLiteral(" ") + QLatin1String(topic), 1, 10000);
}

// Times our receiver (`received` counts) and the peer to `count` messages from the clock's
// start; on success sets the iteration time (ours) and the two rates and their ratio.
inline bool race(benchmark::State& state, const QElapsedTimer& clock, const std::function<int()>& received,
                 QProcess& peer, int count, const char* oursCounter)
{
    qint64 ours = -1;
    qint64 theirs = -1;
    spin([&] {
        if (ours < 0 && received() >= count)
            ours = clock.nsecsElapsed();
        if (theirs < 0 && peer.state() == QProcess::NotRunning)
            theirs = clock.nsecsElapsed();
        return ours >= 0 && theirs >= 0;
    }, 120000);
    if (ours < 0 || theirs < 0) {
        peer.kill();
        peer.waitForFinished(1000);
        static std::string message;
        message = QStringLiteral("received %1 of %2").arg(received()).arg(count).toStdString();
        state.SkipWithError(message.c_str());
        return false;
    }
    state.SetIterationTime(ours / 1e9);
    state.counters[oursCounter] = count / (ours / 1e9);
    state.counters["mosquitto_sub_msg_per_s"] = count / (theirs / 1e9);
    state.counters["ratio"] = double(theirs) / double(ours);
    return true;
}

// Waits for an observer started by startSubscriber to have seen all its messages; the time
// since the clock's start in nanoseconds, or -1 (the run skipped with `missed`).
inline qint64 awaitObserver(benchmark::State& state, QProcess& observer, const QElapsedTimer& clock,
                            const char* missed)
{
    const bool done = spin([&] { return observer.state() == QProcess::NotRunning; }, 60000);
    const qint64 elapsed = clock.nsecsElapsed();
    if (done)
        return elapsed;
    observer.kill();
    observer.waitForFinished(1000);
    state.SkipWithError(missed);
    return -1;
}

// A publisher that is not the limit: one connection, pre-encoded QoS 0 PUBLISH packets written
// in large pieces from a thread of its own, so that the broker and the readers are what is
// measured. Either every payload once on one topic, or a count of packets taken in turn from a
// few pre-encoded ones, as fast as the socket takes them or at a fixed rate. run() returns at
// once; wait() joins and gives the seconds it took to hand every packet to the socket.
class RawPublisher
{
public:
    RawPublisher(quint16 port, const QByteArray& topic, const std::vector<QByteArray>& payloads)
    {
        for (const QByteArray& payload : payloads)
            m_packets += encode(topic, payload);
        m_count = int(payloads.size());
        connectTo(port);
    }
    // `count` packets from `packets` in turn (each made by encode()), `rate` a second (0: no pace).
    RawPublisher(quint16 port, std::vector<QByteArray> packets, int count, int rate)
        : m_cycle(std::move(packets))
        , m_count(count)
        , m_rate(rate)
    {
        connectTo(port);
    }
    ~RawPublisher()
    {
        if (m_thread.joinable())
            m_thread.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool isReady() const { return m_ready; }

    static QByteArray encode(const QByteArray& topic, const QByteArray& payload)
    {
        QByteArray packet;
        packet += char(0x30);
        putLength(packet, 2 + topic.size() + payload.size());
        packet += char(topic.size() >> 8);
        packet += char(topic.size() & 0xff);
        packet += topic;
        packet += payload;
        return packet;
    }

    void run()
    {
        m_thread = std::thread([this] {
            const auto start = std::chrono::steady_clock::now();
            const bool ok = m_cycle.empty() ? writeWhole() : writeCycle(start);
            m_seconds = ok ? std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() : -1;
            timespec cpu{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
            m_cpuSeconds = double(cpu.tv_sec) + cpu.tv_nsec / 1e9;
        });
    }
    double wait()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_seconds;
    }
    // The publisher thread's own processor time, once wait() returned.
    double cpuSeconds() const { return m_cpuSeconds; }

private:
    void connectTo(quint16 port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (m_fd < 0 || ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            return;
        const QByteArray id = QByteArrayLiteral("benchpub");
        QByteArray connect;
        const QByteArray body = QByteArray("\x00\x04MQTT\x04\x02\x00\x3c", 10) + char(0) + char(id.size()) + id;
        connect += char(0x10);
        putLength(connect, body.size());
        connect += body;
        char ack[4] = {};
        m_ready = writeAll(connect.constData(), size_t(connect.size())) && ::recv(m_fd, ack, 4, MSG_WAITALL) == 4
            && ack[0] == 0x20 && ack[3] == 0;
    }
    bool writeWhole()
    {
        constexpr size_t piece = 1 << 20;
        const char* data = m_packets.constData();
        const size_t size = size_t(m_packets.size());
        for (size_t at = 0; at < size; at += piece)
            if (!writeAll(data + at, std::min(piece, size - at)))
                return false;
        return true;
    }
    // What is due by now goes out in one write; between writes the thread sleeps a millisecond.
    bool writeCycle(std::chrono::steady_clock::time_point start)
    {
        constexpr int batch = 8192;
        QByteArray piece;
        size_t next = 0;
        for (int sent = 0; sent < m_count;) {
            int due = m_count;
            if (m_rate > 0) {
                const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                due = std::min(m_count, int(elapsed * m_rate));
            }
            due = std::min(due, sent + batch);
            if (due <= sent) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            piece.clear();
            for (; sent < due; ++sent) {
                piece += m_cycle[next];
                next = (next + 1) % m_cycle.size();
            }
            if (!writeAll(piece.constData(), size_t(piece.size())))
                return false;
        }
        return true;
    }
    static void putLength(QByteArray& out, int length)
    {
        do {
            char digit = char(length % 128);
            length /= 128;
            if (length > 0)
                digit = char(digit | 0x80);
            out += digit;
        } while (length > 0);
    }
    bool writeAll(const char* data, size_t size)
    {
        while (size > 0) {
            const ssize_t n = ::send(m_fd, data, size, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            data += n;
            size -= size_t(n);
        }
        return true;
    }

    QByteArray m_packets;
    std::vector<QByteArray> m_cycle;
    int m_count = 0;
    int m_rate = 0;
    int m_fd = -1;
    bool m_ready = false;
    double m_seconds = -1;
    double m_cpuSeconds = 0;
    std::thread m_thread;
};

} // namespace BelvoBench
