// The live climate entities against the parts beneath them or their neighbours, each pair timed
// in turn in the same run, the ratios printed as counters:
// - commands: alternating preset and target writes on a live thermoregulator, as QML writes
//   them, against the bench preparing the same items (item mode) or variables (legacy) and
//   handing them to the session manager directly;
// - one state indication of 24,000 legacy variables for 2,000 thermoregulators (their six
//   states, twice) against as many for 2,000 dimmable lights (their three states, four times);
//   consecutive values of a variable differ, so that every one refreshes its channel;
// - 10,000 climate devices (thermoregulators, fans, heated floors and temperature sensors in
//   turn) and 100 climate subsystems over them, built on a loader thread and moved, as the
//   registry builds them, against as many generic registry-test devices and subsystems.
#include "entities/climate/ClimateFixture.h"

#include "SideBySide.h"

#include "app/settings/CoreOptions.h"
#include "entities/climate/ClimateLayouts.h"
#include "entities/climate/live/ClimateObject.h"
#include "entities/climate/live/ThermoregulatorObject.h"
#include "entities/registry/GenericEntities.h"
#include "packets/holders/EnumData.h"
#include "packets/items/ItemBuilders.h"
#include "support/RecordingNavoManager.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QMutexLocker>
#include <QThread>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
using Row = E::ClimateLayout::Thermoregulator;

namespace {

constexpr int kCommands = 100000;
constexpr int kStateDevices = 2000;
constexpr int kStateVariables = 24000;
constexpr int kBuiltDevices = 10000;
constexpr int kBuiltSubsystems = 100;
constexpr int kThermostat = 21;

System::CoreOptions& options()
{
    static System::CoreOptions instance;
    return instance;
}

// The demo office's wall thermostat: a target and every set, so that every function is there.
QJsonObject thermostatAttributes()
{
    return ClimateTest::thermoDesc(278.15, 308.15, 0.5, {"Manual", "Auto", "Day", "Night", "Comfort"},
                                   {"Auto", "Heating", "Cooling"}, {"Auto", "Low"}, {"Auto", "Vertical"});
}

// A target in hundredths of kelvin as QML hands it over: a number.
double targetOf(int i)
{
    return 29000.0 + double(i % 500);
}

// (a) ---------------------------------------------------------------------------------------

void BM_ThermostatWrites(benchmark::State& state)
{
    const bool items = state.range(0) != 0;
    LightTest::useMode(options(), items ? LightTest::Mode::DemoItems : LightTest::Mode::Server);
    BelvoTest::RecordingNavoManager manager;
    manager.setKeepItems(false);
    LightTest::Device thermostat =
        ClimateTest::device(QStringLiteral("Thermoregulator"), kThermostat, &manager);
    auto* t = static_cast<E::ThermoregulatorObject*>(thermostat.object.get());
    const QVariant comfort(int(Zir::Preset::Comfort));

    // The legacy variables the thermostat sends: the preset's bit index and the target.
    const uint presetId = Synchronizer::buildVarId(uint(kThermostat), uint(Row::preset.command));
    const uint targetId = Synchronizer::buildVarId(uint(kThermostat), uint(Row::target.command));

    const auto sentCount = [&] { return manager.synItemCount + manager.variableSends.size(); };
    const auto live = [&] {
        for (int i = 0; i < kCommands; i += 2) {
            t->preset()->setValue(comfort);
            t->targetTemp()->setValue(targetOf(i));
        }
        manager.variableSends.clear();
    };
    const auto direct = [&] {
        for (int i = 0; i < kCommands; i += 2) {
            if (items) {
                manager.sendRozoduSynPacket({Rozodu::Detail::newItem(
                    Rozodu::Action::set, t->makeAddress(Row::preset.cls, true),
                    new Rozodu::EnumData<Zir::Preset::Enum>(Zir::Preset::Comfort, QString()))});
                manager.sendRozoduSynPacket({Rozodu::prepareAtom(static_cast<unsigned short>(targetOf(i)),
                                                                 t->makeAddress(Row::target.cls, true))});
            } else {
                manager.sendVariablesPacket({Synchronizer::Variable(presetId, LightTest::intValue(6))}, false, false);
                manager.sendVariablesPacket({Synchronizer::Variable(targetId, LightTest::intValue(int(targetOf(i))))},
                                            false, false);
            }
        }
        manager.variableSends.clear();
    };

    // Every write must send: a refused gate would time nothing but a warning.
    const qint64 before = sentCount();
    t->preset()->setValue(comfort);
    t->targetTemp()->setValue(targetOf(0));
    if (sentCount() - before != 2)
        qFatal("the thermostat did not send its two commands");
    manager.variableSends.clear();

    BelvoBench::sideBySide(state, {{"thermostat", live}, {"direct", direct}});
    state.SetItemsProcessed(state.iterations() * kCommands);
    state.SetLabel(items ? "items" : "legacy");
}

// (b) ---------------------------------------------------------------------------------------

// One indication over count devices from firstId: their state indices with their value per
// round, repeated in rounds until it holds kStateVariables variables.
using StateValue = std::function<Synchronizer::Value(int index, int round)>;
QVector<Synchronizer::Variable> indication(int firstId, const QVector<int>& indices, const StateValue& valueOf)
{
    QVector<Synchronizer::Variable> variables;
    variables.reserve(kStateVariables);
    const int rounds = kStateVariables / (kStateDevices * indices.size());
    for (int round = 0; round < rounds; ++round)
        for (int n = 0; n < kStateDevices; ++n)
            for (int index : indices)
                variables.append(Synchronizer::Variable(Synchronizer::buildVarId(uint(firstId + n), uint(index)),
                                                        valueOf(index, round)));
    return variables;
}

void deliver(BelvoTest::RecordingNavoManager& manager, const QVector<Synchronizer::Variable>& variables)
{
    // As the session reads a state indication: each variable under the manager's lock.
    for (const Synchronizer::Variable& variable : variables) {
        QMutexLocker lock(&manager.mutex());
        manager.variableManager().processVariable(variable);
    }
}

void BM_StateIndication(benchmark::State& state)
{
    LightTest::useMode(options(), LightTest::Mode::Server);
    BelvoTest::RecordingNavoManager thermoManager;
    BelvoTest::RecordingNavoManager lightManager;
    std::vector<LightTest::Device> thermostats;
    std::vector<LightTest::Device> lights;
    for (int n = 0; n < kStateDevices; ++n) {
        LightTest::Device t;
        t.rec = LightTest::record(QStringLiteral("Thermoregulator"), 1000 + n, thermostatAttributes());
        t.object = ClimateTest::build(*t.rec, &thermoManager);
        thermostats.push_back(std::move(t));
        LightTest::Device l;
        l.rec = LightTest::record(QStringLiteral("DimmingLight"), 1000 + n,
                                  QJsonObject{{"lowerLimit", 1}, {"upperLimit", 254}});
        l.object = LightTest::build(*l.rec, &lightManager);
        lights.push_back(std::move(l));
    }
    // Two values per index, by the round's parity: the last round's differs from the first's.
    const QVector<Synchronizer::Variable> thermoStates =
        indication(1000, {Row::on.state, Row::target.state, Row::preset.state, Row::mode.state,
                          Row::fanSpeed.state, Row::louver.state},
                   [](int index, int round) {
                       if (index == Row::on.state)
                           return LightTest::boolValue(round % 2 == 0);
                       if (index == Row::target.state)
                           return LightTest::intValue(29000 + round % 2);
                       return LightTest::intValue(round % 2);
                   });
    const QVector<Synchronizer::Variable> lightStates =
        indication(1000, {2, 4, 8}, [](int index, int round) {
            if (index == 2)
                return LightTest::boolValue(round % 2 == 0);
            return LightTest::intValue(100 + round % 2);
        });
    if (thermoStates.size() != kStateVariables || lightStates.size() != kStateVariables)
        qFatal("the indications do not hold %d variables", kStateVariables);
    if (thermoManager.variableManager().variableProcessor(Synchronizer::buildVarId(1000u, uint(Row::louver.state)))
        != thermostats.front().object.get())
        qFatal("the thermostats did not register their states");

    BelvoBench::sideBySide(state, {{"thermostats", [&] { deliver(thermoManager, thermoStates); }},
                                   {"dimmable", [&] { deliver(lightManager, lightStates); }}});
    state.SetItemsProcessed(state.iterations() * kStateVariables * 2);
}

// (c) ---------------------------------------------------------------------------------------

// What one build made: the devices by subsystem, and the subsystems over them.
struct Built
{
    std::vector<E::DuvovodazShell::Members> members;
    std::vector<std::unique_ptr<QObject>> subsystems;

    // Also hands the freed memory back, so that the next build on a fresh loader thread does
    // not pay for merging the chunks this teardown left in its arena.
    void clear()
    {
        subsystems.clear();
        members.clear();
        malloc_trim(0);
    }
};

using MakeDevice = std::function<QSharedPointer<E::EngineryShell>(LightTest::Record&, Synchronizer::INavoManager*)>;
using MakeSubsystem =
    std::function<QObject*(const Zir::Duvovodaz*, E::DuvovodazShell::Members&, Synchronizer::INavoManager*)>;

// Builds every device and subsystem on a loader thread, each moved to the calling thread once
// built, as the registry does; the subsystem of a group after its members.
void buildOnLoader(std::vector<std::unique_ptr<LightTest::Record>>& records, const std::vector<Zir::Duvovodaz>& subsystems,
                   Synchronizer::INavoManager* manager, Built& built, const MakeDevice& makeDevice,
                   const MakeSubsystem& makeSubsystem)
{
    QThread* gui = QThread::currentThread();
    const size_t perSubsystem = records.size() / subsystems.size();
    std::thread loader([&] {
        built.members.resize(subsystems.size());
        for (size_t s = 0; s < subsystems.size(); ++s) {
            E::DuvovodazShell::Members& members = built.members[s];
            members.reserve(int(perSubsystem));
            for (size_t n = s * perSubsystem; n < (s + 1) * perSubsystem; ++n) {
                members.append(makeDevice(*records[n], manager));
                members.back()->moveToThread(gui);
            }
            built.subsystems.emplace_back(makeSubsystem(&subsystems[s], members, manager));
            built.subsystems.back()->moveToThread(gui);
        }
    });
    loader.join();
}

void BM_BuildOnLoader(benchmark::State& state)
{
    LightTest::useMode(options(), LightTest::Mode::DemoItems);
    static const char* const kinds[] = {"Thermoregulator", "Fan", "HeatedFloor", "TemperatureSensor"};
    std::vector<std::unique_ptr<LightTest::Record>> records;
    for (int n = 0; n < kBuiltDevices; ++n) {
        const QString kind = QString::fromLatin1(kinds[n % 4]);
        records.push_back(LightTest::record(kind, 1000 + n, n % 4 == 0 ? thermostatAttributes() : QJsonObject()));
    }
    const QJsonObject attributes = ClimateTest::climateAttributes(ClimateTest::thermoDesc(
        289.15, 303.15, 0.5, {"Auto", "Comfort", "Standby"}, {"Auto", "Heating", "Cooling"},
        {"Auto", "Low", "Medium", "High"}, {"Auto", "Horizontal", "Vertical"}));
    std::vector<Zir::Duvovodaz> subsystems(kBuiltSubsystems);
    for (int s = 0; s < kBuiltSubsystems; ++s) {
        const int id = 20000 + s;
        subsystems[size_t(s)].fill(QJsonObject{
            {"id", id},
            {"key", QStringLiteral("{00000000-0000-4000-8000-%1}").arg(id, 12, 10, QLatin1Char('0'))},
            {"name", QStringLiteral("Climate %1").arg(id)},
            {"type", "Climate"},
            {"locationID", 3},
            {"attributes", attributes}});
    }

    BelvoTest::RecordingNavoManager climateManager;
    BelvoTest::RecordingNavoManager genericManager;
    Built climate;
    Built generic;
    E::ProviderList providers;
    const MakeDevice climateDevice = [](LightTest::Record& rec, Synchronizer::INavoManager* manager) {
        return QSharedPointer<E::EngineryShell>(ClimateTest::build(rec, manager).release());
    };
    const MakeSubsystem climateSubsystem = [](const Zir::Duvovodaz* record, E::DuvovodazShell::Members& members,
                                              Synchronizer::INavoManager* manager) -> QObject* {
        return new E::ClimateObject(record, members, manager);
    };
    const MakeDevice genericDevice = [&providers](LightTest::Record& rec, Synchronizer::INavoManager* manager) {
        const E::DeviceArgs args{&rec.enginery, providers, manager};
        return QSharedPointer<E::EngineryShell>(new RegistryTest::GDevice("GenericDevice", E::ArgKind::Device, args));
    };
    const MakeSubsystem genericSubsystem = [](const Zir::Duvovodaz* record, E::DuvovodazShell::Members& members,
                                              Synchronizer::INavoManager* manager) -> QObject* {
        const E::SubsystemArgs args{record, members, manager};
        return new RegistryTest::GSubsystem("GenericSubsystem", E::ArgKind::Subsystem, args);
    };

    // One build of each first, to see that every device was made.
    buildOnLoader(records, subsystems, &climateManager, climate, climateDevice, climateSubsystem);
    for (const auto& members : climate.members)
        for (const auto& member : members)
            if (!member)
                qFatal("a climate record built no device");
    climate.clear();

    BelvoBench::sideBySideRounds(state, {{"climate", [&] { climate.clear(); },
                              [&] {
                                  buildOnLoader(records, subsystems, &climateManager, climate, climateDevice,
                                                climateSubsystem);
                              }},
                             {"generic", [&] { generic.clear(); },
                              [&] {
                                  buildOnLoader(records, subsystems, &genericManager, generic, genericDevice,
                                                genericSubsystem);
                              }}});
    state.SetItemsProcessed(state.iterations() * (kBuiltDevices + kBuiltSubsystems) * 2);
}

} // namespace

BENCHMARK(BM_ThermostatWrites)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StateIndication)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BuildOnLoader)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
