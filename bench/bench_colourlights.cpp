// One repaint step of the scene item over 2,000 RGBW and over 2,000 tunable-white light controls
// against one over as many dimmable light controls, in the same run: the program's own controls
// (the composed maker rows) over the program's own light entities, loaded by the host's UI session
// from a generated archive, inside the real application object with the program's engine host.
//
// One room places three models, one per kind, 2,000 devices each: the RGBW lights with their four
// channels and the tunable-white lights with their level and temperature spread over the ranges,
// the dimmable lights at levels spread over 1..100; half of each kind on, all of them valid. The
// repaint step is the scene item's own polish (Dadod::updatePolish, called directly: the window
// is hidden and draws no frame) with one kind's controls marked changed and only that kind's model
// shown, so that each polish walks and repaints exactly the 2,000 controls of its kind (Editor
// rights). Marking is not timed. Each round sets the blink clock one frame on and polishes the
// three kinds in a rotating order. The lighting bar is either outside its full page (the skin's
// fills) or full page on a light layer, where the tunable-white spot takes its temperature's
// colour and the RGBW spot its own; after the rounds every spot is checked against the colour its
// control's rules give for its light's state.
#include "ProgramHostBench.h"

#include "app/settings/CoreOptions.h"
#include "app/values/QRGBBase.h"
#include "entities/core/shells/EngineryShell.h"
#include "entities/lighting/LightLayouts.h"
#include "entities/lighting/live/DimmingLightObject.h"
#include "entities/lighting/live/RgbwLightObject.h"
#include "entities/lighting/live/TunableWhiteLightObject.h"
#include "model/ZirEnums.h"
#include "model/auth/AccessRights.h"
#include "ui/controls/lighting/DimmingLightControl.h"
#include "ui/controls/lighting/LightLooks.h"
#include "ui/controls/lighting/RgbwLightControl.h"
#include "ui/controls/lighting/TunableWhiteLightControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QColor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSGRendererInterface>
#include <QSet>
#include <QThread>

#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic;
namespace R = Vesk::Orvel::Rozodu;
namespace S = BelvoSceneTest;
namespace Zir = Vesk::Orvel::Zir;
namespace Layout = Vesk::Orvel::Logic::Entities::LightLayout;

namespace {

using BelvoBench::deliverState;
using BelvoBench::waitFor;
using Vesk::Orvel::QRGBWhite;

constexpr int kProjectId = 964;
constexpr int kW = 1280;
constexpr int kH = 800;
constexpr int kRoom = 1;
constexpr int kPerKind = 2000;
constexpr int kRounds = 300;
constexpr int kLoadTimeoutMs = 120000;
constexpr qint64 kFrameMs = 16;
constexpr uint kWarmest = 2700;
constexpr uint kCoolest = 6500;
constexpr uint kTwLowerLimit = 1;

enum Kind { Rgbw, TunableWhite, Dimmable, kKinds };
const char* const kTypes[kKinds] = {"RgbwLight", "TunableWhiteLight", "DimmingLight"};
const char* const kNames[kKinds] = {"rgbw", "tw", "dimmable"};

// Devices 1..2000 are RGBW lights, 2001..4000 tunable-white ones, 4001..6000 dimmable ones; the
// model of each kind has the kind's number plus one.
int firstDevice(Kind kind)
{
    return 1 + int(kind) * kPerKind;
}

Kind kindOf(int device)
{
    return Kind((device - 1) / kPerKind);
}

// Of each kind, every other light is on.
bool onOf(int device)
{
    return device % 2 == 0;
}

int levelOf(int device)
{
    return 1 + (device * 37) % 100;
}

QRGBWhite colourOf(int device)
{
    return QRGBWhite((device * 37) % 10001, (device * 53) % 10001, (device * 71) % 10001, (device * 89) % 10001);
}

uint kelvinOf(int device)
{
    return kWarmest + uint(device * 97) % (kCoolest - kWarmest + 1);
}

// ---- the project ----

QVector3D deviceCorner(int n)
{
    return QVector3D(10.0f + float(n % 50) * 19.6f, 10.0f + float(n / 50) * 24.5f, 0.0f);
}

void describe(S::SceneProject& p)
{
    QJsonArray locationModels;
    QJsonArray placed;
    for (int k = 0; k < kKinds; ++k) {
        const Kind kind = Kind(k);
        QJsonArray devices;
        QJsonArray surfaces;
        for (int n = 0; n < kPerKind; ++n) {
            const int device = firstDevice(kind) + n;
            switch (kind) {
            case Rgbw:
                p.records().enginery(device, kTypes[k], {}, {{"power", 40}});
                break;
            case TunableWhite:
                p.records().enginery(device, kTypes[k], {},
                                     {{"power", 30}, {"lowerLimit", int(kTwLowerLimit)}, {"upperLimit", 100}, {"positionCount", 100},
                                      {"warmestColor", int(kWarmest)}, {"coolestColor", int(kCoolest)}});
                break;
            default:
                p.records().enginery(device, kTypes[k], {}, {{"lowerLimit", 0}, {"upperLimit", 100}, {"positionCount", 101}});
                break;
            }
            devices.append(S::device(device));
            const QVector3D at = deviceCorner(n) + QVector3D(0, 0, 20.0f * float(k));
            surfaces.append(S::enginerySurface(device, 'S', {S::boxSubsurface(at, at + QVector3D(10, 10, 10))}));
        }
        const int model = k + 1;
        p.model(S::model(model, {S::construction("#d0d0d0", {S::quadSubsurface({0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0})})},
                         {}, surfaces));
        locationModels.append(S::locationModel(model, {}, devices));
        placed.append(S::placed(model));
    }
    p.location(S::location(kRoom, "Room", {S::view("room", {500, -700, 1400}, {500, 500, 0}, placed)}, locationModels));
}

// The scene item's repaint step, which the item keeps for its window's polish.
struct PolishStep : E::Dadod
{
    static void run(E::Dadod& scene) { (scene.*(&PolishStep::updatePolish))(); }
};

struct Bench
{
    std::unique_ptr<E::Dadod> scene;
    std::array<E::DadodModel*, kKinds> models{};

    E::DuvovodazState* lightingBar() const
    {
        E::RootUIControl* root = E::getRootUI();
        const size_t n = size_t(Zir::DuvovodazType::Lighting);
        return root && root->subgStates().size() > n ? root->subgStates()[n] : nullptr;
    }

    // Only the kind's model is drawn, so only its controls are walked.
    void showOnly(Kind kind) const
    {
        for (int k = 0; k < kKinds; ++k)
            models[size_t(k)]->setOpacity(k == kind ? 1.0f : 0.0f);
    }

    void showAll() const
    {
        for (E::DadodModel* model : models)
            model->setOpacity(1.0f);
    }

    static int changedCount(const E::DadodModel& model)
    {
        int n = 0;
        for (const E::DadodControl* c : model.controls())
            n += c->changed() && c->presented() ? 1 : 0;
        return n;
    }
};

Bench* g_bench = nullptr;

template<class Control>
int countOf(const E::DadodModel& model)
{
    int n = 0;
    for (E::DadodControl* c : model.controls())
        n += qobject_cast<Control*>(c) ? 1 : 0;
    return n;
}

bool prepare(Bench& b)
{
    if (!E::skinSettings()) {
        std::fprintf(stderr, "no skin is loaded\n");
        return false;
    }
    S::SceneProject records;
    describe(records);
    if (!BelvoBench::loadArchive(records, kProjectId, QStringLiteral("colour lights bench"), QStringLiteral("colourlights.cvp"),
                                 kLoadTimeoutMs))
        return false;
    b.scene = BelvoBench::createScene(kW, kH);
    if (!b.scene || !b.lightingBar())
        return false;
    if (!BelvoBench::showProject(*b.scene, kKinds, kRoom, kLoadTimeoutMs))
        return false;
    for (const auto& model : b.scene->models()) {
        const int id = model->id();
        if (id < 1 || id > kKinds) {
            std::fprintf(stderr, "a model of id %d\n", id);
            return false;
        }
        b.models[size_t(id - 1)] = model.get();
    }
    // Each model's controls are the program's own of its kind.
    const int rgbw = countOf<C::RgbwLightControl>(*b.models[Rgbw]);
    const int tw = countOf<C::TunableWhiteLightControl>(*b.models[TunableWhite]);
    const int dimmable = countOf<C::DimmingLightControl>(*b.models[Dimmable]);
    if (rgbw != kPerKind || tw != kPerKind || dimmable != kPerKind) {
        std::fprintf(stderr, "%d RGBW, %d tunable-white and %d dimmable light controls\n", rgbw, tw, dimmable);
        return false;
    }
    // Without a rights map each device is the user's to edit. Then the devices report.
    int editable = 0;
    for (E::DadodModel* model : b.models) {
        for (E::DadodControl* c : model->controls()) {
            const int device = c->devId();
            L::Entities::EngineryShell* entity = c->entity();
            if (!entity || !entity->navoManager())
                continue;
            Vesk::Orvel::Synchronizer::INavoManager& manager = *entity->navoManager();
            manager.releaseAR();
            entity->invalidateAccessRights(kRoom);
            editable += entity->relAccessRights() == Vesk::Orvel::Auth::AccessRights::Editor && c->presented() ? 1 : 0;
            const auto level = static_cast<unsigned char>(levelOf(device));
            switch (kindOf(device)) {
            case Rgbw:
                deliverState(manager, device, Layout::RgbwLight::onOff.single, onOf(device));
                deliverState(manager, device, Layout::RgbwLight::level.single, level);
                deliverState(manager, device, Layout::RgbwLight::colourClass, colourOf(device));
                break;
            case TunableWhite:
                deliverState(manager, device, Layout::TunableWhiteLight::onOff.single, onOf(device));
                deliverState(manager, device, Layout::TunableWhiteLight::level.single, level);
                deliverState(manager, device, Layout::TunableWhiteLight::colourClass,
                             static_cast<unsigned short>(kelvinOf(device)));
                break;
            default:
                deliverState(manager, device, Layout::DimmingLight::onOff.single, onOf(device));
                deliverState(manager, device, Layout::DimmingLight::level.single, level);
                break;
            }
        }
    }
    if (editable != kKinds * kPerKind) {
        std::fprintf(stderr, "%d of %d controls editable\n", editable, kKinds * kPerKind);
        return false;
    }
    int valid = 0;
    const bool reported = waitFor(
        [&] {
            valid = 0;
            for (const E::DadodModel* model : b.models)
                for (const E::DadodControl* c : model->controls())
                    valid += c->valid() && !c->animated() ? 1 : 0;
            return valid == kKinds * kPerKind;
        },
        10000);
    if (!reported) {
        std::fprintf(stderr, "%d controls valid after the reports\n", valid);
        return false;
    }
    return true;
}

// ---- what each spot must show ----

// The fill the kind's rules give the light's state (the controls' own colour functions over the
// reported values); counts the spots that show another.
int wrongFills(const Bench& b, bool monopoly)
{
    const auto& colours = E::skinSettings()->lighting();
    const auto source = Vesk::Orvel::GetCoreOptions()->projectSrc();
    int wrong = 0;
    for (int k = 0; k < kKinds; ++k) {
        for (E::DadodControl* c : b.models[size_t(k)]->controls()) {
            const int device = c->devId();
            const bool on = onOf(device);
            QColor expected;
            switch (Kind(k)) {
            case Rgbw: {
                const QRGBWhite q = colourOf(device);
                const double alpha = C::RgbwLightControl::fillAlpha(on, q.r(), q.g(), q.b(), q.w());
                const QColor own = q.toQColor(true);
                const auto* light = qobject_cast<L::Entities::RgbwLightObject*>(c->entity());
                expected = C::LightLooks::withAlpha(monopoly ? own : colours.rgbLightFill, alpha)
                               .lighter(C::RgbwLightControl::whiteFactor(light ? light->getWhite() : -1));
                expected = C::LightLooks::withAlpha(expected, alpha);
                break;
            }
            case TunableWhite: {
                const QColor fill = monopoly ? C::TunableWhiteLightControl::temperatureColor(kCoolest, kWarmest, kelvinOf(device))
                                             : colours.dimmingLightBorder;
                // A level at the lower limit counts as none.
                const uint level = uint(levelOf(device));
                const uint limited = level > kTwLowerLimit ? level : 0u;
                expected = C::LightLooks::withAlpha(fill, C::TunableWhiteLightControl::fillAlpha(on, limited, source));
                break;
            }
            default:
                expected = C::LightLooks::withAlpha(colours.dimmingLightFill, C::DimmingLightControl::fillAlpha(on, levelOf(device)));
                break;
            }
            const E::DadodSurface* spot = c->surface('S');
            wrong += !spot || spot->fillColor != expected ? 1 : 0;
        }
    }
    return wrong;
}

// ---- the polish of each kind ----

void BM_PolishByKind(benchmark::State& state)
{
    Bench& b = *g_bench;
    const bool monopoly = state.range(0) != 0;
    E::DuvovodazState* bar = b.lightingBar();
    bar->setState(monopoly ? E::DuvovodazState::MONOPOLY : E::DuvovodazState::EXPANDED);
    bar->setLayer(3);
    std::array<std::vector<double>, kKinds> us;
    QElapsedTimer clock;
    int round = 0;
    int incomplete = 0;
    qint64 t = 0;
    for (auto _ : state) {
        t += kFrameMs;
        E::blinkTimer = t;
        for (int step = 0; step < kKinds; ++step) {
            const Kind kind = Kind((round + step) % kKinds);
            E::DadodModel& model = *b.models[size_t(kind)];
            b.showOnly(kind);
            for (E::DadodControl* c : model.controls())
                c->setChanged();
            incomplete += Bench::changedCount(model) != kPerKind ? 1 : 0;
            clock.start();
            PolishStep::run(*b.scene);
            us[size_t(kind)].push_back(double(clock.nsecsElapsed()) / 1e3);
            incomplete += Bench::changedCount(model) != 0 ? 1 : 0;
        }
        b.showAll();
        ++round;
    }
    b.showAll();
    if (incomplete) {
        state.SkipWithError("a polish did not repaint exactly its kind's controls");
        return;
    }
    const int wrong = wrongFills(b, monopoly);
    if (wrong) {
        std::fprintf(stderr, "%d spots show another fill than their rules give\n", wrong);
        state.SkipWithError("a spot shows another fill than its rules give");
        return;
    }
    std::array<double, kKinds> median{};
    for (int k = 0; k < kKinds; ++k) {
        median[size_t(k)] = BelvoBench::medianOf(us[size_t(k)]);
        state.counters[std::string(kNames[k]) + "_us"] = median[size_t(k)];
    }
    const double dimmable = median[Dimmable];
    if (dimmable > 0) {
        state.counters["rgbw/dimmable"] = median[Rgbw] / dimmable;
        state.counters["tw/dimmable"] = median[TunableWhite] / dimmable;
    }
    QSet<QRgb> fills;
    for (const E::DadodModel* model : b.models)
        for (E::DadodControl* c : model->controls())
            fills.insert(c->surface('S')->fillColor.rgba());
    std::printf("lighting bar %s: one polish of %d controls: RGBW %.1f us, tunable white %.1f us, dimmable %.1f us; "
                "ratios RGBW %.2f, tunable white %.2f (target <= 1.5); %d distinct fills, each the one its rules give\n",
                monopoly ? "full page (MONOPOLY, layer 3)" : "expanded", kPerKind, median[Rgbw], median[TunableWhite], dimmable,
                dimmable > 0 ? median[Rgbw] / dimmable : 0.0, dimmable > 0 ? median[TunableWhite] / dimmable : 0.0,
                int(fills.size()));
    std::fflush(stdout);
}
BENCHMARK(BM_PolishByKind)->ArgName("monopoly")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(kRounds);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BelvoBench::drawOffscreenInSoftware();
    return BelvoBench::runSceneBenchmarks<Bench>(argc, argv, g_bench, prepare, [](const Bench& bench) {
        std::printf("scene %dx%d, %d models of %d controls, %d processors, platform %s, project source %d\n", kW, kH, kKinds,
                    int(bench.models[0]->controls().size()), QThread::idealThreadCount(),
                    qUtf8Printable(QGuiApplication::platformName()), int(Vesk::Orvel::GetCoreOptions()->projectSrc()));
    });
}
