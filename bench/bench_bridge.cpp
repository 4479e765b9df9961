// The broker bridge end to end: state items published on a device topic by a publisher that is
// not the limit (pre-encoded packets in large writes), counted at a reader on the client's
// variable manager (broker, socket, topic grammar, tapes, session, dispatch) beside
// mosquitto_sub on the same topic; the publisher and mosquitto_sub alone; the loss at a paced
// rate; a burst of set items from the session to the broker; and resident memory over a long
// paced stream and after a burst.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QUuid>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BrokerRuns.h"
#include "PeakMemory.h"
#include "SideBySide.h"
#include "app/settings/CoreOptions.h"
#include "packets/items/AckItem.h"
#include "packets/classid/ClassId.h"
#include "packets/items/JIItemReader.h"
#include "packets/items/SynItem.h"
#include "support/Broker.h"
#include "sync/bridge/BridgeFixture.h"
#include "sync/session/LNavoSession.h"
#include "sync/gateway/PnxClient.h"
#include "sync/gateway/QPnxService.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Synchronizer;
using BelvoBench::spin;

namespace {

constexpr int kPacedRate = 20000;        // messages per second
constexpr int kPacedMessages = 40000;    // two seconds of it
constexpr int kOutboundItems = 10000;
const char kStateTopic[] = "Rozodu/State/5/Equipment/DimmingLight/17/On";
const char kCommandTopic[] = "Rozodu/Command/#";

BelvoTest::Broker* g_broker = nullptr;

struct CountingReader : Rozodu::JIItemReader
{
    int items = 0;
    void ProcessSynItem(const Rozodu::SynItem*) override { ++items; }
    void ProcessAckItem(const Rozodu::AckItem*) override {}
};

void settle(int ms)
{
    spin([] { return false; }, ms);
}

// A loaded broker session whose reader counts the state items of its lights (17 unless told).
struct Loaded
{
    LNavoSession session;
    CountingReader reader;
    std::vector<int> ids;
    bool ok = false;

    explicit Loaded(std::vector<int> lights = {17})
        : ids(std::move(lights))
    {
        struct
        {
            bool fired = false;
            bool ok = false;
        } loaded;
        QObject::connect(&session, &LNavoSession::cvpLoaded, [&](const QByteArray&, bool success) {
            loaded.fired = true;
            loaded.ok = success;
        });
        QByteArray parameters;
        QDataStream out(&parameters, QIODevice::WriteOnly);
        out << QUrl(g_broker->url()) << 1 << false;
        session.startCvpSession(ProjectType::broker, parameters, QString());
        ok = spin([&] { return loaded.fired && session.isReady(); }, 10000) && loaded.ok;
        QMutexLocker lock(&session.variableManager().mutex());
        for (int id : ids)
            session.variableManager().registerClassId({id, int(Rozodu::ClassId::DimmingLight_On)}, &reader);
    }

    ~Loaded()
    {
        {
            QMutexLocker lock(&session.variableManager().mutex());
            for (int id : ids)
                session.variableManager().unregisterClassId({id, int(Rozodu::ClassId::DimmingLight_On)});
        }
        if (ok)
            session.stopCvpSession();
    }
};

QByteArray stateLine(int i, int id = 17)
{
    return QJsonDocument(QJsonObject{{"address", QJsonObject{{"id", id}, {"class", int(Rozodu::ClassId::DimmingLight_On)}}},
                                     {"action", "state"},
                                     {"data", QJsonObject{{"value", (i & 1) != 0}}}})
               .toJson(QJsonDocument::Compact);
}

std::vector<QByteArray> stateLines(int count)
{
    std::vector<QByteArray> lines;
    lines.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        lines.push_back(stateLine(i));
    return lines;
}

// The publisher alone: what it hands the broker per second with nobody subscribed.
void BM_PublisherAlone(benchmark::State& state)
{
    const int count = int(state.range(0));
    const std::vector<QByteArray> lines = stateLines(count);
    for (auto _ : state) {
        BelvoBench::RawPublisher publisher(g_broker->port(), kStateTopic, lines);
        if (!publisher.isReady()) {
            state.SkipWithError("the publisher did not connect");
            return;
        }
        publisher.run();
        const double seconds = publisher.wait();
        if (seconds <= 0) {
            state.SkipWithError("the publisher failed");
            return;
        }
        state.SetIterationTime(seconds);
        state.counters["publisher_msg_per_s"] = count / seconds;
    }
}

// A mosquitto_sub on the state topic that exits after `count` messages, subscribed, and a
// publisher of the lines, connected and not yet started; null (the run skipped) when the
// publisher cannot connect.
std::unique_ptr<BelvoBench::RawPublisher> startBurst(benchmark::State& state, const std::vector<QByteArray>& lines,
                                                      std::unique_ptr<QProcess>& peer)
{
    peer = BelvoBench::startSubscriber(*g_broker, kStateTopic, int(lines.size()));
    BelvoBench::waitSubscribed(*g_broker, kStateTopic);
    auto publisher = std::make_unique<BelvoBench::RawPublisher>(g_broker->port(), kStateTopic, lines);
    if (publisher->isReady())
        return publisher;
    state.SkipWithError("the publisher did not connect");
    return nullptr;
}

// mosquitto_sub -C N alone against the same publisher: what the broker and a plain reader drain.
void BM_MosquittoSubAlone(benchmark::State& state)
{
    const int count = int(state.range(0));
    const std::vector<QByteArray> lines = stateLines(count);
    for (auto _ : state) {
        std::unique_ptr<QProcess> peer;
        const auto publisher = startBurst(state, lines, peer);
        if (!publisher)
            return;
        QElapsedTimer clock;
        clock.start();
        publisher->run();
        const bool done = spin([&] { return peer->state() == QProcess::NotRunning; }, 120000);
        const qint64 elapsed = clock.nsecsElapsed();
        const double published = publisher->wait();
        if (!done) {
            peer->kill();
            peer->waitForFinished(1000);
            state.SkipWithError("mosquitto_sub missed messages");
            return;
        }
        state.SetIterationTime(elapsed / 1e9);
        state.counters["mosquitto_sub_msg_per_s"] = count / (elapsed / 1e9);
        state.counters["publisher_msg_per_s"] = published > 0 ? count / published : 0;
    }
}

// (a) One burst, counted by the client's reader and by mosquitto_sub from the start of publishing.
void BM_InboundBurst(benchmark::State& state)
{
    const int count = int(state.range(0));
    const std::vector<QByteArray> lines = stateLines(count);
    for (auto _ : state) {
        Loaded loaded;
        if (!loaded.ok) {
            state.SkipWithError("the broker project did not load");
            return;
        }
        std::unique_ptr<QProcess> peer;
        const auto publisher = startBurst(state, lines, peer);
        if (!publisher)
            return;
        QElapsedTimer clock;
        const double cpuBefore = BelvoBench::processCpuSeconds();
        clock.start();
        publisher->run();
        const bool raced = BelvoBench::race(state, clock, [&] { return loaded.reader.items; }, *peer, count,
                                            "client_msg_per_s");
        const double published = publisher->wait();
        if (!raced)
            return;
        // The client's own processor time: this process's, less the publisher thread's.
        const double clientCpu = BelvoBench::processCpuSeconds() - cpuBefore - publisher->cpuSeconds();
        state.counters["publisher_msg_per_s"] = published > 0 ? count / published : 0;
        state.counters["lost"] = count - loaded.reader.items;
        state.counters["client_cpu_us_per_msg"] = clientCpu / count * 1e6;
        state.counters["client_cpu_bound_msg_per_s"] = count / clientCpu;
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// (b) mosquitto_pub -l fed line by line from a thread at a fixed rate; what never reaches the
// reader is lost.
void BM_InboundPacedLoss(benchmark::State& state)
{
    std::vector<QByteArray> lines;
    lines.reserve(kPacedMessages);
    for (int i = 0; i < kPacedMessages; ++i)
        lines.push_back(stateLine(i) + '\n');
    for (auto _ : state) {
        Loaded loaded;
        if (!loaded.ok) {
            state.SkipWithError("the broker project did not load");
            return;
        }
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
        posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
        pid_t pid = 0;
        const int spawned = BelvoBench::spawnProgram(
            QStringList{"mosquitto_pub"} + BelvoBench::brokerArgs(*g_broker) + QStringList{"-t", kStateTopic, "-l"},
            &actions, &pid);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[0]);
        if (spawned != 0) {
            close(pipeFds[1]);
            state.SkipWithError("mosquitto_pub did not start");
            return;
        }
        settle(300);   // connected before the clock starts
        std::atomic<bool> written{false};
        std::thread feeder([&] {
            using clock = std::chrono::steady_clock;
            const auto start = clock::now();
            for (int i = 0; i < kPacedMessages; ++i) {
                const auto due = start + std::chrono::microseconds(qint64(i) * 1000000 / kPacedRate);
                while (clock::now() < due)
                    std::this_thread::yield();
                const QByteArray& line = lines[size_t(i)];
                if (write(pipeFds[1], line.constData(), size_t(line.size())) != line.size())
                    break;
            }
            close(pipeFds[1]);
            written = true;
        });
        QElapsedTimer clock;
        clock.start();
        spin([&] { return written.load() && loaded.reader.items >= kPacedMessages; }, 60000);
        const qint64 elapsed = clock.nsecsElapsed();
        feeder.join();
        settle(500);
        int status = 0;
        waitpid(pid, &status, 0);
        state.SetIterationTime(elapsed / 1e9);
        state.counters["rate_msg_per_s"] = kPacedRate;
        state.counters["lost"] = kPacedMessages - loaded.reader.items;
    }
}

// (c) Set items from the session, one per send as entities send them, until mosquitto_sub has
// seen every command.
void BM_OutboundSetItems(benchmark::State& state)
{
    for (auto _ : state) {
        Loaded loaded;
        if (!loaded.ok) {
            state.SkipWithError("the broker project did not load");
            return;
        }
        std::unique_ptr<QProcess> observer = BelvoBench::startSubscriber(*g_broker, kCommandTopic, kOutboundItems);
        BelvoBench::waitSubscribed(*g_broker, kCommandTopic);
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < kOutboundItems; ++i) {
            auto* item = new Rozodu::SynItem;
            item->fill(QJsonObject{{"key", QUuid::createUuid().toString()},
                                   {"address", QJsonObject{{"id", 17}, {"class", int(Rozodu::ClassId::DimmingLight_On)}}},
                                   {"action", "set"},
                                   {"data", QJsonObject{{"value", (i & 1) != 0}}}});
            loaded.session.sendRozoduSynPacket({item});
            if ((i & 63) == 0)
                QCoreApplication::processEvents();
        }
        const qint64 elapsed = BelvoBench::awaitObserver(state, *observer, clock, "the observer missed commands");
        if (elapsed < 0)
            return;
        state.SetIterationTime(elapsed / 1e9);
        state.counters["msg_per_s"] = kOutboundItems / (elapsed / 1e9);
    }
    state.SetItemsProcessed(state.iterations() * kOutboundItems);
}


// (d) Resident memory over a long paced stream: state items for kMemoryDevices lights on their
// own topics, kPacedMemoryRate a second, read after 100,000 and after 1,000,000 items; then a
// burst of 1,000,000 as fast as the publisher writes, its peak (the high-water mark reset
// before it) and the figure once the client has caught up and settled. Its figures are the
// client's only when it runs alone (--benchmark_filter=InboundMemory): after the bursts above,
// the heap still holds the pages of their million prepared lines.
constexpr int kMemoryDevices = 1000;
constexpr int kPacedMemoryRate = 50000;
constexpr int kMemoryItems = 1000000;

std::vector<QByteArray> devicePackets()
{
    std::vector<QByteArray> packets;
    for (int value = 0; value < 2; ++value)
        for (int i = 0; i < kMemoryDevices; ++i) {
            const int id = 1000 + i;
            const QByteArray topic = "Rozodu/State/5/Equipment/DimmingLight/" + QByteArray::number(id) + "/On";
            packets.push_back(BelvoBench::RawPublisher::encode(topic, stateLine(value, id)));
        }
    return packets;
}

void BM_InboundMemory(benchmark::State& state)
{
    std::vector<int> ids;
    for (int i = 0; i < kMemoryDevices; ++i)
        ids.push_back(1000 + i);
    const std::vector<QByteArray> packets = devicePackets();
    for (auto _ : state) {
        Loaded loaded(ids);
        if (!loaded.ok) {
            state.SkipWithError("the broker project did not load");
            return;
        }
        BelvoBench::RawPublisher paced(g_broker->port(), packets, kMemoryItems, kPacedMemoryRate);
        if (!paced.isReady()) {
            state.SkipWithError("the publisher did not connect");
            return;
        }
        QElapsedTimer clock;
        clock.start();
        paced.run();
        long at100k = -1;
        const bool done = spin([&] {
            if (at100k < 0 && loaded.reader.items >= kMemoryItems / 10)
                at100k = BelvoBench::statusKiB("VmRSS");
            return loaded.reader.items >= kMemoryItems;
        }, 120000);
        const long at1m = BelvoBench::statusKiB("VmRSS");
        const double pacedSeconds = clock.nsecsElapsed() / 1e9;
        paced.wait();
        if (!done) {
            state.SkipWithError("the paced stream did not arrive whole");
            return;
        }
        const int before = loaded.reader.items;
        BelvoBench::RawPublisher burst(g_broker->port(), packets, kMemoryItems, 0);
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (!burst.isReady() || !clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) {
            state.SkipWithError("no burst publisher or no high-water reset");
            return;
        }
        clear.close();
        QElapsedTimer burstClock;
        burstClock.start();
        burst.run();
        const bool caught = spin([&] { return loaded.reader.items >= before + kMemoryItems; }, 120000);
        const double burstSeconds = burstClock.nsecsElapsed() / 1e9;
        const double published = burst.wait();
        settle(2000);
        if (!caught) {
            state.SkipWithError("the burst did not arrive whole");
            return;
        }
        state.SetIterationTime(pacedSeconds);
        state.counters["paced_msg_per_s"] = kMemoryItems / pacedSeconds;
        state.counters["rss_100k_MiB"] = at100k / 1024.0;
        state.counters["rss_1M_MiB"] = at1m / 1024.0;
        state.counters["rss_growth"] = double(at1m) / double(at100k);
        state.counters["burst_client_msg_per_s"] = kMemoryItems / burstSeconds;
        state.counters["burst_publisher_msg_per_s"] = published > 0 ? kMemoryItems / published : 0;
        state.counters["burst_peak_MiB"] = BelvoBench::peakKiB() / 1024.0;
        state.counters["burst_settled_MiB"] = BelvoBench::statusKiB("VmRSS") / 1024.0;
        state.counters["lost"] = before + kMemoryItems - loaded.reader.items;
    }
}

BENCHMARK(BM_PublisherAlone)->UseManualTime()->Iterations(1)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MosquittoSubAlone)->UseManualTime()->Iterations(1)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InboundBurst)->UseManualTime()->Iterations(1)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InboundPacedLoss)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutboundSetItems)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InboundMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Every packet is traced at info level; the figures are of the bridge, not of the log.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    signal(SIGPIPE, SIG_IGN);
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    System::CoreOptions options;
    options.setUseFerroProto(false);
    options.setDisableDeviceControl(false);

    BelvoTest::Broker broker;
    BelvoTest::BrokerOptions brokerOptions;
    // Lagging subscribers get their QoS 0 messages queued, never dropped by the broker.
    brokerOptions.extraConfig = QStringList{"max_queued_messages 0", "max_queued_bytes 0", "max_inflight_messages 0"};
    // A log line per message would hold the broker, and so both readers, well below the stream.
    brokerOptions.logPackets = false;
    g_broker = &broker;
    if (!broker.start(brokerOptions) || !BelvoTest::publishArchive(broker, BelvoTest::bridgeArchive())) {
        std::fprintf(stderr, "no broker or no fixture: %s\n", qPrintable(broker.errorString()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    broker.stop();
    return 0;
}
