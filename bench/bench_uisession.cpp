// A whole load through the UI session, start to Active, for the built-in demo project and a
// generated project of 10,000 engineries read from a file, against the archive parse and the live
// registry build of the same archive on the calling thread in the same run. The fixed start
// delays of the loader jobs (500 ms and 100 ms, in the gateway and in the session) are taken
// off the session's figure. A 10 ms timer runs during the load; its longest gap is the longest
// stall of the GUI thread. The client's own share is the session's figure less the gateway's
// parse and simulated build, timed apart on the calling thread in turn with the other two.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include "app/settings/CoreOptions.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/session/ILoadController.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/registration/EntityRegistration.h"
#include "model/Linker.h"
#include "sync/loader/CvpDataLoader.h"
#include "sync/loader/DemoResources.h"
#include "sync/gateway/ISimulatedRegistry.h"
#include "sync/session/LNavoSession.h"
#include "sync/gateway/QPnxService.h"
#include "support/SyntheticProject.h"
#include "support/ZipArchive.h"
#include "bench/SideBySide.h"

using namespace Vesk::Orvel;

namespace {

constexpr double kFixedDelaysMs = 1200.0;

// Closes every dialog at once; nothing else.
class QuietController : public Logic::ILoadController
{
public:
    void showProgressbar(const QUuid&, Logic::LoadAction::Enum, Logic::LoadingMessage message, QEventLoop* loop) override
    {
        if (loop && message != Logic::NoMessage)
            QTimer::singleShot(0, [loop] { loop->exit(0); });
    }
    void requestAuthorization(const QUuid&, const QStringList&) override {}
    void closeAuthorization(const QUuid&) override {}
    void passwordError(const QUuid&) override {}
    void loadingFinished(bool) override {}
    void closeMessageDlg(const QUuid&) override {}
    void setCanInterrupt(const QUuid&, bool) override {}
    void setProjectSource(ProjectSrc::Enum) override {}
    void clearEmptyContexts() override {}
    void sopraErrorPassword() override {}
};

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

QJsonObject source(int which)
{
    if (which == 0)
        return QJsonObject{{"type", "embedded"}, {"path", "://Project1"}};
    static QString path;
    if (path.isEmpty()) {
        BelvoTest::ProjectSize size;
        size.users = 0;   // no password pad in a timed load
        QMap<QString, QByteArray> members = BelvoTest::syntheticProject(size);
        path = scratch().filePath(QStringLiteral("synthetic.cvp"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(BelvoTest::zipArchive(members));
    }
    return QJsonObject{{"type", "file"}, {"path", path}};
}

QByteArray archiveBytes(int which)
{
    QFile file(which == 0 ? QStringLiteral(":/Project1") : source(1).value("path").toString());
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// One load through the session, start to Active, less the fixed delays; -1 when it failed.
// worstGap takes the longest pause of a 10 ms timer during the load.
double loadThroughSession(Logic::ILoadController& controller, const QJsonObject& from, double& worstGap)
{
    Logic::LNavoUISession session(nullptr, &controller, nullptr, nullptr);
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        worstGap = qMax(worstGap, double(sinceTick.restart()));
    });
    clock.start();
    sinceTick.start();
    probe.start();
    const int result = session.startInternal(from, false);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    probe.stop();
    session.stop();
    return result == 1 ? ms - kFixedDelaysMs : -1;
}

const Synchronizer::FirmwareParts::Flags kClientParts = Synchronizer::FirmwareParts::Equipment
    | Synchronizer::FirmwareParts::Hardware | Synchronizer::FirmwareParts::Other;

// The parse and the live build of the archive, as the session's two jobs do them.
bool clientParseAndBuild(const QByteArray& archive, Synchronizer::LNavoSession& manager)
{
    Synchronizer::CvpDataLoader loader(nullptr, archive, kClientParts, true);
    if (!loader.loadCvp())
        return false;
    QSharedDataPointer<Zir::Root> root = loader.takeRoot();
    auto linker = QSharedPointer<Zir::Linker>::create(root);
    Logic::Entities::OVLEntities registry(&manager, nullptr, nullptr, root->projectID());
    registry.appendProject(root, linker);
    benchmark::DoNotOptimize(registry.engineries().size());
    return true;
}

// The gateway's parse and simulated build of the archive, in the order its two jobs take.
bool gatewayParseAndBuild(const QByteArray& archive, Synchronizer::QPnxService& gateway)
{
    Synchronizer::CvpDataLoader loader(nullptr, archive,
                                       Synchronizer::FirmwareParts::Equipment | Synchronizer::FirmwareParts::Hardware,
                                       false);
    if (!loader.loadCvp())
        return false;
    const QSharedDataPointer<Zir::Root> root = loader.takeRoot();
    QSharedPointer<Synchronizer::ISimulatedRegistry> registry =
        Synchronizer::simulatedRegistryMaker()(&gateway, root->projectID());
    QVector<int> ids;
    for (const auto& record : root->providers())
        if (record)
            registry->append(record.constData(), ids);
    for (const auto& record : root->managers())
        if (record)
            registry->append(record.constData(), ids);
    for (const auto& record : root->servers())
        if (record)
            registry->append(record.constData(), ids);
    for (const auto& record : root->engineries())
        if (record)
            registry->append(record.constData(), ids);
    registry->processLightingAreaLinks();
    registry->processVentilationUnitLinks();
    for (const auto& record : root->subgineries())
        if (record)
            registry->append(record.constData(), ids);
    return true;
}

void sessionLoad(benchmark::State& state)
{
    QuietController controller;
    const QJsonObject from = source(int(state.range(0)));
    double worstGap = 0;
    double overhead = 0;
    for (auto _ : state) {
        overhead = loadThroughSession(controller, from, worstGap);
        if (overhead < 0)
            state.SkipWithError("the project did not load");
        state.SetIterationTime(qMax(0.0, overhead) / 1e3);
    }
    state.counters["worst_gui_gap_ms"] = worstGap;
    state.counters["start_to_active_minus_delays_ms"] = overhead;
}

// `build` of the argument's archive once per iteration, for one manager of the given kind.
template<typename Manager>
void repeatBuild(benchmark::State& state, bool (*build)(const QByteArray&, Manager&))
{
    const QByteArray archive = archiveBytes(int(state.range(0)));
    Manager manager;
    for (auto _ : state)
        if (!build(archive, manager)) {
            state.SkipWithError("the archive did not parse");
            break;
        }
}

void parseAndBuild(benchmark::State& state)
{
    repeatBuild<Synchronizer::LNavoSession>(state, &clientParseAndBuild);
}

void gatewayBuild(benchmark::State& state)
{
    repeatBuild<Synchronizer::QPnxService>(state, &gatewayParseAndBuild);
}

// The three in turn: the session's load, the gateway's part of it and the client's parse and
// live build. client = session - gateway, set against parse_and_build.
void clientShare(benchmark::State& state)
{
    QuietController controller;
    const int which = int(state.range(0));
    const QJsonObject from = source(which);
    const QByteArray archive = archiveBytes(which);
    Synchronizer::LNavoSession manager;
    Synchronizer::QPnxService gateway;
    std::vector<double> session, inGateway, peer;
    // Processor time of all threads as well: the session's wall time holds its timers' waits,
    // and its load jobs run on worker threads beside the event loop.
    std::vector<double> sessionCpu, gatewayCpu, peerCpu;
    QElapsedTimer clock;
    double worstGap = 0;
    int turn = 0;
    for (auto _ : state) {
        for (int k = 0; k < 3; ++k) {
            const double cpuBefore = BelvoBench::processCpuSeconds();
            switch ((turn + k) % 3) {
            case 0:
                session.push_back(loadThroughSession(controller, from, worstGap));
                sessionCpu.push_back((BelvoBench::processCpuSeconds() - cpuBefore) * 1e3);
                break;
            case 1:
                clock.start();
                gatewayParseAndBuild(archive, gateway);
                inGateway.push_back(double(clock.nsecsElapsed()) / 1e6);
                gatewayCpu.push_back((BelvoBench::processCpuSeconds() - cpuBefore) * 1e3);
                break;
            default:
                clock.start();
                clientParseAndBuild(archive, manager);
                peer.push_back(double(clock.nsecsElapsed()) / 1e6);
                peerCpu.push_back((BelvoBench::processCpuSeconds() - cpuBefore) * 1e3);
                break;
            }
        }
        ++turn;
    }
    const double sc = BelvoBench::medianOf(sessionCpu);
    const double gc = BelvoBench::medianOf(gatewayCpu);
    const double pc = BelvoBench::medianOf(peerCpu);
    state.counters["session_cpu_ms"] = sc;
    state.counters["gateway_cpu_ms"] = gc;
    state.counters["parse_and_build_cpu_ms"] = pc;
    if (pc > 0)
        state.counters["client_cpu/parse_and_build_cpu"] = (sc - gc) / pc;
    const double s = BelvoBench::medianOf(session);
    const double g = BelvoBench::medianOf(inGateway);
    const double p = BelvoBench::medianOf(peer);
    state.counters["session_ms"] = s;
    state.counters["gateway_ms"] = g;
    state.counters["client_ms"] = s - g;
    state.counters["parse_and_build_ms"] = p;
    if (p > 0) {
        state.counters["session/parse_and_build"] = s / p;
        state.counters["client/parse_and_build"] = (s - g) / p;
    }
}

} // namespace

// Argument 0: the built-in demo project; 1: the generated project of 10,000 engineries.
BENCHMARK(sessionLoad)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(parseAndBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(gatewayBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(clientShare)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    System::CoreOptions options;
    Synchronizer::initDemoResources();
    Logic::Entities::registerEntityClasses(Logic::Entities::EntityFactory::live(),
                                           Logic::Entities::EntityFactory::simulated());
    // As the program does, so that the gateway builds its twins during the session's load.
    Logic::Entities::registerSimulatedRegistry(Logic::Entities::EntityFactory::simulated());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
