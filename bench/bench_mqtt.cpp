// The MQTT client against the broker's own command-line clients on one real broker: fetching a
// large retained archive, draining a stream of QoS 0 messages, and publishing a burst.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "BrokerRuns.h"
#include "PeakMemory.h"
#include "support/Broker.h"
#include "sync/mqtt/FileMqttRequest.h"
#include "sync/mqtt/QMqttSocket.h"

using BelvoBench::spin;

namespace {

constexpr int kArchiveBytes = 20 * 1000 * 1000;
constexpr int kStreamMessages = 100000;
constexpr int kBurstMessages = 10000;
const char kArchiveTopic[] = "bench/archive";
const char kStreamTopic[] = "bench/stream";
const char kBurstTopic[] = "bench/burst";

BelvoTest::Broker* g_broker = nullptr;
QTemporaryDir* g_dir = nullptr;
QString g_self;

QString path(const char* name)
{
    return g_dir->filePath(QLatin1String(name));
}

struct ChildRun
{
    double seconds = 0;
    long peakKiB = 0;
    bool ok = false;
};

// Runs a program to its end with its output discarded: wall time and the child's peak RSS.
ChildRun runChild(const QStringList& arguments)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    ChildRun run;
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    const int spawned = BelvoBench::spawnProgram(arguments, &actions, &pid);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.seconds = clock.nsecsElapsed() / 1e9;
    run.peakKiB = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// (a) Each fetch runs in a process of its own, so that its peak memory is its own; ours and
// mosquitto_sub take turns within one run. Our child also reports the fetch alone (from the
// request to the payload in hand) and its resident memory just before it: the start of a
// process linked to the whole client (its libraries mapped and relocated) is not the fetch.
void BM_FetchArchive(benchmark::State& state)
{
    const QString report = path("fetch.report");
    const QStringList ours{g_self, "--fetch", g_broker->url(), kArchiveTopic, report};
    const QStringList theirs =
        QStringList{"mosquitto_sub"} + BelvoBench::brokerArgs(*g_broker) + QStringList{"-t", kArchiveTopic, "-C", "1"};
    double oursSeconds = 0, fetchSeconds = 0, theirSeconds = 0;
    long oursPeak = 0, oursBase = 0, theirPeak = 0;
    for (auto _ : state) {
        QFile::remove(report);
        const ChildRun mine = runChild(ours);
        const ChildRun peer = runChild(theirs);
        QFile file(report);
        const QList<QByteArray> fields = file.open(QIODevice::ReadOnly) ? file.readAll().split(' ') : QList<QByteArray>();
        if (!mine.ok || !peer.ok || fields.size() != 2) {
            state.SkipWithError("fetch failed");
            return;
        }
        state.SetIterationTime(mine.seconds);
        oursSeconds += mine.seconds;
        fetchSeconds += fields[0].toLongLong() / 1e9;
        theirSeconds += peer.seconds;
        oursPeak = qMax(oursPeak, mine.peakKiB);
        oursBase = qMax(oursBase, fields[1].toLong());
        theirPeak = qMax(theirPeak, peer.peakKiB);
    }
    const double n = double(state.iterations());
    const double archiveMiB = kArchiveBytes / 1048576.0;
    state.counters["ours_ms"] = oursSeconds / n * 1e3;
    state.counters["ours_fetch_ms"] = fetchSeconds / n * 1e3;
    state.counters["mosquitto_sub_ms"] = theirSeconds / n * 1e3;
    state.counters["ratio"] = theirSeconds / oursSeconds;
    state.counters["fetch_ratio"] = theirSeconds / fetchSeconds;
    state.counters["archive_MiB"] = archiveMiB;
    state.counters["ours_peak_MiB"] = oursPeak / 1024.0;
    state.counters["ours_fetch_peak_per_archive"] = (oursPeak - oursBase) / 1024.0 / archiveMiB;
    state.counters["mosquitto_sub_peak_MiB"] = theirPeak / 1024.0;
    state.SetBytesProcessed(state.iterations() * kArchiveBytes);
}

// (b) Our socket and mosquitto_sub drain the same stream from one publisher; each is timed from
// the start of publishing to its last message.
void BM_ReceiveStream(benchmark::State& state)
{
    for (auto _ : state) {
        QMqttSocket socket;
        int received = 0;
        QObject::connect(&socket, &QMqttSocket::recvMessage, [&](const QString&, const QByteArray&) { ++received; });
        bool up = false;
        QObject::connect(&socket, &QMqttSocket::connected, [&] { up = true; });
        socket.open(QUrl(g_broker->url()));
        g_broker->markLog();
        if (!spin([&] { return up; }, 10000) || !socket.subscribe({kStreamTopic})
            || !BelvoBench::waitSubscribed(*g_broker, kStreamTopic)) {
            state.SkipWithError("socket did not subscribe");
            return;
        }
        std::unique_ptr<QProcess> peer = BelvoBench::startSubscriber(*g_broker, kStreamTopic, kStreamMessages);
        if (!BelvoBench::waitSubscribed(*g_broker, kStreamTopic)) {
            state.SkipWithError("mosquitto_sub did not subscribe");
            return;
        }
        QProcess publisher;
        publisher.setStandardInputFile(path("stream.txt"));
        QElapsedTimer clock;
        clock.start();
        publisher.start("mosquitto_pub", BelvoBench::brokerArgs(*g_broker) + QStringList{"-t", kStreamTopic, "-l"});
        const bool raced =
            BelvoBench::race(state, clock, [&] { return received; }, *peer, kStreamMessages, "ours_msg_per_s");
        publisher.waitForFinished(10000);
        socket.close(true);
        if (!raced)
            return;
    }
    state.SetItemsProcessed(state.iterations() * kStreamMessages);
}

// (c) A burst of publishes, timed until an observing mosquitto_sub has received all of them.
void BM_PublishBurst_Ours(benchmark::State& state)
{
    const QByteArray payload("burst message 000000");
    for (auto _ : state) {
        QMqttSocket socket;
        bool up = false;
        QObject::connect(&socket, &QMqttSocket::connected, [&] { up = true; });
        socket.open(QUrl(g_broker->url()));
        if (!spin([&] { return up; }, 10000)) {
            state.SkipWithError("socket did not connect");
            return;
        }
        std::unique_ptr<QProcess> observer = BelvoBench::startSubscriber(*g_broker, kBurstTopic, kBurstMessages);
        if (!BelvoBench::waitSubscribed(*g_broker, kBurstTopic)) {
            state.SkipWithError("observer did not subscribe");
            return;
        }
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < kBurstMessages; ++i)
            socket.publish(kBurstTopic, payload);
        const qint64 elapsed = BelvoBench::awaitObserver(state, *observer, clock, "observer missed messages");
        socket.close(true);
        if (elapsed < 0)
            return;
        state.SetIterationTime(elapsed / 1e9);
    }
    state.SetItemsProcessed(state.iterations() * kBurstMessages);
}

void BM_PublishBurst_MosquittoPub(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<QProcess> observer = BelvoBench::startSubscriber(*g_broker, kBurstTopic, kBurstMessages);
        if (!BelvoBench::waitSubscribed(*g_broker, kBurstTopic)) {
            state.SkipWithError("observer did not subscribe");
            return;
        }
        QProcess publisher;
        publisher.setStandardInputFile(path("burst.txt"));
        QElapsedTimer clock;
        clock.start();
        publisher.start("mosquitto_pub", BelvoBench::brokerArgs(*g_broker) + QStringList{"-t", kBurstTopic, "-l"});
        const qint64 elapsed = BelvoBench::awaitObserver(state, *observer, clock, "observer missed messages");
        publisher.waitForFinished(10000);
        if (elapsed < 0)
            return;
        state.SetIterationTime(elapsed / 1e9);
    }
    state.SetItemsProcessed(state.iterations() * kBurstMessages);
}

BENCHMARK(BM_FetchArchive)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceiveStream)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PublishBurst_Ours)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PublishBurst_MosquittoPub)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

bool writeLines(const QString& file, const char* format, int count)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    for (int i = 0; i < count; ++i)
        out.write(QByteArray(format).replace("%", QByteArray::number(i).rightJustified(6, '0')) + '\n');
    return true;
}

bool prepare()
{
    QFile archive(path("archive.bin"));
    if (!archive.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1 << 16, '\0');
    for (int i = 0; i < block.size(); ++i)
        block[i] = char((i * 131) ^ (i >> 7));
    for (int written = 0; written < kArchiveBytes; written += block.size())
        archive.write(block.constData(), qMin(block.size(), kArchiveBytes - written));
    archive.close();
    return writeLines(path("stream.txt"), "stream message %", kStreamMessages)
        && writeLines(path("burst.txt"), "burst message %", kBurstMessages)
        && g_broker->publish({"-r", "-t", kArchiveTopic, "-f", path("archive.bin")}, 60000);
}

// The child of the fetch benchmark: one fetch over its own socket; writes the fetch's
// nanoseconds and the resident KiB before it to `report`.
int fetch(const QString& url, const QString& topic, const QString& report)
{
    const long base = BelvoBench::statusKiB("VmRSS");
    QElapsedTimer clock;
    clock.start();
    QMqttSocket socket;
    QByteArray payload;
    std::unique_ptr<QString> error(Requests::fileMqttRequest(QUrl(url), socket, {topic}, QString(), nullptr, 1, &payload));
    const qint64 elapsed = clock.nsecsElapsed();
    socket.close(true);
    QFile out(report);
    if (error || payload.size() != kArchiveBytes || !out.open(QIODevice::WriteOnly))
        return 1;
    out.write(QByteArray::number(elapsed) + ' ' + QByteArray::number(qlonglong(base)));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], "--fetch") == 0)
        return fetch(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    g_self = QCoreApplication::applicationFilePath();

    QTemporaryDir dir;
    BelvoTest::Broker broker;
    BelvoTest::BrokerOptions options;
    // QoS 0 messages to a subscriber that lags are queued, not dropped.
    options.extraConfig = QStringList{"max_queued_messages 0", "max_queued_bytes 0"};
    g_dir = &dir;
    g_broker = &broker;
    if (!broker.start(options)) {
        std::fprintf(stderr, "no broker: %s\n", qPrintable(broker.errorString()));
        return 1;
    }
    if (!prepare()) {
        std::fprintf(stderr, "could not prepare the retained archive and message files\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    broker.stop();
    return 0;
}
