// A whole load through the UI session, start to Active, for the built-in demo project and a
// generated project of 10,000 engineries read from a file, against the archive parse and the live
// registry build of the same archive on the calling thread in the same run. The fixed start
// delays of the loader jobs (500 ms and 100 ms, in the gateway and in the session) are taken
// off the session's figure. A 10 ms timer runs during the load; its longest gap is the longest
// stall of the GUI thread.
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
#include "sync/CvpDataLoader.h"
#include "sync/DemoResources.h"
#include "sync/LNavoSession.h"
#include "support/SyntheticProject.h"
#include "support/ZipArchive.h"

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

void sessionLoad(benchmark::State& state)
{
    QuietController controller;
    const QJsonObject from = source(int(state.range(0)));
    double worstGap = 0;
    double overhead = 0;
    for (auto _ : state) {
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
        if (result != 1)
            state.SkipWithError("the project did not load");
        state.SetIterationTime((ms - kFixedDelaysMs) / 1e3);
        overhead = ms - kFixedDelaysMs;
        session.stop();
    }
    state.counters["worst_gui_gap_ms"] = worstGap;
    state.counters["start_to_active_minus_delays_ms"] = overhead;
}

// The parse and the live build of the same archive, as the session's two jobs do them.
void parseAndBuild(benchmark::State& state)
{
    const QByteArray archive = archiveBytes(int(state.range(0)));
    Synchronizer::LNavoSession manager;
    for (auto _ : state) {
        Synchronizer::CvpDataLoader loader(nullptr, archive,
                                           Synchronizer::FirmwareParts::Equipment | Synchronizer::FirmwareParts::Hardware
                                               | Synchronizer::FirmwareParts::Other,
                                           true);
        if (!loader.loadCvp()) {
            state.SkipWithError("the archive did not parse");
            break;
        }
        QSharedDataPointer<Zir::Root> root = loader.takeRoot();
        auto linker = QSharedPointer<Zir::Linker>::create(root);
        Logic::Entities::OVLEntities registry(&manager, nullptr, nullptr, root->projectID());
        registry.appendProject(root, linker);
        benchmark::DoNotOptimize(registry.engineries().size());
    }
}

} // namespace

// Argument 0: the built-in demo project; 1: the generated project of 10,000 engineries.
BENCHMARK(sessionLoad)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(parseAndBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    System::CoreOptions options;
    Synchronizer::initDemoResources();
    Logic::Entities::registerEntityClasses(Logic::Entities::EntityFactory::live(),
                                           Logic::Entities::EntityFactory::simulated());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
