// One repaint step of the scene item over 2,000 lighting controls against a bare loop writing the
// same colours to the same surfaces, in one run: the program's own light and sensor controls
// (the composed maker rows) over the program's own lighting entities, loaded by the host's UI
// session from a generated archive, inside the real application object with the program's engine
// host. Of the devices, 800 are dimmable lights (half on, at levels spread over 1..100), 600
// switched lights (two thirds on), 200 light and 200 presence sensors (half of each on, so that
// 10 % of the controls flash) and 200 more devices of the four kinds whose on state the device
// reported invalid (10 %, blinking).
//
// The repaint step is the scene item's own polish (Dadod::updatePolish, called directly: the
// window is hidden and draws no frame) after Dadod::repaintAll marked every control changed, so
// that it repaints each control by the user's right, Editor here. Marking is not timed. The bare
// loop walks the same controls' drawn surfaces and writes the fill colour, border colour and
// border width the polish wrote at the same blink time, without the controls' logic. Each round
// sets the blink clock one frame on, takes those colours from an untimed polish, then times the
// polish and the bare loop in alternating order; a round in which the polish runs last checks
// that it left exactly the bare loop's colours behind.
#include "ProgramHostBench.h"

#include "entities/core/shells/EngineryShell.h"
#include "entities/lighting/LightLayouts.h"
#include "model/auth/AccessRights.h"
#include "ui/controls/lighting/DimmingLightControl.h"
#include "ui/controls/lighting/LightSensorControl.h"
#include "ui/controls/lighting/PresenceSensorControl.h"
#include "ui/controls/lighting/SwitchingLightControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/scene/render/RenderGlobals.h"

#include <QColor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSGRendererInterface>
#include <QSet>
#include <QThread>

#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic;
namespace R = Vesk::Orvel::Rozodu;
namespace S = BelvoSceneTest;
namespace Layout = Vesk::Orvel::Logic::Entities::LightLayout;

namespace {

using BelvoBench::deliverState;
using BelvoBench::session;
using BelvoBench::waitFor;

constexpr int kProjectId = 962;
constexpr int kW = 1280;
constexpr int kH = 800;
constexpr int kRoom = 1;
constexpr int kModel = 1;
constexpr int kControls = 2000;
constexpr int kRounds = 300;
constexpr int kLoadTimeoutMs = 120000;
// One frame of the blink clock at 60 Hz, so that the rounds walk through the blink cycles.
constexpr qint64 kFrameMs = 16;

enum class Kind { Dimmable, Switched, LightSensor, PresenceSensor };

// Devices 1..2000 in tens: four dimmable lights, three switched lights, a light sensor, a
// presence sensor, and one device reported invalid, of each kind in turn.
Kind kindOf(int device)
{
    const int k = device - 1;
    switch (k % 10) {
    case 0:
    case 1:
    case 2:
    case 3:
        return Kind::Dimmable;
    case 4:
    case 5:
    case 6:
        return Kind::Switched;
    case 7:
        return Kind::LightSensor;
    case 8:
        return Kind::PresenceSensor;
    default:
        return Kind((k / 10) % 4);
    }
}

bool invalidDevice(int device)
{
    return (device - 1) % 10 == 9;
}

// Half of the dimmable lights and of the sensors are on, two thirds of the switched lights.
bool onOf(int device)
{
    const int tens = (device - 1) / 10;
    return kindOf(device) == Kind::Switched ? tens % 3 != 0 : tens % 2 == 0;
}

int levelOf(int device)
{
    return 1 + (device * 37) % 100;
}

const char* typeOf(Kind kind)
{
    switch (kind) {
    case Kind::Dimmable:
        return "DimmingLight";
    case Kind::Switched:
        return "SwitchingLight";
    case Kind::LightSensor:
        return "LightSensor";
    case Kind::PresenceSensor:
        return "PresenceSensor";
    }
    return "";
}

R::ClassId::Enum onClassOf(Kind kind)
{
    switch (kind) {
    case Kind::Dimmable:
        return Layout::DimmingLight::onOff.single;
    case Kind::Switched:
        return Layout::SwitchingLight::onOff.single;
    case Kind::LightSensor:
        return Layout::LightSensor::onClass;
    case Kind::PresenceSensor:
        return Layout::PresenceSensor::onClass;
    }
    return Layout::DimmingLight::onOff.single;
}

// ---- the project ----

QVector3D deviceCorner(int device)
{
    const int k = device - 1;
    return QVector3D(10.0f + float(k % 50) * 19.6f, 10.0f + float(k / 50) * 24.5f, 0.0f);
}

void describe(S::SceneProject& p)
{
    QJsonArray devices;
    QJsonArray surfaces;
    for (int device = 1; device <= kControls; ++device) {
        const Kind kind = kindOf(device);
        if (kind == Kind::Dimmable)
            p.records().enginery(device, typeOf(kind), {}, {{"lowerLimit", 0}, {"upperLimit", 100}, {"positionCount", 101}});
        else
            p.enginery(device, typeOf(kind));
        devices.append(S::device(device));
        const QVector3D at = deviceCorner(device);
        surfaces.append(S::enginerySurface(device, 'S', {S::boxSubsurface(at, at + QVector3D(10, 10, 10))}));
    }
    p.model(S::model(kModel, {S::construction("#d0d0d0", {S::quadSubsurface({0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0})})},
                     {}, surfaces));
    p.location(S::location(kRoom, "Room", {S::view("room", {500, -700, 1400}, {500, 500, 0}, {S::placed(kModel)})},
                           {S::locationModel(kModel, {}, devices)}));
}

// The scene item's repaint step, which the item keeps for its window's polish.
struct PolishStep : E::Dadod
{
    static void run(E::Dadod& scene) { (scene.*(&PolishStep::updatePolish))(); }
};

// What one drawn surface shows.
struct Look
{
    QColor fill;
    QColor edge;
    float thickness = 0.0f;
};

struct Bench
{
    std::unique_ptr<E::Dadod> scene;
    E::DadodModel* model = nullptr;

    // Drawn surfaces in the polish's order: the model's controls, each one's drawn list.
    template<typename Visit>
    void forEachDrawn(Visit visit) const
    {
        for (E::DadodControl* c : model->controls()) {
            std::vector<E::DadodSurface>& surfaces = c->surfaces();
            for (int n : c->renderSurfaceInds())
                visit(surfaces[size_t(n)]);
        }
    }

    int changedCount() const
    {
        int n = 0;
        for (const E::DadodControl* c : model->controls())
            n += c->changed() && c->presented() ? 1 : 0;
        return n;
    }
};

Bench* g_bench = nullptr;

bool prepare(Bench& b)
{
    S::SceneProject records;
    describe(records);
    b.scene = BelvoBench::sceneOver(records, kProjectId, QStringLiteral("light controls bench"), QStringLiteral("lightcontrols.cvp"), kW, kH, 1, kRoom,
                                    kLoadTimeoutMs);
    if (!b.scene)
        return false;
    b.model = b.scene->models().front().get();
    if (int(b.model->controls().size()) != kControls) {
        std::fprintf(stderr, "the model has %zu controls\n", b.model->controls().size());
        return false;
    }
    // Every control is the program's own for its kind; without a rights map each device is the
    // user's to edit. Then the devices report.
    int ofItsKind = 0;
    int editable = 0;
    for (E::DadodControl* c : b.model->controls()) {
        const int device = c->devId();
        switch (kindOf(device)) {
        case Kind::Dimmable:
            ofItsKind += qobject_cast<C::DimmingLightControl*>(c) ? 1 : 0;
            break;
        case Kind::Switched:
            ofItsKind += qobject_cast<C::SwitchingLightControl*>(c) ? 1 : 0;
            break;
        case Kind::LightSensor:
            ofItsKind += qobject_cast<C::LightSensorControl*>(c) ? 1 : 0;
            break;
        case Kind::PresenceSensor:
            ofItsKind += qobject_cast<C::PresenceSensorControl*>(c) ? 1 : 0;
            break;
        }
        L::Entities::EngineryShell* entity = c->entity();
        if (!entity || !entity->navoManager())
            continue;
        Vesk::Orvel::Synchronizer::INavoManager& manager = *entity->navoManager();
        manager.releaseAR();
        entity->invalidateAccessRights(kRoom);
        editable += entity->relAccessRights() == Vesk::Orvel::Auth::AccessRights::Editor && c->presented() ? 1 : 0;
        const Kind kind = kindOf(device);
        deliverState(manager, device, onClassOf(kind), onOf(device), invalidDevice(device));
        if (kind == Kind::Dimmable)
            deliverState(manager, device, Layout::DimmingLight::level.single, static_cast<unsigned char>(levelOf(device)),
                    invalidDevice(device));
    }
    if (ofItsKind != kControls || editable != kControls) {
        std::fprintf(stderr, "%d of %d controls are the program's own for their kind, %d editable\n", ofItsKind,
                     kControls, editable);
        return false;
    }
    int valid = 0;
    int flashing = 0;
    const bool reported = waitFor(
        [&] {
            valid = 0;
            flashing = 0;
            for (const E::DadodControl* c : b.model->controls()) {
                valid += c->valid() ? 1 : 0;
                const Kind kind = kindOf(c->devId());
                flashing += (kind == Kind::LightSensor || kind == Kind::PresenceSensor) && c->animated() ? 1 : 0;
            }
            return valid == kControls * 9 / 10 && flashing == kControls / 10;
        },
        10000);
    if (!reported) {
        std::fprintf(stderr, "%d controls valid, %d sensors on, after the reports\n", valid, flashing);
        return false;
    }
    return true;
}

// ---- the repaint step against the bare writes ----

void BM_PolishAgainstBareWrites(benchmark::State& state)
{
    Bench& b = *g_bench;
    std::vector<Look> looks;
    looks.reserve(kControls);
    std::vector<double> polishUs;
    std::vector<double> bareUs;
    QElapsedTimer clock;
    int round = 0;
    int repainted = 0;
    int mismatched = 0;
    qint64 t = 0;
    const auto polish = [&] {
        b.scene->repaintAll();
        repainted = b.changedCount();
        clock.start();
        PolishStep::run(*b.scene);
        polishUs.push_back(double(clock.nsecsElapsed()) / 1e3);
    };
    const auto bare = [&] {
        size_t i = 0;
        clock.start();
        b.forEachDrawn([&](E::DadodSurface& s) {
            const Look& look = looks[i++];
            s.fillColor = look.fill;
            s.edgeColor = look.edge;
            s.edgeThickness = look.thickness;
        });
        bareUs.push_back(double(clock.nsecsElapsed()) / 1e3);
        benchmark::ClobberMemory();
    };
    for (auto _ : state) {
        t += kFrameMs;
        E::blinkTimer = t;
        b.scene->repaintAll();
        PolishStep::run(*b.scene);
        looks.clear();
        b.forEachDrawn([&](const E::DadodSurface& s) { looks.push_back({s.fillColor, s.edgeColor, s.edgeThickness}); });
        if (round % 2 == 0) {
            polish();
            bare();
        } else {
            bare();
            polish();
            size_t i = 0;
            b.forEachDrawn([&](const E::DadodSurface& s) {
                const Look& look = looks[i++];
                mismatched += s.fillColor != look.fill || s.edgeColor != look.edge || s.edgeThickness != look.thickness ? 1 : 0;
            });
        }
        if (repainted != kControls) {
            state.SkipWithError("a polish did not have every control to repaint");
            return;
        }
        ++round;
    }
    if (mismatched) {
        state.SkipWithError("the polish and the bare loop wrote different colours");
        return;
    }
    const double polished = BelvoBench::medianOf(polishUs);
    const double written = BelvoBench::medianOf(bareUs);
    state.counters["polish_us"] = polished;
    state.counters["bare_us"] = written;
    if (written > 0)
        state.counters["polish/bare"] = polished / written;
    // How mixed the last round's picture was: distinct fill and border colours.
    QSet<QRgb> fills;
    QSet<QRgb> edges;
    for (const Look& look : looks) {
        fills.insert(look.fill.rgba());
        edges.insert(look.edge.rgba());
    }
    state.counters["controls"] = repainted;
    state.counters["surfaces"] = double(looks.size());
    std::printf("one polish repainting %d lighting controls (%zu drawn surfaces, %d fill and %d border colours): %.1f us, "
                "the bare writes of the same colours %.1f us, ratio %.2f (target <= 1.5)\n",
                repainted, looks.size(), int(fills.size()), int(edges.size()), polished, written,
                written > 0 ? polished / written : 0.0);
}
BENCHMARK(BM_PolishAgainstBareWrites)->Unit(benchmark::kMillisecond)->Iterations(kRounds);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BelvoBench::drawOffscreenInSoftware();
    // The program's entity classes and the composed control rows, the lights' and sensors' among
    // them.
    return BelvoBench::runSceneBenchmarks<Bench>(argc, argv, g_bench, prepare, [](const Bench& bench) {
        std::printf("scene %dx%d, %zu controls, %d processors, platform %s\n", kW, kH, bench.model->controls().size(),
                    QThread::idealThreadCount(), qUtf8Printable(QGuiApplication::platformName()));
    });
}
