// The 1D lighting panel's lights grid over a real lighting subsystem of 200 real lights (of every
// kind, on the recording session manager), made as the program makes its panels and scrolled in a
// Flickable as the full panel scrolls it, against a Flow with a Repeater of as many plain
// rectangles of the buttons' size, spacing and padding in the same Flickable; side by side in the
// same rounds, inside the real application object with the program's engine host.
//
// The window is shown and draws on Qt Quick's basic loop, so a frame's whole work (polish of the
// flow, sync, render, swap) is on the GUI thread; the swap does not wait. Figures per variant,
// medians over the counted rounds (a first round of each compiles the documents and is not
// counted): the creation (from creating the grid to the swap of the first frame that shows it laid
// out in the panel's width; the part before that frame is printed as well) and the frame time of
// each scroll step (the content moved by ui.c, until the frame that shows it), median and slowest.
// Frames need a display: run under xvfb-run.
#include "FrameWaits.h"
#include "ProgramHostBench.h"

#include "entities/lighting/LightFixture.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/shells/DuvovodazShell.h"
#include "entities/lighting/live/LightingObject.h"
#include "model/Duvovodaz.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/root/RootUIControl.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonObject>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace O = Vesk::Orvel;
namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic::Entities;

namespace {

using BelvoBench::untilFrame;
using BelvoBench::waitFor;

constexpr int kLights = 200;
constexpr int kSubsystem = 500;
constexpr int kLocation = 3;
constexpr int kRounds = 5;
const char kGrid[] = "Classic/Common/Interface1D/Duvovodaz/Light/Lights";

bool failed(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    return false;
}

// The full panel's scrolled area as the test sizes it: 20 by 14 ui.c.
const char kFlick[] = R"(import QtQuick 2.15
Flickable {
    property Item grid: null
    x: ui.c
    y: ui.c
    z: 1000
    width: ui.c * 20
    height: ui.c * 14
    clip: true
    contentWidth: width
    contentHeight: grid ? grid.height : 0
    interactive: false
}
)";

// The buttons' place holders: the grid's spacing and padding, each a rectangle of a button's size.
QByteArray plainGrid()
{
    return QByteArray(R"(import QtQuick 2.15
Flow {
    spacing: ui.c
    leftPadding: ui.c * 0.6
    Repeater {
        model: )") + QByteArray::number(kLights) + R"(
        Rectangle {
            width: ui.c * 2.4
            height: ui.c * 3.5
            color: "#505561"
        }
    }
}
)";
}

struct Figures
{
    std::vector<double> createdMs;
    std::vector<double> shownMs;
    std::vector<double> frameMs;
    std::vector<double> slowestMs;
    int steps = 0;
};

struct Bench
{
    ~Bench()
    {
        flick.reset();
        plain.reset();
        object.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Declared first, gone last: the lights send through it until they go.
    BelvoTest::RecordingNavoManager manager;
    O::Zir::Duvovodaz record;
    L::DuvovodazShell::Members members;
    std::vector<std::unique_ptr<LightTest::Record>> records;
    std::unique_ptr<L::LightingObject> object;
    QQuickWindow* window = nullptr;
    std::unique_ptr<QQuickItem> flick;
    std::unique_ptr<QQmlComponent> plain;
    double c = 0;
    // The grid's laid-out height in the flick's width, learnt from the first round.
    double height = 0;
    QByteArray renderer;
};

Bench* g_bench = nullptr;

// From the top of the grid to its bottom by ui.c a frame, each frame timed.
bool scroll(Bench& b, Figures& figures)
{
    QQuickItem* flick = b.flick.get();
    const double end = flick->property("contentHeight").toDouble() - flick->height();
    if (!(end > 0))
        return failed("the grid is not taller than the panel");
    std::vector<double> frames;
    QElapsedTimer clock;
    for (double y = b.c; y < end + b.c; y += b.c) {
        const double target = std::min(y, end);
        clock.start();
        flick->setProperty("contentY", target);
        const double ms = untilFrame(b.window, clock, [flick, target] { return std::abs(flick->property("contentY").toDouble() - target) < 0.5; });
        if (ms < 0)
            return failed("no frame showed a scroll step");
        frames.push_back(ms);
    }
    figures.steps = int(frames.size());
    figures.frameMs.push_back(BelvoBench::medianOf(frames));
    figures.slowestMs.push_back(*std::max_element(frames.begin(), frames.end()));
    return true;
}

// One grid made, put in the flick in its width, drawn and scrolled through, then deleted.
bool round(Bench& b, bool lights, Figures& figures)
{
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QQuickItem> grid;
    if (lights) {
        grid.reset(E::getRootUI()->createItem(QLatin1String(kGrid), {{"light", QVariant::fromValue<QObject*>(b.object.get())}}));
    } else {
        // Made in the root control's context, as the program's items are.
        std::unique_ptr<QObject> made(b.plain->create(qmlContext(E::getRootUI())));
        if (qobject_cast<QQuickItem*>(made.get()))
            grid.reset(qobject_cast<QQuickItem*>(made.release()));
    }
    if (!grid)
        return failed(lights ? "no lights grid" : "no plain grid");
    QQuickItem* content = qvariant_cast<QQuickItem*>(b.flick->property("contentItem"));
    grid->setParentItem(content);
    grid->setWidth(b.flick->width());
    b.flick->setProperty("grid", QVariant::fromValue<QObject*>(grid.get()));
    b.flick->setProperty("contentY", 0.0);
    figures.createdMs.push_back(double(clock.nsecsElapsed()) / 1e6);
    QQuickItem* g = grid.get();
    const double expected = b.height;
    const double shown = untilFrame(b.window, clock, [g, expected] {
        return expected > 0 ? std::abs(g->height() - expected) < 0.5 : g->height() > 0;
    });
    if (shown < 0) {
        std::fprintf(stderr, "%s: height %.1f for %.1f\n", lights ? "lights" : "plain", g->height(), expected);
        return failed("no frame showed the grid laid out");
    }
    figures.shownMs.push_back(shown);
    if (b.height <= 0) {
        // The lights' first round: their laid-out height, once the flow has settled.
        waitFor([] { return false; }, 200);
        b.height = g->height();
        if (lights) {
            int buttons = 0;
            for (QQuickItem* child : g->childItems())
                buttons += child->objectName() == QLatin1String("lightButton1D") && child->isVisible() ? 1 : 0;
            if (buttons != kLights) {
                std::fprintf(stderr, "%d buttons shown\n", buttons);
                return failed("not every light has a shown button");
            }
        }
    }
    if (!scroll(b, figures))
        return false;
    b.flick->setProperty("grid", QVariant::fromValue<QObject*>(nullptr));
    grid.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

bool prepare(Bench& b)
{
    LightTest::useMode(*O::GetCoreOptions(), LightTest::Mode::DemoItems);
    static const char* const kinds[] = {"DimmingLight", "SwitchingLight", "TunableWhiteLight", "RgbLight", "RgbwLight", "DynamicLight"};
    for (int n = 0; n < kLights; ++n) {
        std::unique_ptr<LightTest::Record> rec = LightTest::record(QLatin1String(kinds[n % 6]), 600 + n);
        std::unique_ptr<O::Logic::Entities::EngineryObject> light = LightTest::build(*rec, &b.manager);
        if (!light)
            return failed("a light was not built");
        // The editor right, for the device and within the subsystem's location.
        light->invalidateAccessRights(false);
        light->invalidateAccessRights(int(kLocation));
        b.members.append(QSharedPointer<L::EngineryShell>(light.release()));
        b.records.push_back(std::move(rec));
    }
    b.record.fill(QJsonObject{{"id", kSubsystem}, {"type", "Lighting"}, {"locationID", kLocation}});
    b.object = std::make_unique<L::LightingObject>(&b.record, b.members, &b.manager);
    b.object->invalidateAccessRights(false);
    b.object->attach();

    b.window = qobject_cast<QQuickWindow*>(BelvoBench::host()->mainWindow());
    if (!b.window)
        return failed("no main window");
    QQmlContext* context = BelvoBench::host()->rootContext();
    QMetaObject::invokeMethod(context->contextProperty("ui").value<QObject*>(), "calculate", Q_ARG(int, 1280), Q_ARG(int, 800));
    b.c = QQmlExpression(context, nullptr, QStringLiteral("ui.c")).evaluate().toDouble();
    if (!(b.c > 0))
        return failed("no ui.c");

    QQmlComponent flick(BelvoBench::host());
    flick.setData(kFlick, QUrl(QStringLiteral("qrc:/bench/LightsFlick.qml")));
    b.flick.reset(qobject_cast<QQuickItem*>(flick.create(qmlContext(E::getRootUI()))));
    if (!b.flick) {
        std::fprintf(stderr, "the flick: %s\n", qUtf8Printable(flick.errorString()));
        return false;
    }
    b.flick->setParentItem(E::getRootUI());
    b.plain = std::make_unique<QQmlComponent>(BelvoBench::host());
    b.plain->setData(plainGrid(), QUrl(QStringLiteral("qrc:/bench/PlainGrid.qml")));
    if (!b.plain->isReady()) {
        std::fprintf(stderr, "the plain grid: %s\n", qUtf8Printable(b.plain->errorString()));
        return false;
    }

    b.window->show();
    if (!waitFor([&] { return b.window->isExposed(); }, 10000))
        return failed("the window was not shown");
    QElapsedTimer clock;
    clock.start();
    untilFrame(b.window, clock, [] { return true; });
    if (QOpenGLContext* gl = b.window->openglContext(); gl && gl->makeCurrent(b.window)) {
        b.renderer = QByteArray("GL_RENDERER ") + reinterpret_cast<const char*>(gl->functions()->glGetString(GL_RENDERER));
    } else {
        b.renderer = "no OpenGL context";
    }
    return true;
}

void BM_LightsAgainstPlainRectangles(benchmark::State& state)
{
    Bench& b = *g_bench;
    Figures lights;
    Figures plain;
    for (auto _ : state) {
        // The first of each compiles its documents and learns the grid's height; not counted.
        Figures warm;
        if (!round(b, true, warm) || !round(b, false, warm)) {
            state.SkipWithError("a first round did not complete");
            return;
        }
        for (int n = 0; n < kRounds; ++n) {
            // Each variant first in turn, so that the load of the machine falls on both alike.
            const bool lightsFirst = n % 2 == 0;
            const bool ok = lightsFirst ? (round(b, true, lights) && round(b, false, plain))
                                        : (round(b, false, plain) && round(b, true, lights));
            if (!ok) {
                state.SkipWithError("a round did not complete");
                return;
            }
        }
    }
    const auto ratio = [](double a, double c) { return c > 0 ? a / c : 0.0; };
    const double lightsCreated = BelvoBench::medianOf(lights.createdMs);
    const double plainCreated = BelvoBench::medianOf(plain.createdMs);
    const double lightsShown = BelvoBench::medianOf(lights.shownMs);
    const double plainShown = BelvoBench::medianOf(plain.shownMs);
    const double lightsFrame = BelvoBench::medianOf(lights.frameMs);
    const double plainFrame = BelvoBench::medianOf(plain.frameMs);
    state.counters["lights_create_ms"] = lightsShown;
    state.counters["plain_create_ms"] = plainShown;
    state.counters["lights_frame_ms"] = lightsFrame;
    state.counters["plain_frame_ms"] = plainFrame;
    std::printf("before the first frame: lights %.2f ms, repeater %.2f ms, ratio %.2f\n", lightsCreated, plainCreated,
                ratio(lightsCreated, plainCreated));
    std::printf("%d lights, grid %.0f px high, %d scroll steps of ui.c: creation to the first frame lights %.2f ms, "
                "repeater %.2f ms, ratio %.2f (goal <= 1.5); scroll frame time median lights %.2f ms, repeater %.2f ms, "
                "ratio %.2f (goal <= 1.5); slowest frame lights %.2f ms, repeater %.2f ms\n",
                kLights, b.height, lights.steps, lightsShown, plainShown, ratio(lightsShown, plainShown), lightsFrame, plainFrame,
                ratio(lightsFrame, plainFrame), BelvoBench::medianOf(lights.slowestMs), BelvoBench::medianOf(plain.slowestMs));
    std::fflush(stdout);
}
BENCHMARK(BM_LightsAgainstPlainRectangles)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BelvoBench::drawFramesOnX("bench_lights1d");
    // The program's own main window: no project, no intro, no question about the file's version,
    // camera moves of 1 ms.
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
            std::printf("window %dx%d, ui.c %.1f px, %d rounds, %d processors, platform %s, render loop basic, %s\n",
                        bench.window->width(), bench.window->height(), bench.c, kRounds, QThread::idealThreadCount(),
                        qUtf8Printable(QGuiApplication::platformName()), bench.renderer.constData());
            std::fflush(stdout);
            benchmark::RunSpecifiedBenchmarks();
        }
        g_bench = nullptr;
        return code;
    });
}
