// The air-handling controls in full screen against the program's dimmable light controls, in one
// run: 40 air-handling units of 23 controls each (the unit and 22 members: four duct fans, two
// electric heaters and two water pumps, which turn, and one of each other member kind), every
// unit's bar mode on and all eight turning members of each unit on, so that 320 controls shake;
// beside them as many dimmable lights, half on at levels spread over 1..100. The program's own
// controls (the composed maker rows) over the program's own entities, loaded by the host's UI
// session from a generated archive, inside the real application object with the program's engine
// host; the air family speaks items in every source.
//
// First figure: one polish (Dadod::updatePolish, called directly after Dadod::repaintAll, which
// is not timed) of the air model against one of the lights' model, the other model hidden, the
// blink clock one frame on each round; goal at most 1.5 times the lights'.
// Second figure: the processor time the GUI thread spends per second of event loop on the 320
// shakes' 20 ms steps, against the same loop with 320 bare 20 ms precise timers doing nothing.
#include "ProgramHostBench.h"

#include "app/channels/IStoredChannelProp.h"
#include "entities/core/shells/EngineryShell.h"
#include "entities/lighting/LightLayouts.h"
#include "model/auth/AccessRights.h"
#include "packets/enums/MotionFlapState.h"
#include "packets/holders/EnumData.h"
#include "packets/items/JIItemReader.h"
#include "ui/controls/air/BaseAirControl.h"
#include "ui/controls/air/VentilationUnitControl.h"
#include "ui/controls/lighting/DimmingLightControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>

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
using Vesk::Orvel::IStoredChannelProp;
using Vesk::Orvel::Synchronizer::INavoManager;

namespace {

using BelvoBench::deliverState;
using BelvoBench::modelOf;
using BelvoBench::waitFor;

constexpr int kProjectId = 964;
constexpr int kW = 1280;
constexpr int kH = 800;
constexpr int kRoom = 1;
constexpr int kAirModel = 1;
constexpr int kLightModel = 2;
constexpr int kUnits = 40;
constexpr int kPerUnit = 23;
constexpr int kControls = kUnits * kPerUnit;
constexpr int kTurningPerUnit = 8;
constexpr int kFirstLight = 10001;
constexpr int kRounds = 300;
constexpr int kShakeRounds = 5;
constexpr int kLoadTimeoutMs = 120000;
constexpr qint64 kFrameMs = 16;

// A member kind: its record type and the channel its validity follows, with the value it reports.
enum class Value { Off, On, Temperature, Humidity, Pressure, Stopped, Closed };
struct MemberKind
{
    const char* type;
    const char* channel;
    Value value;
};
// The first eight turn; one of each other kind follows.
const MemberKind kMembers[] = {
    {"InflowDuctFan", "on", Value::On},
    {"OutflowDuctFan", "on", Value::On},
    {"InflowDuctFan", "on", Value::On},
    {"OutflowDuctFan", "on", Value::On},
    {"ElectricAirHeater", "on", Value::On},
    {"ElectricAirHeater", "on", Value::On},
    {"HeaterWaterPump", "on", Value::On},
    {"CoolerWaterPump", "on", Value::On},
    {"InflowAirValve", "motion", Value::Stopped},
    {"OutflowAirValve", "motion", Value::Stopped},
    {"InflowAirFilter", "dirty", Value::Off},
    {"OutflowAirFilter", "dirty", Value::Off},
    {"HeaterWaterValve", "positionLevel", Value::Closed},
    {"CoolerWaterValve", "positionLevel", Value::Closed},
    {"DuctTemperatureSensor", "temperature", Value::Temperature},
    {"ImmersionTemperatureSensor", "temperature", Value::Temperature},
    {"DuctHumidifier", "on", Value::Off},
    {"DuctHumiditySensor", "humidity", Value::Humidity},
    {"AirDifferentialPressureSensor", "pressureDrop", Value::Pressure},
    {"CapillaryThermostat", "triggeried", Value::Off},
    {"PlateRecuperator", "freezingThreat", Value::Off},
    {"WaterAirCooler", "freezingThreat", Value::Off},
};
static_assert(std::size(kMembers) == kPerUnit - 1);

int unitId(int unit)
{
    return 1 + unit * kPerUnit;
}

QVector3D cornerOf(int index)
{
    return QVector3D(10.0f + float(index % 46) * 21.0f, 10.0f + float(index / 46) * 24.0f, 0.0f);
}

void describe(S::SceneProject& p)
{
    QJsonArray devices;
    QJsonArray surfaces;
    for (int u = 0; u < kUnits; ++u) {
        const int unit = unitId(u);
        QJsonArray members;
        for (size_t m = 0; m < std::size(kMembers); ++m) {
            const int id = unit + 1 + int(m);
            p.enginery(id, kMembers[m].type);
            members.append(id);
        }
        p.records().enginery(unit, "VentilationUnit", {}, QJsonObject{{"engineries", members}});
        for (int id = unit; id < unit + kPerUnit; ++id) {
            devices.append(S::device(id));
            const QVector3D at = cornerOf(id - 1);
            surfaces.append(S::enginerySurface(id, 'S', {S::boxSubsurface(at, at + QVector3D(10, 10, 10))}));
        }
    }
    QJsonArray lights;
    QJsonArray lightDevices;
    for (int n = 0; n < kControls; ++n) {
        const int light = kFirstLight + n;
        p.records().enginery(light, "DimmingLight", {}, {{"lowerLimit", 0}, {"upperLimit", 100}, {"positionCount", 101}});
        lightDevices.append(S::device(light));
        const QVector3D at = cornerOf(n);
        lights.append(S::enginerySurface(light, 'S', {S::boxSubsurface(at, at + QVector3D(10, 10, 10))}));
    }
    const QJsonArray floor{S::construction("#d0d0d0", {S::quadSubsurface({0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0})})};
    p.model(S::model(kAirModel, floor, {}, surfaces));
    p.model(S::model(kLightModel, {}, {}, lights));
    p.location(S::location(kRoom, "Room", {S::view("room", {500, -700, 1400}, {500, 500, 0}, {S::placed(kAirModel), S::placed(kLightModel)})},
                           {S::locationModel(kAirModel, {}, devices), S::locationModel(kLightModel, {}, lightDevices)}));
}

// A state item of one function with the holder given, as the session delivers it.
void deliverHolder(INavoManager& manager, int device, int cls, R::SynDataBase* data)
{
    const QUuid key = QUuid::createUuid();
    R::SynItem item(&key, 0LL);
    item.setAction(R::Action::state);
    auto* address = new R::Address;
    address->setId(device);
    address->setCls(cls);
    item.set_address(address);
    item.set_data(data);
    Vesk::Orvel::Synchronizer::VariableManager& variables = manager.variableManager();
    QMutexLocker lock(&variables.mutex());
    variables.processItem(&item);
}

R::SynDataBase* holderOf(Value value)
{
    switch (value) {
    case Value::Off:
        return R::createAtom(false);
    case Value::On:
        return R::createAtom(true);
    case Value::Temperature:
        return R::createAtom(static_cast<unsigned short>(29315));
    case Value::Humidity:
        return R::createAtom(static_cast<unsigned short>(4500));
    case Value::Pressure:
        return R::createAtom(static_cast<short>(120));
    case Value::Stopped:
        return new R::EnumData<R::MotionFlapState::Enum>(R::MotionFlapState::Stopped, QString());
    case Value::Closed:
        return R::createAtom(static_cast<unsigned short>(0));
    }
    return nullptr;
}

// The channel's function class, read from the device's own unit.
int classOf(L::Entities::EngineryShell* entity, const char* channel)
{
    auto* unit = entity->property(channel).value<IStoredChannelProp*>();
    auto* reader = dynamic_cast<R::JIItemReader*>(unit);
    return reader ? reader->clsId() : 0;
}

struct Bench
{
    std::unique_ptr<E::Dadod> scene;
    E::DadodModel* air = nullptr;
    E::DadodModel* lights = nullptr;

    int shaking() const
    {
        int n = 0;
        for (const E::DadodControl* c : air->controls()) {
            const auto* member = qobject_cast<const C::BaseAirControl*>(c);
            n += member && member->shaking() ? 1 : 0;
        }
        return n;
    }
    // Every unit's bar mode, which carries its members along; the next polish starts or stops
    // the shakes.
    void fullScreen(bool on)
    {
        for (E::DadodControl* c : air->controls()) {
            if (auto* unit = qobject_cast<C::VentilationUnitControl*>(c))
                unit->setFullScreenMode(on);
        }
        scene->repaintAll();
        BelvoBench::PolishStep::run(*scene);
    }
};

Bench* g_bench = nullptr;

bool prepare(Bench& b)
{
    S::SceneProject records;
    describe(records);
    b.scene = BelvoBench::sceneOver(records, kProjectId, QStringLiteral("air controls bench"), QStringLiteral("aircontrols.cvp"), kW, kH, 2, kRoom,
                                    kLoadTimeoutMs);
    if (!b.scene)
        return false;
    b.air = modelOf(*b.scene, kAirModel);
    b.lights = modelOf(*b.scene, kLightModel);
    if (!b.air || !b.lights || int(b.air->controls().size()) != kControls || int(b.lights->controls().size()) != kControls) {
        std::fprintf(stderr, "the models do not have %d controls each\n", kControls);
        return false;
    }
    int units = 0;
    int members = 0;
    int editable = 0;
    for (E::DadodModel* model : {b.air, b.lights}) {
        for (E::DadodControl* c : model->controls()) {
            const int device = c->devId();
            L::Entities::EngineryShell* entity = c->entity();
            if (!entity || !entity->navoManager())
                continue;
            INavoManager& manager = *entity->navoManager();
            manager.releaseAR();
            entity->invalidateAccessRights(kRoom);
            editable += entity->relAccessRights() == Vesk::Orvel::Auth::AccessRights::Editor && c->presented() ? 1 : 0;
            if (device >= kFirstLight) {
                const int index = device - kFirstLight;
                deliverState(manager, device, Layout::DimmingLight::onOff.single, (index / 10) % 2 == 0);
                deliverState(manager, device, Layout::DimmingLight::level.single, static_cast<unsigned char>(1 + (index * 37) % 100));
                continue;
            }
            const int within = (device - 1) % kPerUnit;
            if (within == 0) {
                units += qobject_cast<C::VentilationUnitControl*>(c) ? 1 : 0;
                deliverHolder(manager, device, classOf(entity, "on"), R::createAtom(true));
                continue;
            }
            const MemberKind& kind = kMembers[within - 1];
            members += qobject_cast<C::BaseAirControl*>(c) ? 1 : 0;
            deliverHolder(manager, device, classOf(entity, kind.channel), holderOf(kind.value));
        }
    }
    if (units != kUnits || members != kControls - kUnits || editable != 2 * kControls) {
        std::fprintf(stderr, "%d units and %d members are the program's own, %d controls editable\n", units, members, editable);
        return false;
    }
    int valid = 0;
    if (!waitFor(
            [&] {
                valid = 0;
                for (E::DadodModel* model : {b.air, b.lights})
                    for (const E::DadodControl* c : model->controls())
                        valid += c->valid() ? 1 : 0;
                return valid == 2 * kControls;
            },
            20000)) {
        std::fprintf(stderr, "%d controls valid after the reports\n", valid);
        return false;
    }
    b.fullScreen(true);
    if (b.shaking() != kUnits * kTurningPerUnit) {
        std::fprintf(stderr, "%d controls shake\n", b.shaking());
        return false;
    }
    return true;
}

// ---- the air model's polish against the lights' ----

void BM_AirFullScreenAgainstDimmableLights(benchmark::State& state)
{
    Bench& b = *g_bench;
    std::vector<double> airUs;
    std::vector<double> lightUs;
    const bool complete = BelvoBench::polishRoundsInTurn(state, *b.scene, b.air, b.lights, kFrameMs, airUs, lightUs);
    if (!complete || b.shaking() != kUnits * kTurningPerUnit) {
        state.SkipWithError("a polish did not have every control to repaint, or the shakes stopped");
        return;
    }
    const double air = BelvoBench::medianOf(airUs);
    const double lights = BelvoBench::medianOf(lightUs);
    state.counters["air_us"] = air;
    state.counters["lights_us"] = lights;
    if (lights > 0)
        state.counters["air/lights"] = air / lights;
    BelvoBench::checkGoal(state, "air full screen", "air/lights", 1.5);
    std::printf("one polish of %d air-handling controls in full screen (%d units, %d shaking): %.1f us; of %d dimmable "
                "lights: %.1f us; ratio %.2f (target <= 1.5)\n",
                kControls, kUnits, b.shaking(), air, kControls, lights, lights > 0 ? air / lights : 0.0);
}
BENCHMARK(BM_AirFullScreenAgainstDimmableLights)->Unit(benchmark::kMillisecond)->Iterations(kRounds);

// ---- the shakes' steps against bare timers ----

// The GUI thread's processor time over one second of event loop, in ms.
double guiMsOverOneSecond()
{
    QEventLoop loop;
    QTimer::singleShot(1000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    const double start = BelvoBench::threadSeconds();
    loop.exec();
    return (BelvoBench::threadSeconds() - start) * 1e3;
}

void BM_ShakeStepsAgainstBareTimers(benchmark::State& state)
{
    Bench& b = *g_bench;
    std::vector<double> shakeMs;
    std::vector<double> bareMs;
    int shaking = 0;
    for (auto _ : state) {
        b.fullScreen(true);
        shaking = b.shaking();
        shakeMs.push_back(guiMsOverOneSecond());
        b.fullScreen(false);
        {
            std::vector<std::unique_ptr<QTimer>> timers;
            for (int n = 0; n < kUnits * kTurningPerUnit; ++n) {
                auto timer = std::make_unique<QTimer>();
                timer->setTimerType(Qt::PreciseTimer);
                timer->setInterval(20);
                QObject::connect(timer.get(), &QTimer::timeout, [] {});
                timer->start();
                timers.push_back(std::move(timer));
            }
            bareMs.push_back(guiMsOverOneSecond());
        }
    }
    b.fullScreen(true);
    const double shakes = BelvoBench::medianOf(shakeMs);
    const double bare = BelvoBench::medianOf(bareMs);
    state.counters["shakes_ms_per_s"] = shakes;
    state.counters["bare_ms_per_s"] = bare;
    if (bare > 0)
        state.counters["shakes/bare"] = shakes / bare;
    std::printf("%d shakes' 20 ms steps: %.1f GUI ms per second; %d bare 20 ms timers: %.1f GUI ms per second\n", shaking,
                shakes, kUnits * kTurningPerUnit, bare);
}
BENCHMARK(BM_ShakeStepsAgainstBareTimers)->Unit(benchmark::kMillisecond)->Iterations(kShakeRounds);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BelvoBench::drawOffscreenInSoftware();
    const int code = BelvoBench::runSceneBenchmarks<Bench>(argc, argv, g_bench, prepare, [](const Bench& bench) {
        std::printf("scene %dx%d, %zu + %zu controls, %d processors, platform %s\n", kW, kH, bench.air->controls().size(),
                    bench.lights->controls().size(), QThread::idealThreadCount(), qUtf8Printable(QGuiApplication::platformName()));
    });
    BelvoBench::printGoals();
    return code;
}
