// The air-handling balloons, inside the real application object with the program's engine host,
// over the program's ventilation units, duct fans and temperature sensors (their own scene and
// label controls, the composed maker rows) loaded by the host's UI session from a generated
// archive, all in one view:
//  (a) a duct fan's balloon of seven rows rebuilt on each of 1,000 reports of one of its channels
//      (each report rebuilds every row and writes them to the item), against 1,000 bare writes of
//      the same seven rows to the item's "value", and against the same 1,000 reports to a fan whose
//      balloon is not shown (what the delivery alone costs); after each report or write the items
//      the list let go are deleted, as the event loop deletes them between two reports;
//  (b) a unit with 30 members switched to full screen (its balloon goes, its 30 members' come,
//      each filled from its channels), against the climate bar's full page bringing up 30
//      temperature sensors' text balloons, in the same run, rounds in turn.
// The main window stays hidden and draws no frame: the figures are GUI-thread time.
#include "ProgramHostBench.h"
#include "ui/scene/support/SceneHost.h"

#include "entities/core/shells/EngineryShell.h"
#include "ui/controls/air/VentilationUnitControl.h"
#include "ui/controls/air/labels/AirLabelControl.h"
#include "ui/scene/DadodLabelsArea.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/labels/DadodLabel.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>

#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic;
namespace S = BelvoSceneTest;
namespace Zir = Vesk::Orvel::Zir;
using Cls = Vesk::Orvel::Rozodu::ClassId;
using E::DuvovodazState;

namespace {

using BelvoBench::deliverState;
using BelvoBench::host;
using BelvoBench::medianOf;
using BelvoBench::waitFor;

constexpr int kProjectId = 1132;
constexpr int kW = 1280;
constexpr int kH = 800;
constexpr int kRoom = 1;
constexpr int kModel = 1;
constexpr int kMembers = 30;
constexpr int kUnit = 1;
// Members 2 .. 31; the second unit and its one fan, whose balloon stays away.
constexpr int kFirstMember = 2;
constexpr int kOtherUnit = 40;
constexpr int kOtherFan = 41;
// Sensors 101 .. 130.
constexpr int kFirstSensor = 101;
constexpr int kReports = 1000;
constexpr int kRebuildRounds = 5;
constexpr int kSwitchRounds = 20;
constexpr int kLoadTimeoutMs = 120000;

QVector3D cornerOf(int index)
{
    return QVector3D(float(index % 10) * 60.0f, float(index / 10) * 60.0f, 0.0f);
}

void describe(S::SceneProject& p)
{
    QJsonArray devices;
    QJsonArray surfaces;
    QJsonArray labels;
    QJsonArray members;
    int index = 0;
    const auto place = [&](int device) {
        devices.append(S::device(device));
        const QVector3D at = cornerOf(index++);
        surfaces.append(S::enginerySurface(device, 'S', {S::boxSubsurface(at, at + QVector3D(20, 20, 20))}));
        labels.append(S::label(device, at + QVector3D(10, 10, 22)));
    };
    for (int i = 0; i < kMembers; ++i) {
        p.records().enginery(kFirstMember + i, "InflowDuctFan");
        members.append(kFirstMember + i);
        place(kFirstMember + i);
    }
    p.records().enginery(kUnit, "VentilationUnit", {}, {{"engineries", members}});
    place(kUnit);
    p.records().enginery(kOtherFan, "InflowDuctFan");
    p.records().enginery(kOtherUnit, "VentilationUnit", {}, {{"engineries", QJsonArray{kOtherFan}}});
    place(kOtherFan);
    place(kOtherUnit);
    QJsonArray sensors;
    for (int i = 0; i < kMembers; ++i) {
        p.records().enginery(kFirstSensor + i, "TemperatureSensor");
        sensors.append(kFirstSensor + i);
        place(kFirstSensor + i);
    }
    QJsonArray air = members;
    for (int id : {kUnit, kOtherUnit, kOtherFan})
        air.append(id);
    p.records().subsystem(90, "Air", kRoom, air);
    p.records().subsystem(91, "Climate", kRoom, sensors);
    p.model(S::model(kModel, {S::construction("#d0d0d0", {S::quadSubsurface({0, 0, 0}, {700, 0, 0}, {700, 700, 0}, {0, 700, 0})})},
                     {}, surfaces, labels));
    p.location(S::location(kRoom, "Room", {S::view("room", {300, -500, 1000}, {300, 300, 0}, {S::placed(kModel)})},
                           {S::locationModel(kModel, {}, devices)}));
}

struct Bench
{
    std::unique_ptr<E::Dadod> scene;
    E::DadodLabelsArea* area = nullptr;
    C::VentilationUnitControl* unit = nullptr;
    E::DadodLabelControl* fan = nullptr;
    Vesk::Orvel::Synchronizer::INavoManager* manager = nullptr;

    ~Bench()
    {
        delete area;
        scene.reset();
    }

    DuvovodazState* bar(Zir::DuvovodazType::Enum type) const { return E::getRootUI()->subgStates()[size_t(type)]; }
    int shown(int first, int count) const
    {
        int n = 0;
        for (const E::DadodLabelControl* c : area->labelControls()) {
            const int id = c->dadodControl()->devId();
            n += c->label() && id >= first && id < first + count ? 1 : 0;
        }
        return n;
    }
    // The seven channels of a fan, valid.
    void report(int fan, unsigned frequency)
    {
        deliverState(*manager, fan, Cls::InflowDuctFan_On, true);
        deliverState(*manager, fan, Cls::InflowDuctFan_Overheat, false);
        deliverState(*manager, fan, Cls::InflowDuctFan_NoPressureDrop, false);
        deliverState(*manager, fan, Cls::InflowDuctFan_RunningTime, 1234u);
        deliverState(*manager, fan, Cls::InflowDuctFan_ConverterFrequency, frequency);
        deliverState(*manager, fan, Cls::InflowDuctFan_ConverterAmperage, 199u);
        deliverState(*manager, fan, Cls::InflowDuctFan_VelocityLevel, static_cast<unsigned short>(7550));
    }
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
    if (!BelvoBench::loadArchive(records, kProjectId, QStringLiteral("family labels bench"),
                                 QStringLiteral("familylabels.cvp"), kLoadTimeoutMs))
        return false;
    b.scene = BelvoBench::createScene(kW, kH);
    if (!b.scene)
        return false;
    b.area = S::declareLabelsArea(b.scene.get(), host());
    if (!b.area)
        return false;
    if (!BelvoBench::showProject(*b.scene, 1, kRoom, kLoadTimeoutMs))
        return false;
    E::DadodModel* model = b.scene->models().front().get();
    for (E::DadodControl* c : model->controls()) {
        L::Entities::EngineryShell* entity = c->entity();
        if (!entity || !entity->navoManager())
            return false;
        b.manager = entity->navoManager();
        b.manager->releaseAR();
        entity->invalidateAccessRights(kRoom);
        c->setPresented(true);
        c->setActive(true);
        c->setLabelVisible(true);
    }
    for (int i = 0; i < kMembers; ++i) {
        b.report(kFirstMember + i, 5000u);
        deliverState(*b.manager, kFirstSensor + i, Cls::TemperatureSensor_Temperature,
                     static_cast<unsigned short>(29315 + i));
    }
    b.report(kOtherFan, 5000u);
    model->setOpacity(1.0f);
    emit b.scene->curLocChanged();
    b.unit = qobject_cast<C::VentilationUnitControl*>(b.scene->findControl(kUnit));
    for (E::DadodLabelControl* c : b.area->labelControls()) {
        if (c->dadodControl()->devId() == kFirstMember)
            b.fan = c;
    }
    if (!b.unit || !qobject_cast<E::AirLabelControl*>(b.fan)) {
        std::fprintf(stderr, "no unit control or no fan balloon control\n");
        return false;
    }
    b.bar(Zir::DuvovodazType::Air)->set(DuvovodazState::MONOPOLY, true);
    if (b.shown(kUnit, 1) != 1) {
        std::fprintf(stderr, "the unit shows no balloon\n");
        return false;
    }
    return true;
}

// ---- (a) a seven-row rebuild per report against bare writes of the rows ----

void BM_RebuildAgainstBareWrites(benchmark::State& state)
{
    Bench& b = *g_bench;
    b.unit->setFullScreenMode(true);
    const E::DadodListLabelControl* list = qobject_cast<E::DadodListLabelControl*>(b.fan);
    if (!b.fan->label() || list->properties().size() != 7) {
        state.SkipWithError("the fan's balloon does not show seven rows");
        return;
    }
    // The rows as the balloon writes them, at two frequencies, so that each write changes one.
    QJsonObject rows[2] = {list->value(), list->value()};
    QJsonArray changed = rows[1].value("properties").toArray();
    QJsonObject row = changed.at(4).toObject();
    row.insert("value", row.value("value").toString() + QLatin1Char('1'));
    changed.replace(4, row);
    rows[1].insert("properties", changed);
    E::DadodLabel* item = b.fan->label();
    unsigned step = 0;
    // The items a list's rebuild lets go, deleted as the event loop would between two reports.
    const auto settle = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };
    BelvoBench::sideBySide(state, {
        {"rebuild",
         [&] {
             for (int i = 0; i < kReports; ++i) {
                 deliverState(*b.manager, kFirstMember, Cls::InflowDuctFan_ConverterFrequency, 5000u + (++step % 2));
                 settle();
             }
         }},
        {"bare",
         [&] {
             for (int i = 0; i < kReports; ++i) {
                 item->setProperty("value", QVariant(rows[++step % 2]));
                 settle();
             }
         }},
        {"delivery",
         [&] {
             for (int i = 0; i < kReports; ++i) {
                 deliverState(*b.manager, kOtherFan, Cls::InflowDuctFan_ConverterFrequency, 5000u + (++step % 2));
                 settle();
             }
         }},
    });
    std::printf("(a) %d reports to a fan whose seven-row balloon is shown, each rebuilding it: median %.2f ms; %d bare "
                "writes of the rows to its \"value\": %.2f ms; ratio %.2f; the same reports to a fan without a "
                "balloon: %.2f ms (%d rounds)\n",
                kReports, state.counters["rebuild_ms"].value, kReports, state.counters["bare_ms"].value,
                state.counters["rebuild/bare"].value, state.counters["delivery_ms"].value, int(state.iterations()));
    std::fflush(stdout);
    b.unit->setFullScreenMode(false);
}
BENCHMARK(BM_RebuildAgainstBareWrites)->Unit(benchmark::kMillisecond)->Iterations(kRebuildRounds);

// ---- (b) a unit's full screen with 30 members against 30 text balloons ----

void BM_FullScreenAgainstTextLabels(benchmark::State& state)
{
    Bench& b = *g_bench;
    DuvovodazState* climate = b.bar(Zir::DuvovodazType::Climate);
    std::vector<double> unitTimes;
    std::vector<double> sensorTimes;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        b.unit->setFullScreenMode(true);
        unitTimes.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (b.shown(kFirstMember, kMembers) != kMembers || b.shown(kUnit, 1) != 0) {
            state.SkipWithError("full screen did not swap the unit's balloon for its members'");
            break;
        }
        b.unit->setFullScreenMode(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        clock.start();
        climate->setState(DuvovodazState::MONOPOLY);
        sensorTimes.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (b.shown(kFirstSensor, kMembers) != kMembers) {
            state.SkipWithError("the climate bar did not show the sensors' balloons");
            break;
        }
        climate->setState(DuvovodazState::COLLAPSED);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const double unit = medianOf(unitTimes);
    const double sensors = medianOf(sensorTimes);
    state.counters["fullscreen_ms"] = unit;
    state.counters["text_ms"] = sensors;
    std::printf("(b) a unit with %d members to full screen: median %.2f ms (min %.2f); %d temperature balloons shown "
                "by the climate bar: median %.2f ms (min %.2f); ratio %.2f (%d rounds)\n",
                kMembers, unit, unitTimes.empty() ? 0.0 : *std::min_element(unitTimes.begin(), unitTimes.end()),
                kMembers, sensors,
                sensorTimes.empty() ? 0.0 : *std::min_element(sensorTimes.begin(), sensorTimes.end()),
                sensors > 0 ? unit / sensors : 0.0, int(unitTimes.size()));
    std::fflush(stdout);
}
BENCHMARK(BM_FullScreenAgainstTextLabels)->Unit(benchmark::kMillisecond)->Iterations(kSwitchRounds);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BelvoBench::drawOffscreenInSoftware();
    return BelvoBench::runSceneBenchmarks<Bench>(argc, argv, g_bench, prepare, [](const Bench& bench) {
        std::printf("platform %s, scene %dx%d, %zu label controls, %d processors\n",
                    qUtf8Printable(QGuiApplication::platformName()), kW, kH, bench.area->labelControls().size(),
                    QThread::idealThreadCount());
    });
}
