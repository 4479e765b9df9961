// The lighting areas' outline graphs, in one run inside the real application object with the
// program's engine host: the program's own area and light controls over the program's light
// entities on the registry tests' DALI stand-ins, loaded by the host's UI session from a generated
// archive, the composed model hook collecting each area's members.
//  (a) The whole graph build of a model, buildModelGraphs, over 50 areas of 40 labelled lights
//      (25 alone in their own place, 25 sharing a place with another area, so that their trees
//      cross), against the spanning trees alone (build() of every area, no cuts, no fill), side
//      by side in the same rounds: the ratio says what the crossing test over all pairs of areas
//      and the writing of the graphs add to the trees.
//  (b) The frame time of a room of 200 areas (5 lights each) drawn as their outline graphs (the
//      lighting bar expanded, interfaceV5 on): all paused, so that every graph pulses and its area
//      repaints every frame, against all unpaused, in rotating rounds: unpaused with the room drawn
//      anew each frame (the scene asked to repaint before each, as the pulse makes it), so that the
//      difference is what the pulse costs, the repaints and the colours' way into the frame; and
//      unpaused as the scene leaves a still room, which draws nothing anew. The window is shown and
//      draws on Qt Quick's basic loop, so a frame's whole work (polish with the repaints, sync,
//      render, swap) is on the GUI thread; the swap does not wait. Target: paused at most 1.2
//      times unpaused. Frames need a display: run under xvfb-run.
#include "FrameWaits.h"
#include "ProgramHostBench.h"

#include "entities/core/shells/EngineryShell.h"
#include "entities/lighting/live/LightingAreaObject.h"
#include "ui/controls/lighting/LightingAreaControl.h"
#include "ui/controls/lighting/LightingAreaGraphs.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/scene/render/DadodGraph.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>
#include <QThread>

#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic;
namespace S = BelvoSceneTest;
namespace Zir = Vesk::Orvel::Zir;
using Cls = Vesk::Orvel::Rozodu::ClassId;

namespace {

using BelvoBench::untilFrame;
using BelvoBench::deliverState;
using BelvoBench::waitFor;

constexpr int kProjectId = 965;
constexpr int kW = 1280;
constexpr int kH = 800;
constexpr int kLoadTimeoutMs = 120000;
constexpr int kManager = 7;

// (a): model 1, areas 10001..10050 on providers 20001..20050, lights 1..2000.
constexpr int kGraphModel = 1;
constexpr int kGraphAreas = 50;
constexpr int kLightsPerArea = 40;
constexpr int kSoloAreas = 25;
constexpr int kFirstGraphArea = 10001;
constexpr int kFirstGraphProvider = 20001;
// (b): model 2 in room 1, areas 30001..30200 on providers 40001..40200, lights 5001..6000.
constexpr int kPulseModel = 2;
constexpr int kPulseRoom = 1;
constexpr int kPulseAreas = 200;
constexpr int kPulseLights = 5;
constexpr int kFirstPulseArea = 30001;
constexpr int kFirstPulseProvider = 40001;
constexpr int kFirstPulseLight = 5001;
constexpr int kFrameRounds = 20;
constexpr int kFramesPerRound = 30;

// A fixed sequence in [0, 1), the same every run.
struct Sequence
{
    quint32 state = 12345u;
    float next()
    {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 24);
    }
};

// The solo areas each have a place of their own; the others share a place two by two (the last
// joins the last pair), so that their trees cross.
int placeOf(int area)
{
    if (area < kSoloAreas)
        return area;
    return kSoloAreas + qMin((area - kSoloAreas) / 2, (kGraphAreas - kSoloAreas) / 2 - 1);
}

QJsonObject box(int device, const QVector3D& at, float size)
{
    return S::enginerySurface(device, 'S', {S::boxSubsurface(at, at + QVector3D(size, size, size))});
}

void describe(S::SceneProject& p)
{
    auto& r = p.records();
    r.server(1, "Sopra").manager(kManager, "Dali", 1);

    {
        // Built with the others, shown in no room.
        QJsonArray surfaces;
        QJsonArray labels;
        Sequence random;
        for (int a = 0; a < kGraphAreas; ++a) {
            const int provider = kFirstGraphProvider + a;
            r.provider(provider, "DaliDimmer", kManager);
            const QVector3D origin(float(placeOf(a)) * 300.0f, 0.0f, 0.0f);
            for (int n = 0; n < kLightsPerArea; ++n) {
                const int light = 1 + a * kLightsPerArea + n;
                r.enginery(light, "DimmingLight", {provider});
                const QVector3D at = origin + QVector3D(random.next() * 100.0f, random.next() * 100.0f, random.next() * 3.0f);
                surfaces.append(box(light, at, 1.0f));
                labels.append(S::label(light, at + QVector3D(0.5f, 0.5f, 1.0f)));
            }
            const int area = kFirstGraphArea + a;
            r.enginery(area, "LightingArea", {provider});
            surfaces.append(box(area, origin + QVector3D(0, 0, -5), 100.0f));
        }
        p.model(S::model(kGraphModel, {}, {}, surfaces, labels));
    }

    {
        QJsonArray surfaces;
        QJsonArray labels;
        QJsonArray devices;
        Sequence random;
        // 20 x 10 places 50 apart, each area's lights within its place.
        for (int a = 0; a < kPulseAreas; ++a) {
            const int provider = kFirstPulseProvider + a;
            r.provider(provider, "DaliDimmer", kManager);
            const QVector3D origin(float(a % 20) * 50.0f, float(a / 20) * 50.0f, 0.0f);
            for (int n = 0; n < kPulseLights; ++n) {
                const int light = kFirstPulseLight + a * kPulseLights + n;
                r.enginery(light, "DimmingLight", {provider});
                const QVector3D at = origin + QVector3D(random.next() * 40.0f, random.next() * 40.0f, 0.0f);
                surfaces.append(box(light, at, 2.0f));
                labels.append(S::label(light, at + QVector3D(1, 1, 2)));
                devices.append(S::device(light));
            }
            const int area = kFirstPulseArea + a;
            r.enginery(area, "LightingArea", {provider});
            surfaces.append(box(area, origin + QVector3D(0, 0, -3), 40.0f));
            devices.append(S::device(area));
        }
        const QJsonArray floor{S::construction("#d0d0d0", {S::quadSubsurface({-50, -50, -4}, {1050, -50, -4}, {1050, 550, -4}, {-50, 550, -4})})};
        p.model(S::model(kPulseModel, floor, {}, surfaces, labels));
        p.location(S::location(kPulseRoom, "Pulse", {S::view("pulse", {500, -600, 900}, {500, 250, 0}, {S::placed(kPulseModel)})},
                               {S::locationModel(kPulseModel, {}, devices)}));
    }
}

struct Bench
{
    std::unique_ptr<E::Dadod> scene;
    QQuickWindow* window = nullptr;
    E::DadodModel* graphModel = nullptr;
    E::DadodModel* pulseModel = nullptr;
    QByteArray renderer;

    E::DuvovodazState* lightingBar() const
    {
        E::RootUIControl* root = E::getRootUI();
        const size_t n = size_t(Zir::DuvovodazType::Lighting);
        return root && root->subgStates().size() > n ? root->subgStates()[n] : nullptr;
    }

    static std::vector<C::LightingAreaControl*> areasOf(const E::DadodModel& model)
    {
        std::vector<C::LightingAreaControl*> out;
        for (E::DadodControl* c : model.controls())
            if (auto* area = qobject_cast<C::LightingAreaControl*>(c))
                out.push_back(area);
        return out;
    }
};

Bench* g_bench = nullptr;

bool failed(const char* why)
{
    std::fprintf(stderr, "%s\n", why);
    return false;
}

E::DadodModel* modelById(const E::Dadod& scene, int id)
{
    for (const auto& model : scene.models())
        if (model->id() == id)
            return model.get();
    return nullptr;
}

bool prepare(Bench& b)
{
    if (!E::skinSettings())
        return failed("no skin is loaded");
    S::SceneProject records;
    describe(records);
    if (!BelvoBench::loadArchive(records, kProjectId, QStringLiteral("area graphs bench"), QStringLiteral("areagraphs.cvp"),
                                 kLoadTimeoutMs))
        return false;
    b.window = qobject_cast<QQuickWindow*>(BelvoBench::host()->mainWindow());
    if (!b.window)
        return failed("no main window");
    b.scene = BelvoBench::createScene(kW, kH);
    if (!b.scene || !b.lightingBar())
        return failed("no scene item or no lighting bar");
    if (!BelvoBench::showProject(*b.scene, 2, kPulseRoom, kLoadTimeoutMs)) {
        std::fprintf(stderr, "root at %d, scene at %d, moving %d\n", E::getRootUI()->currentLocId(), b.scene->curLocId(),
                     int(b.scene->animated()));
        return false;
    }
    b.graphModel = modelById(*b.scene, kGraphModel);
    b.pulseModel = modelById(*b.scene, kPulseModel);
    if (!b.graphModel || !b.pulseModel)
        return failed("a model is missing");

    // The hook gave every area its members and its outline while the models were built.
    const auto graphAreas = Bench::areasOf(*b.graphModel);
    const auto pulseAreas = Bench::areasOf(*b.pulseModel);
    if (int(graphAreas.size()) != kGraphAreas || int(pulseAreas.size()) != kPulseAreas) {
        std::fprintf(stderr, "%zu and %zu area controls\n", graphAreas.size(), pulseAreas.size());
        return false;
    }
    for (const auto& [areas, lights] : {std::make_pair(graphAreas, kLightsPerArea), std::make_pair(pulseAreas, kPulseLights)}) {
        for (C::LightingAreaControl* area : areas) {
            const auto graph = area->graph();
            if (area->lightControls().size() != lights || !graph || int(graph->points.size()) != lights) {
                std::fprintf(stderr, "area %d: %d member lights, %d graph points\n", area->devId(),
                             int(area->lightControls().size()), graph ? int(graph->points.size()) : -1);
                return false;
            }
        }
    }

    // Full rights without a rights map; every area reports on, not paused.
    for (C::LightingAreaControl* area : pulseAreas) {
        L::Entities::EngineryShell* entity = area->entity();
        if (!entity || !entity->navoManager())
            return failed("an area without its session manager");
        entity->navoManager()->releaseAR();
        entity->invalidateAccessRights(kPulseRoom);
        deliverState(*entity->navoManager(), area->devId(), Cls::LightingArea_On, true);
        deliverState(*entity->navoManager(), area->devId(), Cls::LightingArea_Pause, false);
    }
    if (!waitFor(
            [&] {
                for (C::LightingAreaControl* area : pulseAreas)
                    if (!area->valid() || !area->active())
                        return false;
                return true;
            },
            10000))
        return failed("the areas did not all report");

    Vesk::Orvel::GetCoreOptions()->setInterfaceV5(true);
    b.lightingBar()->setState(E::DuvovodazState::EXPANDED);
    b.lightingBar()->setLayer(3);
    b.window->show();
    if (!waitFor([&] { return b.window->isExposed(); }, 10000))
        return failed("the window was never exposed");
    untilFrame(b.window, [] { return true; });
    if (QOpenGLContext* context = b.window->openglContext(); context && context->makeCurrent(b.window)) {
        QOpenGLFunctions* gl = context->functions();
        b.renderer = QByteArray("GL_RENDERER ") + reinterpret_cast<const char*>(gl->glGetString(GL_RENDERER)) + ", GL_VERSION "
                     + reinterpret_cast<const char*>(gl->glGetString(GL_VERSION));
    } else {
        b.renderer = "no OpenGL context";
    }
    return true;
}

// ---- (a) the graph build ----

void BM_GraphsAgainstTrees(benchmark::State& state)
{
    Bench& b = *g_bench;
    const auto areas = Bench::areasOf(*b.graphModel);
    size_t treeSegments = 0;
    BelvoBench::sideBySide(state, {{"graphs", [&] { C::buildModelGraphs(b.graphModel); }},
                                   {"trees", [&] {
                                        treeSegments = 0;
                                        for (C::LightingAreaControl* area : areas) {
                                            C::CtrlBuildData data;
                                            data.control = area;
                                            data.build();
                                            treeSegments += data.segments.size() / 2;
                                        }
                                    }}});
    // What the build made: the solo areas' trees whole, the crossing ones cut.
    size_t soloLines = 0;
    size_t crossingLines = 0;
    for (int a = 0; a < int(areas.size()); ++a) {
        const size_t lines = areas[size_t(a)]->graph()->lines.size() / 2;
        (a < kSoloAreas ? soloLines : crossingLines) += lines;
    }
    const size_t expectedSolo = size_t(kSoloAreas) * (kLightsPerArea - 1);
    if (soloLines != expectedSolo || treeSegments != size_t(kGraphAreas) * (kLightsPerArea - 1)) {
        state.SkipWithError("the trees are not the areas' spanning trees");
        return;
    }
    std::printf("(a) %d areas of %d labelled lights, %d crossing: lines %zu in the solo areas (their trees), %zu in the "
                "crossing ones (from %d tree lines)\n",
                kGraphAreas, kLightsPerArea, kGraphAreas - kSoloAreas, soloLines, crossingLines,
                (kGraphAreas - kSoloAreas) * (kLightsPerArea - 1));
    std::printf("    buildModelGraphs %.3f ms, spanning trees alone %.3f ms, ratio %.2f\n", state.counters["graphs_ms"].value,
                state.counters["trees_ms"].value, state.counters["graphs/trees"].value);
    std::fflush(stdout);
}
BENCHMARK(BM_GraphsAgainstTrees)->Unit(benchmark::kMillisecond)->Iterations(60);

// ---- (b) the frame time with pulsing graphs ----

// Only the area's on channel announces its changes, so the controls are marked for the repaint
// that starts or ends their pulse.
void setPaused(const std::vector<C::LightingAreaControl*>& areas, bool paused)
{
    for (C::LightingAreaControl* area : areas) {
        deliverState(*area->entity()->navoManager(), area->devId(), Cls::LightingArea_Pause, paused);
        area->setChanged();
    }
}

void BM_PulsingGraphsFrame(benchmark::State& state)
{
    Bench& b = *g_bench;
    const auto areas = Bench::areasOf(*b.pulseModel);
    // Paused; unpaused with the room drawn anew each frame; unpaused as the scene leaves it.
    enum { Paused, Redrawn, Idle, kVariants };
    std::vector<double> frames[kVariants];
    int animated[kVariants] = {-1, -1, -1};
    int visible = 0;
    for (auto _ : state) {
        for (int round = 0; round < kFrameRounds; ++round) {
            for (int k = 0; k < kVariants; ++k) {
                const int variant = (round + k) % kVariants;
                const bool paused = variant == Paused;
                setPaused(areas, paused);
                // Until every area repainted in its new state.
                const auto settled = [&] {
                    for (C::LightingAreaControl* area : areas)
                        if (area->animated() != paused)
                            return false;
                    return true;
                };
                if (!waitFor(
                        [&] {
                            untilFrame(b.window, [] { return true; });
                            return settled();
                        },
                        10000)) {
                    C::LightingAreaControl* a = areas.front();
                    auto* object = qobject_cast<L::Entities::LightingAreaObject*>(a->entity());
                    std::fprintf(stderr, "area %d: pause %d, animated %d, visible %d, graph visible %d, valid %d, active %d, changed %d\n",
                                 a->devId(), object ? int(object->pause()->value().toBool()) : -1, int(a->animated()),
                                 int(a->visible()), int(a->isGraphVisible()), int(a->valid()), int(a->active()), int(a->changed()));
                    state.SkipWithError("the areas did not follow their pause");
                    return;
                }
                untilFrame(b.window, [] { return true; });
                for (int f = 0; f < kFramesPerRound; ++f) {
                    // The pulse keeps the room drawing by itself; the redrawn variant asks the same.
                    if (variant == Redrawn)
                        b.scene->repaint();
                    const double ms = untilFrame(b.window, [] { return true; });
                    if (ms < 0) {
                        state.SkipWithError("no frame came");
                        return;
                    }
                    frames[variant].push_back(ms);
                }
                int n = 0;
                visible = 0;
                for (C::LightingAreaControl* area : areas) {
                    n += area->animated() ? 1 : 0;
                    visible += area->visible() && area->isGraphVisible() ? 1 : 0;
                }
                animated[variant] = n;
            }
        }
    }
    setPaused(areas, false);
    const double paused = BelvoBench::medianOf(frames[Paused]);
    const double redrawn = BelvoBench::medianOf(frames[Redrawn]);
    const double idle = BelvoBench::medianOf(frames[Idle]);
    state.counters["paused_ms"] = paused;
    state.counters["unpaused_redrawn_ms"] = redrawn;
    state.counters["unpaused_idle_ms"] = idle;
    state.counters["paused/redrawn"] = redrawn > 0 ? paused / redrawn : 0.0;
    state.counters["paused/idle"] = idle > 0 ? paused / idle : 0.0;
    std::printf("(b) %d areas drawn as graphs (%d visible), %d rounds of %d frames per variant, frame median: paused (%d "
                "pulsing) %.2f ms; unpaused (%d pulsing), the room drawn anew each frame, %.2f ms: ratio %.2f (target <= "
                "1.2); unpaused as the scene leaves it (the frame buffer kept, nothing drawn anew) %.2f ms: ratio %.2f\n",
                kPulseAreas, visible, kFrameRounds, kFramesPerRound, animated[Paused], paused, animated[Redrawn], redrawn,
                redrawn > 0 ? paused / redrawn : 0.0, idle, idle > 0 ? paused / idle : 0.0);
    std::fflush(stdout);
}
BENCHMARK(BM_PulsingGraphsFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BelvoBench::drawFramesOnX("bench_areagraphs");
    return BelvoBench::runSceneBenchmarks<Bench>(
        argc, argv, g_bench, prepare,
        [](const Bench& bench) {
            std::printf("window %dx%d, platform %s, render loop basic, %d processors, %s\n", kW, kH,
                        qUtf8Printable(QGuiApplication::platformName()), QThread::idealThreadCount(), bench.renderer.constData());
        });
}
