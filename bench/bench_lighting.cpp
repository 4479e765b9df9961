// The live lights against the bare parts beneath them, in the same run:
// - commands: alternating level and on commands of a light against handing the same items to
//   the session manager directly;
// - one state indication of legacy variables for many lights against the same variables to
//   bare processors;
// - lights built on a loader thread with their first reference against as many generic
//   registry-test devices built the same way (1,000 and 10,000 of each, to see how it scales).
#include "entities/lighting/live/DimmingLightObject.h"
#include "entities/lighting/live/DynamicLightObject.h"
#include "entities/lighting/live/RgbLightObject.h"
#include "entities/lighting/live/RgbwLightObject.h"
#include "entities/lighting/live/SwitchingLightObject.h"
#include "entities/lighting/live/TunableWhiteLightObject.h"
#include "packets/items/ItemBuilders.h"
#include "sync/variables/IVariableProcessor.h"

#include "app/settings/CoreOptions.h"
#include "entities/registry/GenericEntities.h"
#include "support/RecordingNavoManager.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QMutexLocker>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>
#include <thread>
#include <vector>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
using Rozodu::ClassId;

namespace {

// Commands per iteration. The loops step by two because each pass sends a level and an on command,
// so 100,000 means 50,000 passes. Keep it even, or the items reported would no longer equal the
// commands sent.
constexpr int commands = 100000;
// With four variables per light, one state indication holds 10,000 variables.
constexpr int stateLights = 2500;

// Built on the first call, which comes from a benchmark body and so after main has made the
// QCoreApplication. A namespace-scope object would be built before it.
System::CoreOptions& options()
{
    static System::CoreOptions instance;
    return instance;
}

// Switches both options together: items mean the demo source with JSON packets, legacy variables
// mean the Sopra source without them. The options are shared by the whole process and keep their
// setting from one benchmark to the next.
void speakItems(bool items)
{
    options().setProjectSrc(items ? ProjectSrc::Demo : ProjectSrc::Sopra);
    options().setUseJSONPacketsInDemo(items);
}

// The caller owns the record and must keep it as long as the light built on it, since lights are
// given the bare pointer. The id is padded to twelve digits to fill the key's last group: 17 gives
// a key ending in 000000000017, so different ids get different keys.
std::unique_ptr<Zir::Enginery> enginery(const char* type, int id)
{
    auto record = std::make_unique<Zir::Enginery>();
    record->fill(QJsonObject{{"id", id},
                             {"key", QStringLiteral("{00000000-0000-4000-8000-%1}").arg(id, 12, 10, QLatin1Char('0'))},
                             {"name", QStringLiteral("light %1").arg(id)},
                             {"type", type},
                             {"attributes", QJsonObject{{"lowerLimit", 1}, {"upperLimit", 254}}}});
    return record;
}

// The light outlives the loop, so only the two calls per pass are timed, not its construction.
// Manager and record are declared before the light and therefore go after it.
void BM_LightCommands(benchmark::State& state)
{
    speakItems(true);
    BelvoTest::RecordingNavoManager manager;
    manager.setKeepItems(false);
    auto record = enginery("DimmingLight", 17);
    E::EngineryShell::Providers providers;
    E::DimmingLightObject light(record.get(), providers, &manager);
    light.invalidateAccessRights(false);
    for (auto _ : state) {
        // i takes even values only, so the levels run 1, 3, 5 up to 249 (i = 248) and start again
        // at 1 (i = 250). All lie within the record's limits of 1 to 254.
        for (int i = 0; i < commands; i += 2) {
            // Never the stored level (0), so every call sends.
            light.setLevel(uint(1 + i % 250), true);
            light.lightOn(true);
        }
    }
    state.SetItemsProcessed(state.iterations() * commands);
}

// The baseline for BM_LightCommands: the same sequence of levels and on values, but the items are
// made here and handed to the manager without passing through a light's setters.
void BM_AtomsDirect(benchmark::State& state)
{
    BelvoTest::RecordingNavoManager manager;
    manager.setKeepItems(false);
    auto record = enginery("DimmingLight", 17);
    E::EngineryShell::Providers providers;
    // This light only supplies addresses. It gets no manager, so what reaches the recording
    // manager comes from the loop below.
    E::DimmingLightObject light(record.get(), providers, nullptr);
    for (auto _ : state) {
        for (int i = 0; i < commands; i += 2) {
            // The address is made anew for each item, inside the timed loop, so its cost is part
            // of the baseline. The cast makes the level a one-byte value instead of an int; 1 to
            // 249 fits.
            manager.sendRozoduSynPacket({Rozodu::prepareAtom(static_cast<unsigned char>(1 + i % 250),
                                                             light.makeAddress(ClassId::DimmingLight_BrightnessLevel, true))});
            manager.sendRozoduSynPacket({Rozodu::prepareAtom(true, light.makeAddress(ClassId::DimmingLight_On, true))});
        }
    }
    state.SetItemsProcessed(state.iterations() * commands);
}

// Four legacy state variables per tunable-white light: on, level, temperature, power.
QVector<Synchronizer::Variable> stateIndication(int firstId)
{
    // A variable's number is the device id times 256 plus an index below 256, so two devices never
    // share a number. Id 1000 gives base 256000 and the variables 256002, 256004, 256006 and
    // 256010.
    QVector<Synchronizer::Variable> variables;
    variables.reserve(stateLights * 4);
    for (int n = 0; n < stateLights; ++n) {
        const quint32 base = quint32(firstId + n) * 256u;
        Synchronizer::Value on;
        on.SetBool(n % 2 == 0);
        variables.append(Synchronizer::Variable(base + 2, on));
        for (quint32 index : {4u, 6u, 10u}) {
            Synchronizer::Value v;
            // The values show which variable they belong to: index 4 carries 400 to 449, index 6
            // 600 to 649, index 10 1000 to 1049. The n % 50 part makes neighbouring lights differ.
            v.SetInt(int(index) * 100 + n % 50);
            variables.append(Synchronizer::Variable(base + index, v));
        }
    }
    return variables;
}

// The lock is taken and released once per variable, not once per indication, so both state
// benchmarks pay the same 10,000 lock operations per delivery and differ only in what receives the
// variable.
void deliver(BelvoTest::RecordingNavoManager& manager, const QVector<Synchronizer::Variable>& variables)
{
    // As the session reads a state indication: each variable under the manager's lock.
    for (const Synchronizer::Variable& variable : variables) {
        QMutexLocker lock(&manager.mutex());
        manager.variableManager().processVariable(variable);
    }
}

void BM_StateToLights(benchmark::State& state)
{
    speakItems(false);
    BelvoTest::RecordingNavoManager manager;
    // Records come before the lights so that they are destroyed after them. Each record sits
    // behind its own pointer, so growth of the vector does not move what a light points to.
    std::vector<std::unique_ptr<Zir::Enginery>> records;
    std::vector<std::unique_ptr<E::TunableWhiteLightObject>> lights;
    E::EngineryShell::Providers providers;
    for (int n = 0; n < stateLights; ++n) {
        records.push_back(enginery("TunableWhiteLight", 1000 + n));
        lights.push_back(std::make_unique<E::TunableWhiteLightObject>(records.back().get(), providers, &manager));
    }
    // The first id must match the 1000 used for the records above, or the variables would be
    // numbered for other devices. The same vector is delivered in every iteration, so from the
    // second one on each variable repeats its last value.
    const QVector<Synchronizer::Variable> variables = stateIndication(1000);
    for (auto _ : state)
        deliver(manager, variables);
    state.SetItemsProcessed(state.iterations() * variables.size());
}

// The least a receiver can do with a variable: copy its value and ignore the flag. All four
// variables of a light land in the same field, so after a delivery it holds the one with index 10.
class BareProcessor : public Synchronizer::IVariableProcessor
{
public:
    void ProcessVariable(const Synchronizer::Variable& variable, bool) override { last = variable.getVal(); }
    Synchronizer::Value last;
};

void BM_StateToBareProcessors(benchmark::State& state)
{
    BelvoTest::RecordingNavoManager manager;
    // Sized once and never grown afterwards, because the manager is given the address of each
    // element.
    std::vector<BareProcessor> processors(stateLights);
    // Registers the numbers that stateIndication(1000) produces; for n = 1 and index 4 that is
    // 1001 * 256 + 4 = 256260. Both places must keep the same indices.
    for (int n = 0; n < stateLights; ++n)
        for (quint32 index : {2u, 4u, 6u, 10u})
            manager.variableManager().registerVariable(quint32(1000 + n) * 256u + index, &processors[size_t(n)]);
    const QVector<Synchronizer::Variable> variables = stateIndication(1000);
    for (auto _ : state)
        deliver(manager, variables);
    state.SetItemsProcessed(state.iterations() * variables.size());
}

// Builds count objects on a loader thread and moves them to this one, as the registry does.
template<class Make>
void buildOnLoader(benchmark::State& state, Make make)
{
    speakItems(true);
    const int count = int(state.range(0));
    static const char* const types[] = {"SwitchingLight", "DimmingLight", "TunableWhiteLight",
                                        "RgbLight",       "RgbwLight",    "DynamicLight"};
    std::vector<std::unique_ptr<Zir::Enginery>> records;
    // The records are made once, before timing, and reused by each iteration. The six types take
    // turns, so 1,000 objects are 167 of each of the first four types and 166 of each of the last
    // two.
    for (int n = 0; n < count; ++n)
        records.push_back(enginery(types[n % 6], 1000 + n));
    E::ProviderList providers;
    // Must be read here: inside the lambda, currentThread() would name the loader.
    QThread* gui = QThread::currentThread();
    for (auto _ : state) {
        BelvoTest::RecordingNavoManager manager;
        std::vector<QSharedPointer<QObject>> built;
        // Reserved ahead so that growth of the vector does not disturb the build.
        built.reserve(size_t(count));
        std::thread loader([&] {
            for (int n = 0; n < count; ++n) {
                built.push_back(make(records[size_t(n)].get(), providers, &manager));
                // A QObject belongs to the thread that created it and can only be pushed away from
                // that thread, so the move has to happen on the loader, before it ends.
                built.back()->moveToThread(gui);
            }
        });
        // The lambda holds references to locals of this scope, so the loader must finish before
        // any of them is touched or goes.
        loader.join();
        // Destruction is kept out of the figure. It runs on this thread, to which the objects now
        // belong, and before the manager they were given goes.
        state.PauseTiming();
        built.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_BuildLights(benchmark::State& state)
{
    buildOnLoader(state, [](const Zir::Enginery* record, E::ProviderList& providers,
                            Synchronizer::INavoManager* manager) -> QSharedPointer<QObject> {
        // Each case builds the live class for the record's type; DynamicLight, the sixth type in
        // the list, is built by the default branch.
        switch (record->get_type()) {
        case Zir::EngineryType::SwitchingLight:
            return QSharedPointer<QObject>(new E::SwitchingLightObject(record, providers, manager));
        case Zir::EngineryType::DimmingLight:
            return QSharedPointer<QObject>(new E::DimmingLightObject(record, providers, manager));
        case Zir::EngineryType::TunableWhiteLight:
            return QSharedPointer<QObject>(new E::TunableWhiteLightObject(record, providers, manager));
        case Zir::EngineryType::RgbLight:
            return QSharedPointer<QObject>(new E::RgbLightObject(record, providers, manager));
        case Zir::EngineryType::RgbwLight:
            return QSharedPointer<QObject>(new E::RgbwLightObject(record, providers, manager));
        default:
            return QSharedPointer<QObject>(new E::DynamicLightObject(record, providers, manager));
        }
    });
}

void BM_BuildGenericDevices(benchmark::State& state)
{
    buildOnLoader(state, [](const Zir::Enginery* record, E::ProviderList& providers,
                            Synchronizer::INavoManager* manager) -> QSharedPointer<QObject> {
        // Same records, providers and manager as the lights get, so thread, move and list handling
        // cost the same and the difference lies in the constructors.
        const E::DeviceArgs args{record, providers, manager};
        return QSharedPointer<QObject>(new RegistryTest::GDevice("GenericDevice", E::ArgKind::Device, args));
    });
}

} // namespace

BENCHMARK(BM_LightCommands)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AtomsDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StateToLights)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StateToBareProcessors)->Unit(benchmark::kMillisecond);
// Two sizes a factor of ten apart: if building scales linearly, the second takes about ten times
// as long as the first.
BENCHMARK(BM_BuildLights)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildGenericDevices)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
