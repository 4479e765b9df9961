// The second-generation shading controls in the program's engine host, in one run:
// (a) one repaint step of the scene item over 2,000 of the program's blind controls (the composed
//     items maker) over the program's own blinds of items, levels and slat angles spread over
//     their ranges, 10 % reported invalid, against one over as many dimmable light controls
//     polished the same way, and a bare loop writing the colours the shades' polish wrote to the
//     same frame and roll surfaces;
// (b) 10,000 moves of a held finger over a blind's cross lever, crossing its zones (each move a
//     command to the blind), through the control's OnMoved against the same updatePos calls on
//     the lever with the points mapped into it beforehand.
// The registry is built over a session manager that records the commands, in demo mode with items
// (the generation the factory builds there), and its models shown by a scene item of the host's
// engine. Each polish follows Dadod::repaintAll (not timed) with the other model hidden, at a
// blink clock one frame on.
#include "ProgramHostBench.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/shells/EngineryShell.h"
#include "entities/lighting/LightLayouts.h"
#include "entities/registry/RegistryProject.h"
#include "entities/shading/live/BlindObject_.h"
#include "model/Root.h"
#include "support/MeshJson.h"
#include "support/RecordingNavoManager.h"
#include "ui/controls/lighting/DimmingLightControl.h"
#include "ui/controls/shading/BlindControl_.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/DadodPrivate.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlContext>
#include <QQuickItem>
#include <QThread>

#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic;
namespace Cls = Vesk::Orvel::Rozodu;
namespace Layout = Vesk::Orvel::Logic::Entities::LightLayout;
using Vesk::Orvel::GetCoreOptions;
using Vesk::Orvel::ProjectSrc;

namespace {

using BelvoBench::deliverState;

// Size given to createScene; BM_LeverMoves presses in its middle, at (640, 400).
constexpr int kW = 1280;
constexpr int kH = 800;
// Controls per model, so the scene holds twice as many. Keep it a multiple of 10: prepare expects
// exactly nine tenths of the controls valid, and integer division would miss the true count
// otherwise.
constexpr int kControls = 2000;
constexpr int kShadeModel = 1;
constexpr int kLightModel = 2;
// Blinds take the device ids 1 to 2000 and lights 10001 to 12000. The ranges must not meet, as
// both kinds live in one project and states are delivered by device id.
constexpr int kFirstLight = 10001;
// An even count, so that each of the two polish orders runs equally often (150 times).
constexpr int kRounds = 300;
constexpr int kMoves = 10000;
constexpr qint64 kFrameMs = 16;

// One box-shaped surface of a device. The signature is the letter by which the control's surface()
// finds it again, so the letters here and in the benchmarks must agree.
QJsonObject surfaceOf(int device, char signature, const QVector3D& low, const QVector3D& high)
{
    return QJsonObject{{"DeviceId", device},
                       {"Signature", QString(QChar::fromLatin1(signature))},
                       {"subsurfaces", QJsonArray{BelvoTest::boxSubsurface(low, high)}}};
}

QJsonObject modelRecord(int id, const QJsonArray& engineries)
{
    return {{"id", id}, {"constructions", QJsonArray()}, {"navigations", QJsonArray()}, {"engineries", engineries}, {"labels", QJsonArray()}};
}

// Reaches updatePolish, which QQuickItem declares protected. Naming it through a derived class
// satisfies the access rule, and the member pointer can then be applied to a plain Dadod. No
// PolishStep object is made.
struct PolishStep : E::Dadod
{
    static void run(E::Dadod& scene) { (scene.*(&PolishStep::updatePolish))(); }
};

// Everything the two benchmarks share. prepare fills it once, and both run on the same scene,
// registry and manager.
struct Bench
{
    std::unique_ptr<L::Entities::EntityFactory> factory;
    QSharedDataPointer<Vesk::Orvel::Zir::Root> root;
    std::unique_ptr<BelvoTest::RecordingNavoManager> manager;
    QSharedPointer<L::Entities::OVLEntities> registry;
    std::unique_ptr<E::Dadod> scene;
    // Borrowed from the models handed to the scene; not to be used once the scene is reset.
    E::DadodModel* shades = nullptr;
    E::DadodModel* lights = nullptr;
    int invalid = 0;

    // Users go before what they use: the scene's models were built on the registry, and the
    // registry was given the manager as a raw pointer. The project root outlives all three, being
    // released with the remaining members.
    ~Bench()
    {
        scene.reset();
        registry.reset();
        manager.reset();
    }
};

// A benchmark function takes only its State, so the set-up reaches it through this pointer. Both
// dereference it unchecked, so it must be set before they run.
Bench* g_bench = nullptr;

// Builds the set-up in the order its parts depend on each other: options, project, manager,
// registry, scene, models, then the reported states. Returns false as soon as a part is not as the
// measurements need it, so that no figures come from a half-built scene.
bool prepare(Bench& b)
{
    if (!E::skinSettings()) {
        std::fprintf(stderr, "no skin is loaded\n");
        return false;
    }
    // Set before the registry is built, as the generation of the blinds depends on it; the cast to
    // BlindControl_ further down confirms the outcome.
    auto* options = GetCoreOptions();
    options->setProjectSrc(ProjectSrc::Demo);
    options->setUseJSONPacketsInDemo(true);

    RegistryTest::ProjectJson json;
    QJsonArray shadeSurfaces;
    QJsonArray lightSurfaces;
    for (int k = 0; k < kControls; ++k) {
        // A grid of 50 columns, 20 apart, and 40 rows, 25 apart: k = 1234 is column 34, row 24, so
        // it stands at (680, 600, 0). Lights use the same places as blinds, in their own model.
        const QVector3D at(float(k % 50) * 20.0f, float(k / 50) * 25.0f, 0.0f);
        json.enginery(k + 1, "Blind");
        shadeSurfaces.append(surfaceOf(k + 1, 'F', at, at + QVector3D(10, 2, 10)));
        shadeSurfaces.append(surfaceOf(k + 1, 'R', at + QVector3D(1, 3, 0), at + QVector3D(9, 4, 9)));
        json.enginery(kFirstLight + k, "DimmingLight", {}, {{"lowerLimit", 0}, {"upperLimit", 100}, {"positionCount", 101}});
        lightSurfaces.append(surfaceOf(kFirstLight + k, 'S', at, at + QVector3D(10, 10, 10)));
    }
    b.root = json.root();
    // The models come second, over the root that already holds the devices their surfaces name.
    b.root->loadEntity(QJsonDocument(QJsonObject{{"models", QJsonArray{modelRecord(kShadeModel, shadeSurfaces),
                                                                       modelRecord(kLightModel, lightSurfaces)}}})
                           .toJson(QJsonDocument::Compact),
                       Vesk::Orvel::Zir::EntityType::Model);
    b.manager = std::make_unique<BelvoTest::RecordingNavoManager>(true);
    b.registry = QSharedPointer<L::Entities::OVLEntities>::create(b.manager.get(), nullptr, nullptr, 1,
                                                                  L::Entities::EntityFactory::live());
    RegistryTest::build(*b.registry, b.root);
    for (const auto& enginery : b.registry->engineries()) {
        enginery->invalidateAccessRights(false);
        enginery->invalidateAccessRights(-1);
    }
    b.scene = BelvoBench::createScene(kW, kH);
    if (!b.scene)
        return false;
    // Lets QML in the host's engine refer to the scene by name. The explicit QObject pointer makes
    // the variant hold an object that QML can use.
    BelvoBench::host()->rootContext()->setContextProperty(QStringLiteral("dadod"), QVariant::fromValue<QObject*>(b.scene.get()));
    E::DadodModels models;
    for (const auto& record : b.root->models())
        models.push_back(std::make_shared<E::DadodModel>(record.constData(), b.registry));
    E::DadodPrivate* d = E::DadodPrivate::get(b.scene.get());
    d->setProject(nullptr);
    d->setModels(models);
    b.shades = BelvoBench::modelOf(*b.scene, kShadeModel);
    b.lights = BelvoBench::modelOf(*b.scene, kLightModel);
    // Counts controls, not surfaces: the blinds' 4,000 surfaces must join into 2,000 controls, a
    // frame and a roll each.
    if (!b.shades || !b.lights || int(b.shades->controls().size()) != kControls
        || int(b.lights->controls().size()) != kControls) {
        std::fprintf(stderr, "the models do not have %d controls each\n", kControls);
        return false;
    }
    for (E::DadodControl* c : b.shades->controls()) {
        if (!qobject_cast<C::BlindControl_*>(c)) {
            std::fprintf(stderr, "device %d has no second-generation blind control\n", c->devId());
            return false;
        }
        // Taken from the device id, so a blind's state does not depend on the order of controls().
        // Device 10 has k = 9: level 333, angle 477 - 9000 = -8523, and invalid, as is every tenth
        // device.
        const int k = c->devId() - 1;
        const bool invalid = k % 10 == 9;
        // 37 shares no factor with 10001, so the 2,000 levels all differ within 0 to 10000.
        deliverState(*b.manager, c->devId(), Cls::ClassId::Blind_PositionLevel, static_cast<unsigned short>((k * 37) % 10001), invalid);
        // Only the level carries the invalid flag; the count below holds only if that is enough to
        // make the control invalid.
        deliverState(*b.manager, c->devId(), Cls::ClassId::Blind_PositionAngle, static_cast<short>((k * 53) % 18001 - 9000));
    }
    for (E::DadodControl* c : b.lights->controls()) {
        if (!qobject_cast<C::DimmingLightControl*>(c)) {
            std::fprintf(stderr, "device %d has no dimmable light control\n", c->devId());
            return false;
        }
        const int k = c->devId() - kFirstLight;
        const bool invalid = k % 10 == 9;
        // Lights alternate in tens: k from 0 to 9 on, 10 to 19 off. The flag goes with both states
        // here.
        deliverState(*b.manager, c->devId(), Layout::DimmingLight::onOff.single, (k / 10) % 2 == 0, invalid);
        // From 1 to 100, without 0: k = 9 gives 1 + 333 % 100 = 34.
        deliverState(*b.manager, c->devId(), Layout::DimmingLight::level.single, static_cast<unsigned char>(1 + (k * 37) % 100), invalid);
    }
    // Shown, as a room the scene has entered shows its models and devices: the polish repaints
    // only those.
    for (E::DadodModel* model : {b.shades, b.lights}) {
        model->setOpacity(1.0f);
        for (E::DadodControl* c : model->controls())
            c->setPresented(true);
    }
    int valid = 0;
    for (E::DadodModel* model : {b.shades, b.lights})
        for (const E::DadodControl* c : model->controls())
            valid += c->valid() ? 1 : 0;
    b.invalid = 2 * kControls - valid;
    // Of 4,000 controls 3,600 must be valid. The exact match catches a report that did not arrive
    // as well as one that wrongly made a control valid.
    if (valid != 2 * kControls * 9 / 10) {
        std::fprintf(stderr, "%d controls valid after the reports\n", valid);
        return false;
    }
    return true;
}

// ---- (a) the shades' polish against the lights' and against the bare colours ----

void BM_ShadesAgainstDimmableLights(benchmark::State& state)
{
    Bench& b = *g_bench;
    qint64 t = 0;
    bool complete = true;
    // The colours the shades' last polish wrote, per control its frame and roll.
    std::vector<QColor> written(2 * size_t(kControls));
    // Times one polish of one model in nanoseconds, called directly instead of waiting for a
    // frame. The hidden model gets back the opacity of the shown one, which is right only while
    // both have the same, as prepare leaves them.
    const auto polish = [&](E::DadodModel* shown, E::DadodModel* hidden) {
        const float kept = shown->opacity();
        hidden->setOpacity(0.0f);
        // Comes after the hiding and before the clock starts, so that marking the controls stays
        // out of the figure.
        b.scene->repaintAll();
        QElapsedTimer clock;
        clock.start();
        PolishStep::run(*b.scene);
        const qint64 ns = clock.nsecsElapsed();
        // A control still marked as changed was skipped by the polish, which would make the time
        // too short. One such control in any round spoils the whole run.
        for (const E::DadodControl* c : shown->controls())
            complete = complete && !c->changed();
        hidden->setOpacity(kept);
        return ns;
    };
    std::vector<double> shadesUs;
    std::vector<double> lightsUs;
    std::vector<double> bareUs;
    int round = 0;
    for (auto _ : state) {
        t += kFrameMs;
        // Set once per round, so both polishes of a round see the same clock.
        E::blinkTimer = t;
        // The order swaps each round, so that neither model always gains from running second.
        if (round % 2 == 0) {
            shadesUs.push_back(double(polish(b.shades, b.lights)) / 1e3);
            lightsUs.push_back(double(polish(b.lights, b.shades)) / 1e3);
        } else {
            lightsUs.push_back(double(polish(b.lights, b.shades)) / 1e3);
            shadesUs.push_back(double(polish(b.shades, b.lights)) / 1e3);
        }
        // Colours are collected outside the timing. Control n has its frame at 2n and its roll at
        // 2n + 1, and the loop below must walk in the same order. It writes back what is already
        // there, so the scene is unchanged for the next round.
        size_t k = 0;
        for (E::DadodControl* c : b.shades->controls()) {
            written[k++] = c->surface('F')->fillColor;
            written[k++] = c->surface('R')->fillColor;
        }
        QElapsedTimer clock;
        clock.start();
        k = 0;
        for (E::DadodControl* c : b.shades->controls()) {
            // The surface lookup is part of the bare time, not just the assignment.
            c->surface('F')->fillColor = written[k++];
            c->surface('R')->fillColor = written[k++];
        }
        bareUs.push_back(double(clock.nsecsElapsed()) / 1e3);
        // Makes the compiler treat the written colours as used, so the writes cannot be dropped.
        benchmark::ClobberMemory();
        ++round;
    }
    if (!complete) {
        state.SkipWithError("a polish left a control of its model unpainted");
        return;
    }
    // Medians, so that a few interrupted rounds do not shift the result.
    const double shades = BelvoBench::medianOf(shadesUs);
    const double lights = BelvoBench::medianOf(lightsUs);
    const double bare = BelvoBench::medianOf(bareUs);
    // Read these counters rather than the benchmark's own time, which also covers repaintAll, the
    // checks and the collecting of colours.
    state.counters["shades_us"] = shades;
    state.counters["lights_us"] = lights;
    state.counters["bare_us"] = bare;
    if (lights > 0)
        state.counters["shades/lights"] = shades / lights;
    std::printf("one polish of %d blind controls (%d invalid): %.1f us; of %d dimmable lights: %.1f us; ratio %.2f "
                "(target <= 1.5); the bare loop writing the shades' colours: %.1f us\n",
                kControls, kControls / 10, shades, kControls, lights, lights > 0 ? shades / lights : 0.0, bare);
}
BENCHMARK(BM_ShadesAgainstDimmableLights)->Unit(benchmark::kMillisecond)->Iterations(kRounds);

// ---- (b) the lever's moves through the control against the lever's own updatePos ----

void BM_LeverMoves(benchmark::State& state)
{
    Bench& b = *g_bench;
    C::ShadingControl* control = nullptr;
    for (E::DadodControl* c : b.shades->controls()) {
        if (c->valid()) {
            control = qobject_cast<C::ShadingControl*>(c);
            break;
        }
    }
    if (!control) {
        state.SkipWithError("no valid blind");
        return;
    }
    const QPoint press(kW / 2, kH / 2);
    // The press must come before the lever is asked for, and stays held through both timed sides
    // until OnReleased.
    control->OnPressed('R', press);
    QQuickItem* lever = control->lever();
    if (!lever) {
        state.SkipWithError("no lever");
        return;
    }
    // Round the cross: the middle, each arm's end, a corner between them.
    const qreal w = lever->width();
    const qreal h = lever->height();
    // A quarter of the thumb's side in from the edge. With a 200 by 200 lever and a thumb side of
    // 40 it is 10, so the arms end at (100, 10), (10, 100), (190, 100) and (100, 190).
    const qreal inset = lever->property("thumbSide").toReal() / 4;
    const QPointF round[] = {{w / 2, h / 2}, {w / 2, inset}, {w / 2, h / 2}, {inset, h / 2}, {inset, inset},
                             {w / 2, h / 2}, {w - inset, h / 2}, {w / 2, h / 2}, {w / 2, h - inset}};
    std::vector<QPoint> scenePoints;
    std::vector<QPointF> leverPoints;
    // Nine points in a cycle: 1,111 full rounds and one more move, ending in the middle.
    // Neighbouring points differ, also where the cycle wraps, so no move stays in place.
    for (int k = 0; k < kMoves; ++k) {
        const QPointF local = round[size_t(k) % std::size(round)];
        // OnMoved takes whole pixels, so the scene point is rounded first and the lever's point is
        // mapped back from the rounded one. Both sides thus get the same position. Mapped once,
        // the points hold only while the lever keeps its place and size.
        scenePoints.push_back(lever->mapToScene(local).toPoint());
        leverPoints.push_back(lever->mapFromScene(QPointF(scenePoints.back())));
    }
    BelvoBench::sideBySide(state, {{"control",
                                    [&] {
                                        for (const QPoint& p : scenePoints)
                                            control->OnMoved(p);
                                        // Drops the commands recorded by the moves, so that they
                                        // do not pile up over the runs. The other side does the
                                        // same, which keeps the comparison even.
                                        b.manager->clear();
                                    }},
                                   {"lever",
                                    [&] {
                                        for (const QPointF& p : leverPoints)
                                            QMetaObject::invokeMethod(lever, "updatePos", Q_ARG(QVariant, QVariant(p)));
                                        b.manager->clear();
                                    }}});
    control->OnReleased();
    std::printf("%d lever moves through OnMoved against the same updatePos calls premapped (target <= 1.3): see "
                "control/lever\n",
                kMoves);
}
BENCHMARK(BM_LeverMoves)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    // Takes the benchmark library's own flags out of argc and argv before the rest is passed on.
    benchmark::Initialize(&argc, argv);
    BelvoBench::drawOffscreenInSoftware();
    // prepare and the report are passed as callbacks over the same Bench. The report reads the
    // models' sizes and the platform name, so it needs a finished set-up and a running
    // application.
    return BelvoBench::runSceneBenchmarks<Bench>(argc, argv, g_bench, prepare, [](const Bench& bench) {
        std::printf("scene %dx%d, %zu + %zu controls (%d invalid), %d processors, platform %s\n", kW, kH,
                    bench.shades->controls().size(), bench.lights->controls().size(), bench.invalid,
                    QThread::idealThreadCount(), qUtf8Printable(QGuiApplication::platformName()));
    });
}
