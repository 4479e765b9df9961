// The lighting graph bar opened over a real lighting subsystem, whose real power source gets a
// recorded day of answers as it starts, until the first frame that draws both of its curves'
// geometry; against the same bar made without a subsystem (no source, no curve) until its first
// frame; side by side in the same rounds, inside the real application object with the program's
// engine host. The subsystem belongs to a test project built in the run (one location, one light
// of 100 W) on the recording session manager.
//
// The window is shown and draws on Qt Quick's basic loop, so a frame's whole work (polish, sync
// with the chart's geometry, render, swap) is on the GUI thread; the swap does not wait. Figures:
// medians over the counted rounds (a first round of each compiles the documents and is not
// counted), from createBar to the swap of the frame, and their ratio. Frames need a display: run
// under xvfb-run.
#include "FrameWaits.h"
#include "ProgramHostBench.h"

#include "entities/core/project/Project.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/lighting/LightingEntities.h"
#include "entities/lighting/live/LightingObject.h"
#include "history/chart/ChartAssistant.h"
#include "history/chart/ChartDSrcReader.h"
#include "app/ChartProxies.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/views/charts/Chart.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPointer>
#include <QQuickWindow>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
namespace S = BelvoSceneTest;

namespace {

using BelvoBench::untilFrame;
using BelvoBench::waitFor;

constexpr int kLocation = 1;
constexpr int kLighting = 101;
constexpr int kLight = 10;
constexpr int kRounds = 15;
// A day of blocks every two minutes, as a Day window asks for.
constexpr int kBlocks = 720;
const char kBar[] = "Classic/Duvovodaz/Lighting/ModalBars/LightGraphModalBar";

bool failed(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    return false;
}

struct Bench
{
    ~Bench()
    {
        if (E::RootUIControl* root = E::getRootUI())
            root->setProject(nullptr);
        if (BelvoBench::host())
            BelvoBench::host()->setContextProperty(QStringLiteral("currentProject"), QVariant::fromValue<QObject*>(nullptr));
        // The scene lets the project's registry go on its own time; the registry's entities must
        // go before the project's session manager does.
        waitFor([] { return false; }, 300);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    S::SceneProject project;
    QQuickWindow* window = nullptr;
    L::Entities::LightingObject* lighting = nullptr;
    QJsonObject answer;
    QByteArray renderer;
};

Bench* g_bench = nullptr;

E::Charts::Chart* chartOf(QObject* bar)
{
    return qobject_cast<E::Charts::Chart*>(bar->property("chart").value<QObject*>());
}

// One bar made, opened and drawn, then closed until it has gone; the time to its frame in `ms`.
bool round(Bench& b, bool subsystem, double& ms)
{
    QVariantMap options;
    if (subsystem)
        options.insert(QStringLiteral("lightingObject"), QVariant::fromValue<QObject*>(b.lighting));
    QElapsedTimer clock;
    clock.start();
    QPointer<E::ModalBar> bar = E::getRootUI()->createBar(QLatin1String(kBar), options);
    if (!bar)
        return failed("no graph bar");
    E::Charts::Chart* chart = chartOf(bar);
    if (!chart)
        return failed("no chart in the bar");
    if (subsystem) {
        auto* source = qobject_cast<L::Entities::ChartAssistant*>(bar->property("chartAssistant").value<QObject*>());
        if (!source || chart->graphs().size() != 2)
            return failed("the bar shows no power source");
        // The recorded answer, as the source's dispatch hands it on.
        emit source->chartDS()->jsonChartProxy()->updateHistory(b.answer, QDateTime::currentDateTime(), QUuid());
    }
    bar->open();
    const auto drawn = [&] {
        if (qEnvironmentVariableIsSet("BELVO_BENCH_TRACE"))
            std::fprintf(stderr, "chart %.0fx%.0f visible %d interval %d fvd %s graphs %d points %d\n", chart->width(), chart->height(),
                         chart->isVisible(), int(chart->interval()), qPrintable(chart->fvd().toString(Qt::ISODate)),
                         int(chart->graphs().size()), chart->graphs().isEmpty() ? -1 : int(chart->graphs().last()->points().size()));
        if (!subsystem)
            return chart->isVisible() && chart->width() > 0;
        for (const E::Charts::Graph* g : chart->graphs())
            if (!g->hasVisibleData())
                return false;
        return chart->width() > 0 && !chart->graphs().isEmpty();
    };
    ms = untilFrame(b.window, clock, drawn);
    if (ms < 0)
        return failed(subsystem ? "no frame drew the curves" : "no frame drew the bar");
    bar->close();
    return waitFor([&] { return bar.isNull(); }, 5000) || failed("the bar did not go");
}

bool prepare(Bench& b)
{
    auto& records = b.project.records();
    records.enginery(kLight, "SwitchingLight", {}, QJsonObject{{"power", 100}});
    records.subsystem(kLighting, "Lighting", kLocation, {kLight});
    b.project.location(S::location(kLocation, "Office", {}));
    b.project.classes([](L::Entities::EntityFactory& factory) {
        L::Entities::EntityFactory simulated(L::Entities::FactorySide::Simulated);
        L::Entities::registerLightingEntities(factory, simulated);
    });
    b.project.build();
    b.lighting = qobject_cast<L::Entities::LightingObject*>(b.project.registry()->getDuvovodaz(kLighting).data());
    if (!b.lighting)
        return failed("no lighting subsystem");
    b.lighting->invalidateAccessRights(false);

    // The day that a Day window ending now shows, in blocks of two minutes.
    const QDateTime start(QDate::currentDate(), QTime(0, 0), Qt::LocalTime);
    QJsonArray blocks;
    for (int k = 0; k < kBlocks; ++k)
        blocks.append(QJsonObject{{"time", start.addSecs(120 * k).toString(Qt::ISODateWithMs)},
                                  {"data", QJsonObject{{"len", 1}, {"num", 1}, {"avg", 20 + (k * 37) % 80}}}});
    b.answer = QJsonObject{{"timeBlocks", blocks}};

    b.window = qobject_cast<QQuickWindow*>(BelvoBench::host()->mainWindow());
    if (!b.window)
        return failed("no main window");
    BelvoBench::host()->setContextProperty(QStringLiteral("isDemoSrc"), false);
    QMetaObject::invokeMethod(BelvoBench::host()->rootContext()->contextProperty("ui").value<QObject*>(), "calculate",
                              Q_ARG(int, 1280), Q_ARG(int, 800));
    E::getRootUI()->setProject(b.project.project(), kLocation);
    BelvoBench::host()->setContextProperty(QStringLiteral("currentProject"), QVariant::fromValue<QObject*>(b.project.project()));
    b.window->show();
    if (!waitFor([&] { return b.window->isExposed(); }, 10000))
        return failed("the window was not shown");
    QElapsedTimer clock;
    clock.start();
    untilFrame(b.window, clock, [] { return true; });
    if (QOpenGLContext* context = b.window->openglContext(); context && context->makeCurrent(b.window)) {
        QOpenGLFunctions* gl = context->functions();
        b.renderer = QByteArray("GL_RENDERER ") + reinterpret_cast<const char*>(gl->glGetString(GL_RENDERER));
    } else {
        b.renderer = "no OpenGL context";
    }
    return true;
}

void BM_GraphBarAgainstBarWithoutSource(benchmark::State& state)
{
    Bench& b = *g_bench;
    std::vector<double> withSource;
    std::vector<double> without;
    for (auto _ : state) {
        double ms = 0;
        // The first of each compiles its documents and is not counted.
        if (!round(b, true, ms) || !round(b, false, ms)) {
            state.SkipWithError("a first round did not complete");
            return;
        }
        for (int n = 0; n < kRounds; ++n) {
            // Each variant first in turn, so that the load of the machine falls on both alike.
            const bool sourceFirst = n % 2 == 0;
            double a = 0;
            double c = 0;
            const bool ok = sourceFirst ? (round(b, true, a) && round(b, false, c)) : (round(b, false, c) && round(b, true, a));
            if (!ok) {
                state.SkipWithError("a round did not complete");
                return;
            }
            withSource.push_back(a);
            without.push_back(c);
        }
    }
    const double a = BelvoBench::medianOf(withSource);
    const double c = BelvoBench::medianOf(without);
    state.counters["with_source_ms"] = a;
    state.counters["without_source_ms"] = c;
    state.counters["ratio"] = c > 0 ? a / c : 0.0;
    std::printf("createBar to the first frame: with the power source and its %d recorded blocks, both curves drawn, %.1f ms; "
                "without a subsystem %.1f ms; ratio %.2f\n",
                kBlocks, a, c, c > 0 ? a / c : 0.0);
    std::fflush(stdout);
}
BENCHMARK(BM_GraphBarAgainstBarWithoutSource)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BelvoBench::drawFramesOnX("bench_lightgraphbar");
    // The program's own main window, with its bars container: no project, no intro, no question
    // about the file's version, camera moves of 1 ms.
    BelvoShellTest::VeskRunSetup setup;
    setup.beforeApplication = [] {
        QSettings settings(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("ProjectType"), QStringLiteral("empty"));
        settings.setValue(QStringLiteral("ShowIntro"), false);
        settings.setValue(QStringLiteral("ErrorProjectFileVersion"), false);
        settings.setValue(QStringLiteral("DadodAnimated"), false);
    };
    BelvoShellTest::prepareVeskRun(setup);
    return BelvoBench::runInProgramHost(argc, argv, setup, [] {
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\ndefault.info=false\nbelvo.*.debug=false\nbelvo.*.info=false"));
        Bench bench;
        g_bench = &bench;
        int code = 0;
        if (!prepare(bench)) {
            code = 1;
        } else {
            std::printf("window %dx%d, %d rounds, %d processors, platform %s, render loop basic, %s\n", bench.window->width(),
                        bench.window->height(), kRounds, QThread::idealThreadCount(),
                        qUtf8Printable(QGuiApplication::platformName()), bench.renderer.constData());
            std::fflush(stdout);
            benchmark::RunSpecifiedBenchmarks();
        }
        g_bench = nullptr;
        return code;
    });
}
