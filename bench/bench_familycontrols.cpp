// One repaint step of the scene item over 2,000 controls of the device families beside lighting
// against one over as many of the program's dimmable light controls, in one run: the program's
// own controls (the composed maker rows) over the program's own entities, loaded by the host's UI
// session from a generated archive (a file source, so the shades speak legacy variables), inside
// the real application object with the program's engine host.
//
// The families' devices come from a table of kinds, each row a share of the 2,000, its device
// type, the control class it must get and how its devices report; 10 % of the devices report a
// state invalid (they flash), 10 % are moving. The light model holds 2,000 dimmable lights, half
// on at levels spread over 1..100, 10 % reported invalid. Both models stand in one room; each
// round the polish runs over one of them while the other is hidden (a model at opacity 0 is
// skipped by the polish), after Dadod::repaintAll marked every control changed (not timed), with
// the blink clock one frame on.
#include "ProgramHostBench.h"

#include "entities/core/shells/EngineryShell.h"
#include "entities/lighting/LightLayouts.h"
#include "entities/shading/ShadingLayouts.h"
#include "model/auth/AccessRights.h"
#include "sync/variables/Variable.h"
#include "ui/controls/lighting/DimmingLightControl.h"
#include "ui/controls/shading/BlindControl.h"
#include "ui/controls/shading/CurtainControl.h"
#include "ui/controls/shading/ShutterControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSGRendererInterface>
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
namespace Layout = Vesk::Orvel::Logic::Entities::LightLayout;
namespace Legacy = Vesk::Orvel::Logic::Entities::ShadingLegacy;
using Vesk::Orvel::Synchronizer::INavoManager;

namespace {

using BelvoBench::deliverState;
using BelvoBench::waitFor;

constexpr int kProjectId = 963;
constexpr int kW = 1280;
constexpr int kH = 800;
constexpr int kRoom = 1;
constexpr int kFamilyModel = 1;
constexpr int kLightModel = 2;
constexpr int kControls = 2000;
// The lights' ids follow the families'.
constexpr int kFirstLight = 10001;
constexpr int kRounds = 300;
constexpr int kLoadTimeoutMs = 120000;
constexpr qint64 kFrameMs = 16;

// ---- the kinds ----

// How one device of a kind is in the run: every tenth reports a state invalid, the one after it
// moves, half of the others are closed or on.
enum class Condition { Invalid, Moving, Closed, Open };

Condition conditionOf(int index)
{
    switch (index % 10) {
    case 9:
        return Condition::Invalid;
    case 8:
        return Condition::Moving;
    default:
        return (index / 10) % 2 == 0 ? Condition::Closed : Condition::Open;
    }
}

void legacyState(INavoManager& manager, int device, int index, bool value, bool valid = true)
{
    Vesk::Orvel::Synchronizer::Variable variable(quint32(device) * 256u + quint32(index));
    if (valid) {
        Vesk::Orvel::Synchronizer::Value v;
        v.SetBool(value);
        variable.setVal(v);
    }
    variable.setTimeStamp(QDateTime::currentDateTime());
    QMutexLocker lock(&manager.variableManager().mutex());
    manager.variableManager().processVariable(variable);
}

// A first-generation shade's reports: its flags, the stopped one invalid for an invalid device.
void reportShade(INavoManager& manager, int device, Condition condition, bool blind)
{
    const bool moving = condition == Condition::Moving;
    const bool closed = condition == Condition::Closed;
    legacyState(manager, device, Legacy::Opening, moving);
    legacyState(manager, device, Legacy::Opened, !closed && !moving);
    legacyState(manager, device, Legacy::Closing, false);
    legacyState(manager, device, Legacy::Closed, closed);
    legacyState(manager, device, Legacy::Stopped, !moving, condition != Condition::Invalid);
    if (!blind)
        return;
    for (int index : {Legacy::RotatingMinus, Legacy::RotatedMinus, Legacy::RotatingPlus, Legacy::RotatedPlus})
        legacyState(manager, device, index, false);
    legacyState(manager, device, Legacy::RotationStopped, true);
}

// One row per kind: its share of the 2,000 in tenths of a percent, its device type, whether a
// control is the program's own for the kind, and its reports. Further families add rows here.
struct KindRow
{
    const char* name;
    int perMille;
    const char* type;
    bool (*ofKind)(const E::DadodControl*);
    void (*report)(INavoManager&, int device, Condition);
};

template<class Control>
bool isA(const E::DadodControl* control)
{
    return qobject_cast<const Control*>(control) != nullptr;
}

const KindRow kKinds[] = {
    {"blind", 334, "Blind", isA<C::BlindControl>,
     [](INavoManager& m, int device, Condition c) { reportShade(m, device, c, true); }},
    {"curtain", 333, "Curtain", isA<C::CurtainControl>,
     [](INavoManager& m, int device, Condition c) { reportShade(m, device, c, false); }},
    {"shutter", 333, "Shutter", isA<C::ShutterControl>,
     [](INavoManager& m, int device, Condition c) { reportShade(m, device, c, false); }},
};

// The family devices 1..2000, each kind's share in turn by tens, so that every kind has its
// invalid and moving tenth.
const KindRow& kindOf(int device)
{
    int total = 0;
    for (const KindRow& row : kKinds)
        total += row.perMille;
    const int slot = ((device - 1) / 10) % (total / 10 > 0 ? total / 10 : 1);
    int reach = 0;
    for (const KindRow& row : kKinds) {
        reach += row.perMille / 10;
        if (slot < reach)
            return row;
    }
    return kKinds[0];
}

// ---- the project ----

QVector3D deviceCorner(int index)
{
    return QVector3D(10.0f + float(index % 50) * 19.6f, 10.0f + float(index / 50) * 24.5f, 0.0f);
}

void describe(S::SceneProject& p)
{
    QJsonArray devices;
    QJsonArray family;
    QJsonArray lights;
    QJsonArray lightDevices;
    for (int k = 0; k < kControls; ++k) {
        const int device = k + 1;
        p.enginery(device, kindOf(device).type);
        devices.append(S::device(device));
        const QVector3D at = deviceCorner(k);
        family.append(S::enginerySurface(device, 'F', {S::boxSubsurface(at, at + QVector3D(10, 2, 10))}));
        family.append(S::enginerySurface(device, 'R', {S::boxSubsurface(at + QVector3D(1, 3, 0), at + QVector3D(9, 4, 9))}));
        const int light = kFirstLight + k;
        p.records().enginery(light, "DimmingLight", {}, {{"lowerLimit", 0}, {"upperLimit", 100}, {"positionCount", 101}});
        lightDevices.append(S::device(light));
        lights.append(S::enginerySurface(light, 'S', {S::boxSubsurface(at, at + QVector3D(10, 10, 10))}));
    }
    const QJsonArray floor{S::construction("#d0d0d0", {S::quadSubsurface({0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0})})};
    p.model(S::model(kFamilyModel, floor, {}, family));
    p.model(S::model(kLightModel, {}, {}, lights));
    p.location(S::location(kRoom, "Room", {S::view("room", {500, -700, 1400}, {500, 500, 0}, {S::placed(kFamilyModel), S::placed(kLightModel)})},
                           {S::locationModel(kFamilyModel, {}, devices), S::locationModel(kLightModel, {}, lightDevices)}));
}

struct PolishStep : E::Dadod
{
    static void run(E::Dadod& scene) { (scene.*(&PolishStep::updatePolish))(); }
};

struct Bench
{
    std::unique_ptr<E::Dadod> scene;
    E::DadodModel* family = nullptr;
    E::DadodModel* lights = nullptr;

    int changedCount(const E::DadodModel* model) const
    {
        int n = 0;
        for (const E::DadodControl* c : model->controls())
            n += c->changed() && c->presented() ? 1 : 0;
        return n;
    }
};

Bench* g_bench = nullptr;

E::DadodModel* modelOf(const E::Dadod& scene, int id)
{
    for (const auto& m : scene.models()) {
        if (m->id() == id)
            return m.get();
    }
    return nullptr;
}

bool prepare(Bench& b)
{
    if (!E::skinSettings()) {
        std::fprintf(stderr, "no skin is loaded\n");
        return false;
    }
    S::SceneProject records;
    describe(records);
    if (!BelvoBench::loadArchive(records, kProjectId, QStringLiteral("family controls bench"),
                                 QStringLiteral("familycontrols.cvp"), kLoadTimeoutMs))
        return false;
    b.scene = BelvoBench::createScene(kW, kH);
    if (!b.scene || !BelvoBench::showProject(*b.scene, 2, kRoom, kLoadTimeoutMs))
        return false;
    b.family = modelOf(*b.scene, kFamilyModel);
    b.lights = modelOf(*b.scene, kLightModel);
    if (!b.family || !b.lights || int(b.family->controls().size()) != kControls
        || int(b.lights->controls().size()) != kControls) {
        std::fprintf(stderr, "the models do not have %d controls each: %d, %d\n", kControls,
                     b.family ? int(b.family->controls().size()) : -1, b.lights ? int(b.lights->controls().size()) : -1);
        return false;
    }
    int ofItsKind = 0;
    int editable = 0;
    for (E::DadodModel* model : {b.family, b.lights}) {
        for (E::DadodControl* c : model->controls()) {
            const int device = c->devId();
            const bool light = device >= kFirstLight;
            const int index = light ? device - kFirstLight : device - 1;
            ofItsKind += (light ? isA<C::DimmingLightControl>(c) : kindOf(device).ofKind(c)) ? 1 : 0;
            L::Entities::EngineryShell* entity = c->entity();
            if (!entity || !entity->navoManager())
                continue;
            INavoManager& manager = *entity->navoManager();
            manager.releaseAR();
            entity->invalidateAccessRights(kRoom);
            editable += entity->relAccessRights() == Vesk::Orvel::Auth::AccessRights::Editor && c->presented() ? 1 : 0;
            const Condition condition = conditionOf(index);
            if (light) {
                const bool invalid = condition == Condition::Invalid;
                deliverState(manager, device, Layout::DimmingLight::onOff.single, (index / 10) % 2 == 0, invalid);
                deliverState(manager, device, Layout::DimmingLight::level.single,
                             static_cast<unsigned char>(1 + (index * 37) % 100), invalid);
            } else {
                kindOf(device).report(manager, device, condition);
            }
        }
    }
    if (ofItsKind != 2 * kControls || editable != 2 * kControls) {
        std::fprintf(stderr, "%d of %d controls are the program's own for their kind, %d editable\n", ofItsKind,
                     2 * kControls, editable);
        return false;
    }
    int valid = 0;
    const bool reported = waitFor(
        [&] {
            valid = 0;
            for (E::DadodModel* model : {b.family, b.lights})
                for (const E::DadodControl* c : model->controls())
                    valid += c->valid() ? 1 : 0;
            return valid == 2 * kControls * 9 / 10;
        },
        20000);
    if (!reported) {
        std::fprintf(stderr, "%d controls valid after the reports\n", valid);
        return false;
    }
    return true;
}

// ---- the families' polish against the lights' ----

void BM_FamiliesAgainstDimmableLights(benchmark::State& state)
{
    Bench& b = *g_bench;
    std::vector<double> familyUs;
    std::vector<double> lightUs;
    QElapsedTimer clock;
    int round = 0;
    qint64 t = 0;
    bool complete = true;
    const auto polish = [&](E::DadodModel* shown, E::DadodModel* hidden, std::vector<double>& out) {
        const float kept = shown->opacity();
        hidden->setOpacity(0.0f);
        b.scene->repaintAll();
        complete = complete && b.changedCount(shown) == kControls;
        clock.start();
        PolishStep::run(*b.scene);
        out.push_back(double(clock.nsecsElapsed()) / 1e3);
        hidden->setOpacity(kept);
    };
    for (auto _ : state) {
        t += kFrameMs;
        E::blinkTimer = t;
        if (round % 2 == 0) {
            polish(b.family, b.lights, familyUs);
            polish(b.lights, b.family, lightUs);
        } else {
            polish(b.lights, b.family, lightUs);
            polish(b.family, b.lights, familyUs);
        }
        benchmark::ClobberMemory();
        ++round;
    }
    if (!complete) {
        state.SkipWithError("a polish did not have every control of its model to repaint");
        return;
    }
    const double families = BelvoBench::medianOf(familyUs);
    const double lights = BelvoBench::medianOf(lightUs);
    state.counters["families_us"] = families;
    state.counters["lights_us"] = lights;
    if (lights > 0)
        state.counters["families/lights"] = families / lights;
    std::printf("one polish of %d family controls (", kControls);
    for (size_t k = 0; k < std::size(kKinds); ++k)
        std::printf("%s%s %d per mille", k ? ", " : "", kKinds[k].name, kKinds[k].perMille);
    std::printf("; 10 %% invalid, 10 %% moving): %.1f us; of %d dimmable lights: %.1f us; ratio %.2f (target <= 1.5)\n",
                families, kControls, lights, lights > 0 ? families / lights : 0.0);
}
BENCHMARK(BM_FamiliesAgainstDimmableLights)->Unit(benchmark::kMillisecond)->Iterations(kRounds);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BelvoBench::drawOffscreenInSoftware();
    return BelvoBench::runSceneBenchmarks<Bench>(argc, argv, g_bench, prepare, [](const Bench& bench) {
        std::printf("scene %dx%d, %zu + %zu controls, %d processors, platform %s\n", kW, kH, bench.family->controls().size(),
                    bench.lights->controls().size(), QThread::idealThreadCount(), qUtf8Printable(QGuiApplication::platformName()));
    }, [] {
        // The shades' first generation, whatever source the host's settings name.
        QSettings settings(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("useJSONPacketsInDemo"), false);
        settings.setValue(QStringLiteral("useFerroProto"), false);
    });
}
