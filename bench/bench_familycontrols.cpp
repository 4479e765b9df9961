// One repaint step of the scene item over 2,000 controls of the device families beside lighting
// against one over as many of the program's dimmable light controls, in one run: the program's
// own controls (the composed maker rows) over the program's own entities, loaded by the host's UI
// session from a generated archive, inside the real application object with the program's engine
// host. A file source is neither the demo nor a broker, so every family's live entity listens to
// its legacy state variables (an item would reach none of them) and the shades are the first
// generation; the lights listen to items in every source.
//
// The families' devices come from a table of kinds, climate, safety and shading, each row a share
// of the 2,000, its device type, its surfaces, the control class it must get, how its devices
// report and what counts as triggered for it; 10 % of the devices report a state invalid (they
// flash), 10 % are triggered: a fire or leakage sensor or an intruder triggered, a fan, a heated
// floor or a thermoregulator on, a shade moving (a temperature sensor has no such state: its tenth
// reports a warm room). Built as bench_handlingcontrols, the table is the handling, multiroom and
// water groups' instead: cameras, with their frame, beam and click area, which have no state to
// report and so are never valid, and the three kinds of water meter, each reporting its volume in
// an item in every source, 10 % of them invalid, none with a triggered state (no registry builds
// renderers or pools, so the program has no device to put their controls over). The light model
// holds 2,000 dimmable lights, half on at levels spread over 1..100, 10 % reported invalid. Both
// models stand in one room; each round the polish runs over one of them while the other is hidden
// (a model at opacity 0 is skipped by the polish), after Dadod::repaintAll marked every control
// changed (not timed), with the blink clock one frame on.
#include "ProgramHostBench.h"

#include "entities/climate/ClimateLayouts.h"
#include "entities/core/shells/EngineryShell.h"
#include "entities/lighting/LightLayouts.h"
#include "entities/security/AlarmLayouts.h"
#include "entities/security/WaterMeterLayout.h"
#include "entities/shading/ShadingLayouts.h"
#include "entities/shading/live/BlindObject.h"
#include "entities/shading/live/CurtainObject.h"
#include "entities/shading/live/ShutterObject.h"
#include "model/auth/AccessRights.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"
#include "packets/interfaces/live/security/JIOVLAlertSensor.h"
#include "sync/variables/Variable.h"
#include "ui/controls/climate/FanControl.h"
#include "ui/controls/climate/HeatedFloorControl.h"
#include "ui/controls/climate/TemperatureSensorControl.h"
#include "ui/controls/climate/ThermoregulatorControl.h"
#include "ui/controls/handling/CameraControl.h"
#include "ui/controls/lighting/DimmingLightControl.h"
#include "ui/controls/media/WaterMeterControl.h"
#include "ui/controls/security/FireSensorControl.h"
#include "ui/controls/security/IntruderSensorControl.h"
#include "ui/controls/security/LeakageSensorControl.h"
#include "ui/controls/shading/BlindControl.h"
#include "ui/controls/shading/CurtainControl.h"
#include "ui/controls/shading/ShutterControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"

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
namespace Climate = Vesk::Orvel::Logic::Entities::ClimateLayout;
namespace Alarm = Vesk::Orvel::Logic::Entities::AlarmLayout;
using Vesk::Orvel::Synchronizer::INavoManager;

namespace {

using BelvoBench::deliverState;
using BelvoBench::modelOf;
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

// How one device of a kind is in the run: every tenth reports a state invalid, the one before it
// is triggered (on, moving), the others rest in two halves: a shade closed or open, an intruder
// disarmed or armed, a room cool or warm; a switch is off in both.
enum class Condition { Invalid, Triggered, Low, High };

Condition conditionOf(int index)
{
    switch (index % 10) {
    case 9:
        return Condition::Invalid;
    case 8:
        return Condition::Triggered;
    default:
        return (index / 10) % 2 == 0 ? Condition::Low : Condition::High;
    }
}

void legacyValue(INavoManager& manager, int device, int index, const Vesk::Orvel::Synchronizer::Value* value)
{
    Vesk::Orvel::Synchronizer::Variable variable(quint32(device) * 256u + quint32(index));
    if (value)
        variable.setVal(*value);
    variable.setTimeStamp(QDateTime::currentDateTime());
    QMutexLocker lock(&manager.variableManager().mutex());
    manager.variableManager().processVariable(variable);
}

void legacyState(INavoManager& manager, int device, int index, bool value, bool valid = true)
{
    Vesk::Orvel::Synchronizer::Value v;
    v.SetBool(value);
    legacyValue(manager, device, index, valid ? &v : nullptr);
}

// A first-generation shade's reports: its flags, the stopped one invalid for an invalid device.
void reportShade(INavoManager& manager, int device, Condition condition, bool blind)
{
    const bool moving = condition == Condition::Triggered;
    const bool closed = condition == Condition::Low;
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

// A fan's, a heated floor's or a thermoregulator's on state, on only while triggered.
void reportSwitch(INavoManager& manager, int device, Condition condition, const Climate::OnOff& row)
{
    legacyState(manager, device, row.state, condition == Condition::Triggered, condition != Condition::Invalid);
}

// A room temperature in hundredths of a kelvin: 18, 21 or, for the triggered tenth, 27 °C.
void reportTemperature(INavoManager& manager, int device, Condition condition)
{
    Vesk::Orvel::Synchronizer::Value v;
    v.SetInt(condition == Condition::Triggered ? 30015 : condition == Condition::Low ? 29115 : 29415);
    legacyValue(manager, device, Climate::TemperatureSensor::temperatureState,
                condition == Condition::Invalid ? nullptr : &v);
}

void reportAlarm(INavoManager& manager, int device, Condition condition, const Alarm::Sensor& row)
{
    legacyState(manager, device, row.triggeredState, condition == Condition::Triggered, condition != Condition::Invalid);
}

// An intruder sensor also reports its guard: armed while triggered and in the high half.
void reportIntruder(INavoManager& manager, int device, Condition condition)
{
    legacyState(manager, device, Alarm::IntruderSensor::guardState,
                condition == Condition::Triggered || condition == Condition::High);
    reportAlarm(manager, device, condition, Alarm::IntruderSensor::sensor);
}

// One row per kind: its share of the 2,000 in tenths of a percent, its device type, the surfaces
// its model gives it, whether a control is the program's own for the kind, its reports, and
// whether a control's device is triggered (null for a kind without such a state). Further
// families add rows here.
struct KindRow
{
    const char* name;
    int perMille;
    const char* type;
    const char* surfaces;
    bool (*ofKind)(const E::DadodControl*);
    // Null for a kind with no state to report, whose devices are never valid.
    void (*report)(INavoManager&, int device, Condition);
    bool (*triggered)(const E::DadodControl*);
};

template<class Control>
bool isA(const E::DadodControl* control)
{
    return qobject_cast<const Control*>(control) != nullptr;
}

template<class Control>
bool running(const E::DadodControl* control)
{
    return static_cast<const Control*>(control)->object()->running();
}

bool switchedOn(const E::DadodControl* control)
{
    auto* device = dynamic_cast<Vesk::Orvel::Rozodu::JIOVLOn*>(control->entity());
    return device && device->on()->value().toBool();
}

bool alarmed(const E::DadodControl* control)
{
    auto* sensor = dynamic_cast<Vesk::Orvel::Rozodu::JIOVLAlertSensor*>(control->entity());
    return sensor && sensor->triggeried()->value().toBool();
}

// A water meter's volume in litres, each meter its own.
template<Vesk::Orvel::Zir::EngineryType::Enum type>
void reportVolume(INavoManager& manager, int device, Condition condition)
{
    namespace Meter = Vesk::Orvel::Logic::Entities::WaterMeterLayout;
    deliverState(manager, device, Meter::volumeClass(Meter::kindOf(type)), static_cast<unsigned int>(1000 + device),
                 condition == Condition::Invalid);
}

// One control class serves the three kinds of meter: the device's type tells them apart.
template<Vesk::Orvel::Zir::EngineryType::Enum type>
bool meterOf(const E::DadodControl* control)
{
    return isA<C::WaterMeterControl>(control) && control->entity()->type() == type;
}

using MeterType = Vesk::Orvel::Zir::EngineryType;
const KindRow kHandlingKinds[] = {
    {"camera", 250, "Camera", "FZC", isA<C::CameraControl>, nullptr, nullptr},
    {"cold water meter", 250, "ColdWaterMeter", "SP", meterOf<MeterType::ColdWaterMeter>,
     reportVolume<MeterType::ColdWaterMeter>, nullptr},
    {"hot water meter", 250, "HotWaterMeter", "SP", meterOf<MeterType::HotWaterMeter>,
     reportVolume<MeterType::HotWaterMeter>, nullptr},
    {"waste water meter", 250, "WasteWaterMeter", "SP", meterOf<MeterType::WasteWaterMeter>,
     reportVolume<MeterType::WasteWaterMeter>, nullptr},
};

const KindRow kKinds[] = {
    {"fan", 100, "Fan", "S", isA<C::FanControl>,
     [](INavoManager& m, int device, Condition c) { reportSwitch(m, device, c, Climate::Fan::on); }, switchedOn},
    {"heated floor", 100, "HeatedFloor", "S", isA<C::HeatedFloorControl>,
     [](INavoManager& m, int device, Condition c) { reportSwitch(m, device, c, Climate::HeatedFloor::on); }, switchedOn},
    {"thermoregulator", 100, "Thermoregulator", "S", isA<C::ThermoregulatorControl>,
     [](INavoManager& m, int device, Condition c) { reportSwitch(m, device, c, Climate::Thermoregulator::on); },
     switchedOn},
    {"temperature sensor", 100, "TemperatureSensor", "S", isA<C::TemperatureSensorControl>, reportTemperature, nullptr},
    {"fire sensor", 100, "FireSensor", "Z", isA<C::FireSensorControl>,
     [](INavoManager& m, int device, Condition c) { reportAlarm(m, device, c, Alarm::FireSensor::sensor); }, alarmed},
    {"intruder sensor", 100, "IntruderSensor", "Z", isA<C::IntruderSensorControl>, reportIntruder, alarmed},
    {"leakage sensor", 100, "LeakageSensor", "Z", isA<C::LeakageSensorControl>,
     [](INavoManager& m, int device, Condition c) { reportAlarm(m, device, c, Alarm::LeakageSensor::sensor); }, alarmed},
    {"blind", 100, "Blind", "FR", isA<C::BlindControl>,
     [](INavoManager& m, int device, Condition c) { reportShade(m, device, c, true); }, running<C::BlindControl>},
    {"curtain", 100, "Curtain", "FR", isA<C::CurtainControl>,
     [](INavoManager& m, int device, Condition c) { reportShade(m, device, c, false); }, running<C::CurtainControl>},
    {"shutter", 100, "Shutter", "FR", isA<C::ShutterControl>,
     [](INavoManager& m, int device, Condition c) { reportShade(m, device, c, false); }, running<C::ShutterControl>},
};

// The table this executable measures.
#ifdef BELVO_BENCH_HANDLING
const auto& kMix = kHandlingKinds;
#else
const auto& kMix = kKinds;
#endif

// The family devices 1..2000, each kind's share in turn by tens, so that every kind has its
// invalid and moving tenth.
const KindRow& kindOf(int device)
{
    int total = 0;
    for (const KindRow& row : kMix)
        total += row.perMille;
    const int slot = ((device - 1) / 10) % (total / 10 > 0 ? total / 10 : 1);
    int reach = 0;
    for (const KindRow& row : kMix) {
        reach += row.perMille / 10;
        if (slot < reach)
            return row;
    }
    return kMix[0];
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
        for (const char* kind = kindOf(device).surfaces; *kind; ++kind) {
            // A shade's frame and roll; any other kind's symbol, a box as the lights' own.
            if (*kind == 'F')
                family.append(S::enginerySurface(device, 'F', {S::boxSubsurface(at, at + QVector3D(10, 2, 10))}));
            else if (*kind == 'R')
                family.append(S::enginerySurface(device, 'R', {S::boxSubsurface(at + QVector3D(1, 3, 0), at + QVector3D(9, 4, 9))}));
            else
                family.append(S::enginerySurface(device, *kind, {S::boxSubsurface(at, at + QVector3D(10, 10, 10))}));
        }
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

struct Bench
{
    std::unique_ptr<E::Dadod> scene;
    E::DadodModel* family = nullptr;
    E::DadodModel* lights = nullptr;
    // The family controls invalid and triggered as the run found them after the reports.
    int invalid = 0;
    int triggered = 0;
};

Bench* g_bench = nullptr;

bool prepare(Bench& b)
{
    S::SceneProject records;
    describe(records);
    b.scene = BelvoBench::sceneOver(records, kProjectId, QStringLiteral("family controls bench"), QStringLiteral("familycontrols.cvp"), kW, kH, 2, kRoom,
                                    kLoadTimeoutMs);
    if (!b.scene)
        return false;
    b.family = BelvoBench::modelOf(*b.scene, kFamilyModel);
    b.lights = BelvoBench::modelOf(*b.scene, kLightModel);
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
            } else if (kindOf(device).report) {
                kindOf(device).report(manager, device, condition);
            }
        }
    }
    if (ofItsKind != 2 * kControls || editable != 2 * kControls) {
        std::fprintf(stderr, "%d of %d controls are the program's own for their kind, %d editable\n", ofItsKind,
                     2 * kControls, editable);
        return false;
    }
    // Nine in ten of every kind that reports a state.
    int canBeValid = 0;
    for (const E::DadodControl* c : b.family->controls())
        canBeValid += kindOf(c->devId()).report && conditionOf(c->devId() - 1) != Condition::Invalid ? 1 : 0;
    const int expected = canBeValid + kControls * 9 / 10;
    int valid = 0;
    const bool reported = waitFor(
        [&] {
            valid = 0;
            for (E::DadodModel* model : {b.family, b.lights})
                for (const E::DadodControl* c : model->controls())
                    valid += c->valid() ? 1 : 0;
            return valid == expected;
        },
        20000);
    if (!reported) {
        std::fprintf(stderr, "%d controls valid after the reports\n", valid);
        return false;
    }
    return true;
}

// The mix as the controls show it once their devices reported: per kind the controls, those
// invalid and those triggered, then the shares of all 2,000, kept for the figures' line.
void printMix(Bench& b)
{
    b.invalid = 0;
    b.triggered = 0;
    std::printf("family controls measured:");
    for (size_t k = 0; k < std::size(kMix); ++k) {
        const KindRow& row = kMix[k];
        int count = 0;
        int invalid = 0;
        int triggered = 0;
        for (const E::DadodControl* c : b.family->controls()) {
            if (!row.ofKind(c))
                continue;
            ++count;
            invalid += c->valid() ? 0 : 1;
            triggered += row.triggered && c->valid() && row.triggered(c) ? 1 : 0;
        }
        b.invalid += invalid;
        b.triggered += triggered;
        if (row.triggered)
            std::printf("%s %s %d (%d invalid, %d triggered)", k ? "," : "", row.name, count, invalid, triggered);
        else
            std::printf("%s %s %d (%d invalid, no triggered state)", k ? "," : "", row.name, count, invalid);
    }
    std::printf("\nin all %d invalid (%.1f %%), %d triggered (%.1f %%)\n", b.invalid, 100.0 * b.invalid / kControls,
                b.triggered, 100.0 * b.triggered / kControls);
}

// ---- the families' polish against the lights' ----

void BM_FamiliesAgainstDimmableLights(benchmark::State& state)
{
    Bench& b = *g_bench;
    std::vector<double> familyUs;
    std::vector<double> lightUs;
    const bool complete = BelvoBench::polishRoundsInTurn(state, *b.scene, b.family, b.lights, kFrameMs, familyUs, lightUs);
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
    for (size_t k = 0; k < std::size(kMix); ++k)
        std::printf("%s%s %d per mille", k ? ", " : "", kMix[k].name, kMix[k].perMille);
    std::printf("; %.1f %% invalid, %.1f %% triggered): %.1f us; of %d dimmable lights: %.1f us; ratio %.2f (target <= 1.5)\n",
                100.0 * b.invalid / kControls, 100.0 * b.triggered / kControls, families, kControls, lights,
                lights > 0 ? families / lights : 0.0);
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
        printMix(*g_bench);
    }, [] {
        // Legacy variables for every family and the shades' first generation, whatever source
        // the host's settings name.
        QSettings settings(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("useJSONPacketsInDemo"), false);
        settings.setValue(QStringLiteral("useFerroProto"), false);
    });
}
