// The scene's labels, inside the real application object with the program's engine host, over 500
// of the program's dimmable lights (with their own scene and label controls, the composed maker
// rows) loaded by the host's UI session from a generated archive, each on a box with a label
// anchor above it, all in one view:
//  (a) one placement pass of the labels area (DadodLabelsArea::updatePositions) with all 500
//      balloons shown, against a bare loop writing the same positions, z values and visible flags
//      to 500 plain QQuickItem children of a plain item. Each round the area's width alternates
//      between two values, so that every balloon moves and neither side writes a value it holds
//      already; both sides' values of both widths are taken in untimed passes first, and the last
//      round checks that the pass left the bare loop's values behind.
//  (b) one show and hide of one light's balloon through its label control (the balloon comes to
//      exist with the bar's light page: created by the factory, parented to the area, its provider
//      referenced, its row wired and filled; then it goes: released by the factory), against a
//      bare QQmlComponent::create and delete of the text label's file in the same engine. The
//      lone balloon is the light's (a highlight set of that light keeps the others away); the same
//      show and hide with the 499 other balloons shown follows as a figure of its own, and so does
//      the light page's opening with all 500 balloons.
// The main window stays hidden and draws no frame: the figures are GUI-thread time. Run it under
// xvfb-run for the GL renderer line; without a display it runs offscreen.
#include "ProgramHostBench.h"
#include "ui/scene/support/SceneHost.h"

#include "entities/core/shells/EngineryShell.h"
#include "entities/lighting/LightLayouts.h"
#include "ui/controls/lighting/labels/LightingLabelControl.h"
#include "ui/scene/DadodLabelsArea.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/labels/DadodLabel.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQmlEngine>
#include <QThread>

#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic;
namespace S = BelvoSceneTest;
namespace Zir = Vesk::Orvel::Zir;
namespace Layout = Vesk::Orvel::Logic::Entities::LightLayout;
using E::DuvovodazState;

namespace {

using BelvoBench::deliverState;
using BelvoBench::host;
using BelvoBench::medianOf;
using BelvoBench::waitFor;

constexpr int kProjectId = 962;
constexpr int kW = 1280;
constexpr int kH = 800;
constexpr int kRoom = 1;
constexpr int kModel = 1;
constexpr int kLights = 500;
constexpr int kColumns = 25;
// The light whose balloon (b) shows and hides.
constexpr int kShown = 263;
constexpr int kPlacementRounds = 400;
constexpr int kShowRounds = 300;
constexpr int kCrowdedRounds = 100;
constexpr int kPageRounds = 9;
constexpr int kLoadTimeoutMs = 120000;
// The first light page of the lighting bar.
constexpr int kLightPage = 3;
const char* const kTextLabel = "qrc:/Classic/Common/Labels/TextLabel.qml";

int levelOf(int device)
{
    return 1 + (device * 37) % 100;
}

// ---- the project ----

QVector3D deviceCorner(int device)
{
    const int k = device - 1;
    return QVector3D(20.0f + float(k % kColumns) * 39.0f, 20.0f + float(k / kColumns) * 39.0f, 0.0f);
}

void describe(S::SceneProject& p)
{
    QJsonArray devices;
    QJsonArray surfaces;
    QJsonArray labels;
    for (int device = 1; device <= kLights; ++device) {
        p.records().enginery(device, "DimmingLight", {}, {{"lowerLimit", 0}, {"upperLimit", 100}, {"positionCount", 101}});
        devices.append(S::device(device));
        const QVector3D at = deviceCorner(device);
        surfaces.append(S::enginerySurface(device, 'S', {S::boxSubsurface(at, at + QVector3D(10, 10, 10))}));
        labels.append(S::label(device, at + QVector3D(5, 5, 12)));
    }
    p.model(S::model(kModel, {S::construction("#d0d0d0", {S::quadSubsurface({0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0})})},
                     {}, surfaces, labels));
    p.location(S::location(kRoom, "Room", {S::view("room", {500, -700, 1400}, {500, 500, 0}, {S::placed(kModel)})},
                           {S::locationModel(kModel, {}, devices)}));
}

// The renderer a window of this process would get.
QByteArray glRenderer()
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface))
        return QByteArrayLiteral("(no OpenGL context)");
    QByteArray renderer = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    renderer += QByteArrayLiteral(", GL ");
    renderer += reinterpret_cast<const char*>(context.functions()->glGetString(GL_VERSION));
    context.doneCurrent();
    return renderer;
}

struct Placed
{
    QPointF position;
    double z = 0;
    bool visible = false;
};

struct Bench
{
    std::unique_ptr<E::Dadod> scene;
    E::DadodLabelsArea* area = nullptr;
    E::DadodModel* model = nullptr;
    E::DadodLabelControl* shown = nullptr;

    // The area first: its label controls refer to the scene's controls.
    ~Bench()
    {
        delete area;
        scene.reset();
    }

    DuvovodazState* lightingBar() const
    {
        return E::getRootUI()->subgStates()[size_t(Zir::DuvovodazType::Lighting)];
    }
    int labelCount() const
    {
        int n = 0;
        for (const E::DadodLabelControl* c : area->labelControls())
            n += c->label() ? 1 : 0;
        return n;
    }
    std::vector<Placed> placements() const
    {
        std::vector<Placed> out;
        out.reserve(area->labelControls().size());
        for (const E::DadodLabelControl* c : area->labelControls()) {
            if (const E::DadodLabel* label = c->label())
                out.push_back({label->position(), label->z(), label->isVisible()});
        }
        return out;
    }
    void place() { QMetaObject::invokeMethod(area, "updatePositions", Qt::DirectConnection); }
};

Bench* g_bench = nullptr;

bool prepare(Bench& b)
{
    if (!E::skinSettings()) {
        std::fprintf(stderr, "no skin is loaded\n");
        return false;
    }
    S::SceneProject records;
    describe(records);
    if (!BelvoBench::loadArchive(records, kProjectId, QStringLiteral("labels bench"), QStringLiteral("labels.cvp"),
                                 kLoadTimeoutMs))
        return false;
    b.scene = BelvoBench::createScene(kW, kH);
    if (!b.scene)
        return false;
    b.area = S::declareLabelsArea(b.scene.get(), host());
    if (!b.area)
        return false;
    b.lightingBar()->setState(DuvovodazState::COLLAPSED);
    b.lightingBar()->setLayer(0);
    if (!BelvoBench::showProject(*b.scene, 1, kRoom, kLoadTimeoutMs))
        return false;
    b.model = b.scene->models().front().get();
    if (int(b.area->labelControls().size()) != kLights) {
        std::fprintf(stderr, "the area has %zu label controls\n", b.area->labelControls().size());
        return false;
    }
    int lights = 0;
    for (E::DadodLabelControl* c : b.area->labelControls()) {
        lights += qobject_cast<C::LightingLabelControl*>(c) ? 1 : 0;
        if (c->dadodControl()->devId() == kShown)
            b.shown = c;
    }
    if (lights != kLights || !b.shown) {
        std::fprintf(stderr, "%d of %d label controls are the lights'\n", lights, kLights);
        return false;
    }
    // Every device the user's to edit, in the view, its anchor seen; then the lights report.
    for (E::DadodControl* c : b.model->controls()) {
        L::Entities::EngineryShell* entity = c->entity();
        if (!entity || !entity->navoManager())
            return false;
        Vesk::Orvel::Synchronizer::INavoManager& manager = *entity->navoManager();
        manager.releaseAR();
        entity->invalidateAccessRights(kRoom);
        c->setPresented(true);
        c->setActive(true);
        c->setLabelVisible(true);
        deliverState(manager, c->devId(), Layout::DimmingLight::onOff.single, true);
        deliverState(manager, c->devId(), Layout::DimmingLight::level.single, static_cast<unsigned char>(levelOf(c->devId())));
    }
    b.model->setOpacity(1.0f);
    Vesk::Orvel::GetCoreOptions()->setLightFilter(Vesk::Orvel::LightFilter::Brightness);
    Vesk::Orvel::GetCoreOptions()->setBaloonScale(100);
    emit b.scene->curLocChanged();
    b.lightingBar()->setLayer(kLightPage);
    b.lightingBar()->setState(DuvovodazState::MONOPOLY);
    if (b.labelCount() != kLights) {
        std::fprintf(stderr, "%d balloons on the light page\n", b.labelCount());
        return false;
    }
    const QString expected = QStringLiteral("%1%").arg(levelOf(kShown));
    const bool reported = waitFor([&] { return b.shown->label()->property("value").toString() == expected; }, 10000);
    if (!reported) {
        std::fprintf(stderr, "the balloon shows \"%s\", not \"%s\"\n",
                     qUtf8Printable(b.shown->label()->property("value").toString()), qUtf8Printable(expected));
        return false;
    }
    b.place();
    int inside = 0;
    for (const Placed& p : b.placements())
        inside += p.visible ? 1 : 0;
    if (inside != kLights) {
        std::fprintf(stderr, "%d of %d balloons placed inside the view\n", inside, kLights);
        return false;
    }
    return true;
}

// ---- (a) the placement pass against the bare writes ----

void BM_PlacementAgainstBareWrites(benchmark::State& state)
{
    Bench& b = *g_bench;
    // Two widths, so that each round moves every balloon.
    const double widths[2] = {double(kW), double(kW) - 7.0};
    std::vector<Placed> targets[2];
    for (int k = 0; k < 2; ++k) {
        b.area->setWidth(widths[k]);
        b.place();
        targets[k] = b.placements();
    }
    QQuickItem bareParent;
    std::vector<std::unique_ptr<QQuickItem>> bare;
    for (size_t i = 0; i < targets[0].size(); ++i) {
        bare.push_back(std::make_unique<QQuickItem>());
        bare.back()->setParentItem(&bareParent);
    }
    const auto writeBare = [&](const std::vector<Placed>& to) {
        for (size_t i = 0; i < to.size(); ++i) {
            QQuickItem& item = *bare[i];
            item.setPosition(to[i].position);
            item.setZ(to[i].z);
            item.setVisible(to[i].visible);
        }
    };
    writeBare(targets[1]);
    std::vector<double> placeUs;
    std::vector<double> bareUs;
    QElapsedTimer clock;
    int round = 0;
    for (auto _ : state) {
        const int k = round % 2;
        b.area->setWidth(widths[k]);
        const auto timedPlace = [&] {
            clock.start();
            b.place();
            placeUs.push_back(double(clock.nsecsElapsed()) / 1e3);
        };
        const auto timedBare = [&] {
            clock.start();
            writeBare(targets[k]);
            bareUs.push_back(double(clock.nsecsElapsed()) / 1e3);
            benchmark::ClobberMemory();
        };
        if ((round / 2) % 2 == 0) {
            timedPlace();
            timedBare();
        } else {
            timedBare();
            timedPlace();
        }
        ++round;
    }
    const std::vector<Placed> left = b.placements();
    const std::vector<Placed>& last = targets[(round - 1) % 2];
    bool same = left.size() == last.size();
    for (size_t i = 0; same && i < left.size(); ++i)
        same = left[i].position == last[i].position && left[i].z == last[i].z && left[i].visible == last[i].visible;
    b.area->setWidth(kW);
    b.place();
    if (!same) {
        state.SkipWithError("the placement pass left other values than the bare loop wrote");
        return;
    }
    const double placed = medianOf(placeUs);
    const double written = medianOf(bareUs);
    state.counters["place_us"] = placed;
    state.counters["bare_us"] = written;
    state.counters["place/bare"] = written > 0 ? placed / written : 0.0;
    std::printf("(a) one placement pass over %zu shown balloons: median %.1f us; the bare writes of position, z and "
                "visibility to as many plain items: median %.1f us; ratio %.2f (%d rounds)\n",
                last.size(), placed, written, written > 0 ? placed / written : 0.0, round);
    std::fflush(stdout);
}
BENCHMARK(BM_PlacementAgainstBareWrites)->Unit(benchmark::kMicrosecond)->Iterations(kPlacementRounds);

// ---- (b) one balloon's show and hide against a bare create and delete ----

// One show and hide through the label control: it loses and regains its presented flag, as on a
// location change. Returns whether the balloon existed in between, filled.
bool showAndHide(Bench& b, const QString& expected, double* showUs, double* hideUs)
{
    QElapsedTimer clock;
    clock.start();
    b.shown->setPresented(true);
    b.shown->stateChanged();
    const qint64 shownAt = clock.nsecsElapsed();
    const E::DadodLabel* label = b.shown->label();
    const bool filled = label && label->parentItem() == b.area && label->property("value").toString() == expected;
    clock.start();
    b.shown->setPresented(false);
    b.shown->stateChanged();
    const qint64 goneAt = clock.nsecsElapsed();
    *showUs = double(shownAt) / 1e3;
    *hideUs = double(goneAt) / 1e3;
    return filled && !b.shown->label();
}

struct ShowFigures
{
    double show = 0;
    double hide = 0;
    double pair = 0;
    double bare = 0;
    bool ok = true;
};

ShowFigures showAgainstBare(Bench& b, int rounds, QQmlComponent& bareComponent)
{
    ShowFigures f;
    QQmlEngine* engine = qmlEngine(b.area);
    const QString expected = QStringLiteral("%1%").arg(levelOf(kShown));
    b.shown->setPresented(false);
    b.shown->stateChanged();
    std::vector<double> shows;
    std::vector<double> hides;
    std::vector<double> pairs;
    std::vector<double> bares;
    QElapsedTimer clock;
    for (int round = 0; round < rounds; ++round) {
        const auto product = [&] {
            double show = 0;
            double hide = 0;
            f.ok = showAndHide(b, expected, &show, &hide) && f.ok;
            shows.push_back(show);
            hides.push_back(hide);
            pairs.push_back(show + hide);
        };
        const auto bareOne = [&] {
            clock.start();
            QObject* made = bareComponent.create(engine->rootContext());
            delete made;
            bares.push_back(double(clock.nsecsElapsed()) / 1e3);
            f.ok = made && f.ok;
        };
        if (round % 2 == 0) {
            product();
            bareOne();
        } else {
            bareOne();
            product();
        }
    }
    b.shown->setPresented(true);
    b.shown->stateChanged();
    f.show = medianOf(shows);
    f.hide = medianOf(hides);
    f.pair = medianOf(pairs);
    f.bare = medianOf(bares);
    return f;
}

void BM_ShowHideAgainstBareCreate(benchmark::State& state)
{
    Bench& b = *g_bench;
    QQmlEngine* engine = qmlEngine(b.area);
    QQmlComponent bareComponent(engine, QUrl(QString::fromLatin1(kTextLabel)), QQmlComponent::PreferSynchronous);
    if (!bareComponent.isReady()) {
        state.SkipWithError("the text label does not load");
        return;
    }
    ShowFigures lone;
    ShowFigures crowded;
    for (auto _ : state) {
        // The highlight set keeps every other balloon away; the one shown is the area's only child.
        b.scene->setHighlightControls({kShown});
        if (b.labelCount() != 1) {
            state.SkipWithError("the highlight set left other balloons");
            return;
        }
        lone = showAgainstBare(b, kShowRounds, bareComponent);
        b.scene->setHighlightControls({});
        if (b.labelCount() != kLights) {
            state.SkipWithError("the balloons did not come back");
            return;
        }
        crowded = showAgainstBare(b, kCrowdedRounds, bareComponent);
    }
    if (!lone.ok || !crowded.ok) {
        state.SkipWithError("a show did not give a filled balloon on the area, or a hide left it");
        return;
    }
    state.counters["show_hide_us"] = lone.pair;
    state.counters["bare_us"] = lone.bare;
    state.counters["show_hide/bare"] = lone.bare > 0 ? lone.pair / lone.bare : 0.0;
    state.counters["crowded_us"] = crowded.pair;
    std::printf("(b) one light balloon shown and hidden through its label control, alone: median %.1f us (show %.1f, "
                "hide %.1f); bare create and delete of TextLabel.qml: median %.1f us; ratio %.2f (%d rounds)\n",
                lone.pair, lone.show, lone.hide, lone.bare, lone.bare > 0 ? lone.pair / lone.bare : 0.0, kShowRounds);
    std::printf("    the same with the %d other balloons shown: median %.1f us (show %.1f, hide %.1f); bare %.1f us; "
                "ratio %.2f (%d rounds)\n",
                kLights - 1, crowded.pair, crowded.show, crowded.hide, crowded.bare,
                crowded.bare > 0 ? crowded.pair / crowded.bare : 0.0, kCrowdedRounds);
    std::fflush(stdout);
}
BENCHMARK(BM_ShowHideAgainstBareCreate)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- the light page's opening with all balloons ----

void BM_LightPageOpening(benchmark::State& state)
{
    Bench& b = *g_bench;
    std::vector<double> opens;
    std::vector<double> closes;
    int passes = 0;
    int openPasses = 0;
    int closePasses = 0;
    // Each balloon that comes or goes changes the area's children, and each change places all.
    const QMetaObject::Connection counting =
        QObject::connect(b.area, &QQuickItem::childrenChanged, [&passes] { ++passes; });
    QElapsedTimer clock;
    for (auto _ : state) {
        passes = 0;
        clock.start();
        b.lightingBar()->setLayer(0);
        closes.push_back(double(clock.nsecsElapsed()) / 1e6);
        closePasses = passes;
        if (b.labelCount() != 0) {
            state.SkipWithError("the sensor page kept light balloons");
            break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        passes = 0;
        clock.start();
        b.lightingBar()->setLayer(kLightPage);
        opens.push_back(double(clock.nsecsElapsed()) / 1e6);
        openPasses = passes;
        if (b.labelCount() != kLights) {
            state.SkipWithError("the light page did not show every balloon");
            break;
        }
    }
    QObject::disconnect(counting);
    const double opened = medianOf(opens);
    const double closed = medianOf(closes);
    state.counters["open_ms"] = opened;
    state.counters["close_ms"] = closed;
    std::printf("    the light page opened with %d balloons: median %.2f ms (%d placement passes), closed: median "
                "%.2f ms (%d placement passes) (%d rounds)\n",
                kLights, opened, openPasses, closed, closePasses, int(opens.size()));
    std::fflush(stdout);
}
BENCHMARK(BM_LightPageOpening)->Unit(benchmark::kMillisecond)->Iterations(kPageRounds);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's entity classes and the composed control and label rows, the lights' among them.
    return BelvoBench::runSceneBenchmarks<Bench>(argc, argv, g_bench, prepare, [](const Bench& bench) {
        std::printf("GL_RENDERER %s\nplatform %s, scene %dx%d, %d light balloons, %d processors\n",
                    glRenderer().constData(), qUtf8Printable(QGuiApplication::platformName()), kW, kH,
                    bench.labelCount(), QThread::idealThreadCount());
    });
}
