// A scan of a DALI line of 64 control-gear twins, in the program's own window over an archive of
// its own served through the in-process gateway: from the run item leaving to the last of the
// 64 rows of the manager page's progress bar linked to its provider, against the same scan with
// no page open, from the run item to the state the line's mediator takes into the scan store
// (goal: at most 1.2 times). Both in one run, in turns. With no page the get the page sends at
// 100 % is sent by the bench, so that each side reads the same state. The twins pace the scan as
// a bus would, so the wall clock is mostly their rhythm: the process's processor time per round
// and the time from the run's 100 % to the end show what the page adds.
#include "ProgramHostBench.h"
#include "SideBySide.h"

#include "entities/core/base/CommandBuilders.h"
#include "entities/core/dali/DaliMediator.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/tiers/ManagerObject.h"
#include "packets/dali/BusActionParams.h"
#include "packets/interfaces/live/lighting/JIOVLDaliManager.h"
#include "packets/units/live/OVLBusFUnit.h"
#include "ui/inspector/dali/DaliMgrCtrl.h"

#include <QAbstractItemModel>
#include <QJsonArray>
#include <QPointer>
#include <QThread>

namespace E = Vesk::Orvel::Logic::Entities;
namespace H = Vesk::Orvel::Logic::HardwareControls;
namespace L = Vesk::Orvel::Logic;
namespace R = Vesk::Orvel::Rozodu;

namespace {

constexpr int kGear = 64;
constexpr int kLine = 100;
constexpr int kProject = 1180;
// The twins pace a scan as a bus does, 200 ms a device: about 14 s a round.
constexpr int kRounds = 6;
constexpr int kScanTimeoutMs = 60000;
constexpr double kGoal = 1.2;

const char* const kPageUrl = "qrc:/Classic/Common/Bars/EntityInspector/Controls/DaliMgrEntity.qml";

// A server with one DALI line of 64 dimmers (ids 1 to 64) at the short addresses 0 to 63.
QByteArray lineArchive()
{
    const auto record = UiSessionTest::hardwareRecord;
    const QJsonArray servers{record(1, 1, "Sopra", "Server",
                                    {{"attributes", QJsonObject{{"ip", "127.0.0.1"}, {"port", 8090}, {"serial", "S-1"},
                                                                {"tickRate", 100}, {"failureOffset", 5}}}})};
    const QJsonArray managers{record(kLine, 2, "Dali", "DALI line",
                                     {{"serverID", 1}, {"attributes", QJsonObject{{"bus", "dali/0"}, {"pollRate", 1000}}}})};
    QJsonArray providers;
    for (int id = 1; id <= kGear; ++id)
        providers.append(record(id, 4, "DaliDimmer", "Dimmer",
                                {{"managerID", kLine},
                                 {"attributes", QJsonObject{{"binding", "Device"}, {"group", 0}, {"device", id - 1}}}}));
    return UiSessionTest::projectArchive(QJsonObject{{"id", kProject}, {"name", "line"}, {"title", "DALI line"}},
                                         {QJsonObject{{"id", 1}, {"name", "Site"}, {"models", QJsonArray()}}}, {},
                                         {{"servers", servers}, {"managers", managers}, {"providers", providers}});
}

L::LNavoUISession* session()
{
    return BelvoBench::session();
}

R::OVLBusFUnit* lineBus()
{
    auto* dali = dynamic_cast<R::JIOVLDaliManager*>(session()->entities()->getManager(kLine).data());
    return dali ? dali->bus() : nullptr;
}

bool loadLine()
{
    const QByteArray archive = lineArchive();
    const QString path = BelvoTest::testHome().path() + QStringLiteral("/line.cvp");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size())
        return false;
    file.close();
    if (session()->restartInternal(QJsonObject{{"type", "file"}, {"path", path}}, false) != 1)
        return false;
    BelvoBench::waitFor([] {
        return session()->projectStatus() == L::ProjectStatus::Active && !session()->isDispatching()
            && session()->getProjectId() == kProject;
    }, 30000);
    if (session()->getProjectId() != kProject || !lineBus()) {
        std::fprintf(stderr, "the line's project did not load\n");
        return false;
    }
    session()->zirCfg()->setLogged(true);
    // The mediator asks the line's state as the project starts: its (empty) answer is no part of
    // a round.
    BelvoBench::waitMs(1500);
    return true;
}

// The rows of the progress bar linked to a provider, and all its rows.
std::pair<int, int> linkedRows(QObject* bar)
{
    auto* model = bar ? qobject_cast<QAbstractItemModel*>(bar->property("devices").value<QObject*>()) : nullptr;
    if (!model)
        return {0, 0};
    const int devId = model->roleNames().key("devId", -1);
    int linked = 0;
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->data(model->index(row, 0), devId).toInt() >= 0)
            ++linked;
    return {linked, model->rowCount()};
}

// One side's times of a round: wall clock and the process's processor time, both in ms.
struct Side
{
    std::vector<double> wall;
    std::vector<double> cpu;
    // From the run's 100 % to the end: the get, the state and, with the page, its links.
    std::vector<double> tail;
    int failed = 0;

    // A round's end; a negative wall time is a round that did not end.
    void add(const char* name, double wallMs, double cpuMs, double lastMs)
    {
        std::fprintf(stderr, "%s round: %.1f ms, %.1f ms processor, %.1f ms after 100 %%\n", name, wallMs, cpuMs,
                     wallMs - lastMs);
        if (wallMs < 0) {
            ++failed;
            return;
        }
        wall.push_back(wallMs);
        cpu.push_back(cpuMs);
        tail.push_back(wallMs - lastMs);
    }
};

// The page's run: the page made (not timed), Run's scan of both generations, then the wait for
// the state to link every row; the bar closed and the page destroyed after (not timed).
void pageRound(QQmlComponent& component, Side& side)
{
    std::unique_ptr<QObject> made(component.createWithInitialProperties({{"entityId", kLine}}));
    auto* page = qobject_cast<H::DaliMgrCtrl*>(made.get());
    if (!page) {
        ++side.failed;
        return;
    }
    R::OVLBusFUnit* bus = lineBus();
    QElapsedTimer clock;
    double cpu0 = 0;
    double wallMs = -1, cpuMs = 0, lastMs = 0;
    const QMetaObject::Connection last = QObject::connect(&bus->progress(), &QMutable::changed, [&](bool settled) {
        if (settled && bus->progress().value().value() == 100.0)
            lastMs = double(clock.nsecsElapsed()) / 1e6;
    });
    // Connected after the page's own connection, so it runs once the page has linked its rows.
    const QMetaObject::Connection done = QObject::connect(&bus->response(), &QMutable::changed, [&](bool settled) {
        if (!settled || wallMs >= 0)
            return;
        const auto [linked, rows] = linkedRows(page->progressBar());
        if (linked == kGear && rows == kGear) {
            wallMs = double(clock.nsecsElapsed()) / 1e6;
            cpuMs = (BelvoBench::processCpuSeconds() - cpu0) * 1e3;
        }
    });
    cpu0 = BelvoBench::processCpuSeconds();
    clock.start();
    page->busSave(0, 0, false);
    if (page->progressBar())
        BelvoBench::waitFor([&] { return wallMs >= 0; }, kScanTimeoutMs);
    QObject::disconnect(last);
    QObject::disconnect(done);
    side.add("page", wallMs, cpuMs, lastMs);
    QPointer<Vesk::Orvel::Engine::ModalBar> bar = page->progressBar();
    if (bar) {
        QMetaObject::invokeMethod(bar.data(), "close");
        BelvoBench::waitFor([&] { return bar.isNull(); }, 5000);
    }
    made.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The same run with no page: the run item as the page sends it, the get at 100 % as the page
// sends it, and the end when the mediator has taken the state.
void bareRound(Side& side)
{
    const QSharedPointer<E::ManagerObject> manager = session()->entities()->getManager(kLine);
    R::OVLBusFUnit* bus = lineBus();
    const R::ClassId::Enum busClass = E::busClassOf(manager->record()->get_type());
    QElapsedTimer clock;
    double cpu0 = 0;
    double wallMs = -1, cpuMs = 0, lastMs = 0;
    const QMetaObject::Connection get = QObject::connect(&bus->progress(), &QMutable::changed, [&](bool settled) {
        if (!settled || bus->progress().value().value() != 100.0)
            return;
        lastMs = double(clock.nsecsElapsed()) / 1e6;
        const QUuid key = QUuid::createUuid();
        bus->pendingActions().insert(key, R::Action::get);
        QVector<R::SynItem*> items;
        L::_prepareBusGet(items, manager->makeAddress(busClass, true), key);
        manager->sendBundle(items);
    });
    // Connected after the mediator's, made with the line: it runs once the state is taken.
    const QMetaObject::Connection done = QObject::connect(&bus->response(), &QMutable::changed, [&](bool settled) {
        if (!settled || wallMs >= 0)
            return;
        wallMs = double(clock.nsecsElapsed()) / 1e6;
        cpuMs = (BelvoBench::processCpuSeconds() - cpu0) * 1e3;
    });
    cpu0 = BelvoBench::processCpuSeconds();
    clock.start();
    auto* scan = new R::BusScanParams;
    scan->set_scope(R::BusScope::all);
    const QUuid key = QUuid::createUuid();
    bus->pendingActions().insert(key, R::Action::run);
    QVector<R::SynItem*> items;
    L::_prepareBusSave(items, manager->makeAddress(busClass, true), key, R::BusCommand::scan, scan);
    manager->sendBundle(items);
    BelvoBench::waitFor([&] { return wallMs >= 0; }, kScanTimeoutMs);
    QObject::disconnect(get);
    QObject::disconnect(done);
    side.add("bare", wallMs, cpuMs, lastMs);
}

void report(benchmark::State& state, const char* name, const Side& side)
{
    const std::string n(name);
    state.counters[n + "_ms"] = BelvoBench::medianOf(side.wall);
    state.counters[n + "_min_ms"] = side.wall.empty() ? 0 : *std::min_element(side.wall.begin(), side.wall.end());
    state.counters[n + "_max_ms"] = side.wall.empty() ? 0 : *std::max_element(side.wall.begin(), side.wall.end());
    state.counters[n + "_cpu_ms"] = BelvoBench::medianOf(side.cpu);
    state.counters[n + "_tail_ms"] = BelvoBench::medianOf(side.tail);
    state.counters[n + "_failed"] = side.failed;
}

} // namespace

static void BM_Scan(benchmark::State& state)
{
    QQmlComponent component(BelvoBench::host(), QUrl(QString::fromLatin1(kPageUrl)));
    if (!component.isReady()) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    Side page, bare;
    bool pageFirst = true;
    for (auto _ : state) {
        if (pageFirst) {
            pageRound(component, page);
            bareRound(bare);
        } else {
            bareRound(bare);
            pageRound(component, page);
        }
        pageFirst = !pageFirst;
    }
    report(state, "page", page);
    report(state, "bare", bare);
    const double pageMs = BelvoBench::medianOf(page.wall);
    const double bareMs = BelvoBench::medianOf(bare.wall);
    if (bareMs > 0)
        state.counters["page/bare"] = pageMs / bareMs;
    const double bareCpu = BelvoBench::medianOf(bare.cpu);
    if (bareCpu > 0)
        state.counters["page/bare_cpu"] = BelvoBench::medianOf(page.cpu) / bareCpu;
    if (page.failed || bare.failed)
        state.SkipWithError("a scan did not end as it should");
    BelvoBench::checkGoal(state, "scan of 64 gear", "page/bare", kGoal);
}
BENCHMARK(BM_Scan)->Unit(benchmark::kMillisecond)->Iterations(kRounds);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BelvoShellTest::VeskRunSetup setup;
    // The program's own main window on no project until the line's archive is loaded.
    setup.beforeApplication = BelvoShellTest::quietStart;
    BelvoShellTest::prepareVeskRun(setup);
    return BelvoBench::runInProgramHost(argc, argv, setup, [] {
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\ndefault.info=false\nbelvo.*.debug=false\nbelvo.*.info=false"));
        if (!session() || !loadLine())
            return 1;
        std::printf("%d gear twins on one DALI line, %d rounds in turns, %d processors\n", kGear, kRounds,
                    QThread::idealThreadCount());
        std::fflush(stdout);
        benchmark::RunSpecifiedBenchmarks();
        BelvoBench::printGoals();
        return 0;
    });
}
