// Discovery answers: a burst of 20,000 answers from 256 server machines on loopback, read and
// listed by the finder, against a bare UDP socket that only drains the same burst. Goal: the
// finder takes at least half the bare socket's answers per second.
//
// The burst goes in rounds small enough for the receive buffer (a dropped answer would be a
// cheaper one); only the time from a round's last send until it is read counts, and the
// system's UDP receive-buffer drops are reported beside it.
#include "app/settings/CoreOptions.h"
#include "ui/shell/sources/ServerFinder.h"

#include "support/UdpStandIn.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkDatagram>
#include <QSettings>
#include <QUdpSocket>

#include "bench/TemporaryHome.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kAnswers = 20000;
constexpr int kMachines = 256;
constexpr int kRound = 50;

double g_finderRate = 0;
double g_bareRate = 0;

// RcvbufErrors of the system's UDP counters.
qint64 receiveBufferDrops()
{
    QFile file(QStringLiteral("/proc/net/snmp"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QList<QByteArray> names;
    for (QByteArray line = file.readLine(); !line.isEmpty(); line = file.readLine()) {
        if (!line.startsWith("Udp:"))
            continue;
        const QList<QByteArray> fields = line.trimmed().split(' ');
        if (names.isEmpty()) {
            names = fields;
            continue;
        }
        const int at = names.indexOf("RcvbufErrors");
        return at > 0 && at < fields.size() ? fields.at(at).toLongLong() : 0;
    }
    return 0;
}

quint16 freePort()
{
    QUdpSocket socket;
    socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
    return socket.localPort();
}

// The 256 machines, each with its own socket and its answer ready.
class Machines
{
public:
    Machines()
    {
        for (int i = 0; i < kMachines; ++i) {
            const QString ip = QStringLiteral("10.20.%1.%2").arg(i / 250).arg(i % 250 + 1);
            m_answers << BelvoTest::sopraDatagram(BelvoTest::sopraAnswer(
                {ip}, {BelvoTest::SopraEndpoint{ip, 4000}, BelvoTest::SopraEndpoint{ip, 5000, "vdp1", "udp"}},
                QStringLiteral("Site %1").arg(i)));
            auto socket = std::make_unique<QUdpSocket>();
            socket->bind(QHostAddress(QHostAddress::LocalHost), 0);
            m_sockets.push_back(std::move(socket));
        }
    }

    void send(int first, int count, quint16 port)
    {
        for (int n = first; n < first + count; ++n) {
            const int m = n % kMachines;
            m_sockets[size_t(m)]->writeDatagram(m_answers.at(m), QHostAddress(QHostAddress::LocalHost), port);
        }
    }

private:
    QVector<QByteArray> m_answers;
    std::vector<std::unique_ptr<QUdpSocket>> m_sockets;
};

Machines& machines()
{
    static Machines m;
    return m;
}

// One burst: each round is sent, then `drain` runs the event loop until the round is read.
template<typename Drain>
double burst(quint16 port, Drain&& drain)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration spent{};
    for (int sent = 0; sent < kAnswers; sent += kRound) {
        const int count = std::min(kRound, kAnswers - sent);
        machines().send(sent, count, port);
        const auto start = Clock::now();
        drain(sent + count);
        spent += Clock::now() - start;
    }
    return std::chrono::duration<double>(spent).count();
}

void finderAnswers(benchmark::State& state)
{
    const quint16 port = freePort();
    QSettings settings(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Discovery/Targets"), QStringList{QStringLiteral("127.0.0.1:%1").arg(freePort())});
    settings.setValue(QStringLiteral("Discovery/Port"), port);
    settings.sync();
    Vesk::Orvel::Engine::ServerFinder finder;
    auto* socket = finder.findChild<QUdpSocket*>();
    if (!socket) {
        state.SkipWithError("the finder has no socket");
        return;
    }
    const qint64 drops = receiveBufferDrops();
    double seconds = 0;
    for (auto _ : state) {
        const double s = burst(port, [&](int) {
            do
                QCoreApplication::processEvents();
            while (socket->hasPendingDatagrams());
        });
        state.SetIterationTime(s);
        seconds += s;
    }
    if (finder.servers().size() != kMachines)
        state.SkipWithError("not every machine is listed");
    state.SetItemsProcessed(state.iterations() * kAnswers);
    state.counters["drops"] = double(receiveBufferDrops() - drops);
    g_finderRate = double(state.iterations()) * kAnswers / seconds;
}

void bareSocket(benchmark::State& state)
{
    QUdpSocket socket;
    socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
    int received = 0;
    qint64 bytes = 0;
    QObject::connect(&socket, &QUdpSocket::readyRead, [&] {
        while (socket.hasPendingDatagrams()) {
            bytes += socket.receiveDatagram().data().size();
            ++received;
        }
    });
    const qint64 drops = receiveBufferDrops();
    double seconds = 0;
    for (auto _ : state) {
        received = 0;
        const double s = burst(socket.localPort(), [&](int expected) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            while (received < expected && std::chrono::steady_clock::now() < deadline)
                QCoreApplication::processEvents();
        });
        if (received != kAnswers) {
            state.SkipWithError("answers were lost on the way");
            return;
        }
        state.SetIterationTime(s);
        seconds += s;
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * kAnswers);
    state.counters["drops"] = double(receiveBufferDrops() - drops);
    g_bareRate = double(state.iterations()) * kAnswers / seconds;
}

} // namespace

BENCHMARK(finderAnswers)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(bareSocket)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    runBenchmarksInTemporaryHome(argc, argv);
    if (g_finderRate > 0 && g_bareRate > 0)
        std::printf("finder %.0f answers/s, bare socket %.0f answers/s: %.2fx (goal >= 0.5x)\n", g_finderRate,
                    g_bareRate, g_finderRate / g_bareRate);
    return 0;
}
