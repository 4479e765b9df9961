// Building a project's entities: the live and the simulated registry over a generated project
// with the recording entity classes of the registry tests, against the parse of the same
// records that comes before it; and the lookup of a device by id.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <memory>
#include <random>
#include <type_traits>

#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/core/registry/OVLEntities.h"
#include "model/Root.h"
#include "entities/registry/GenericEntities.h"
#include "entities/registry/RegistryProject.h"
#include "support/RecordingNavoManager.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;

namespace {

// Per 10,000 engineries: 2,000 providers, 100 managers, 5 servers, 500 subgineries of 20.
struct Members
{
    // One JSON document per entity type, ready for loadEntity, with the total number of records in
    // them. For 10,000 engineries that is 5 + 100 + 2,000 + 10,000 + 500 = 12,605.
    QByteArray servers, managers, providers, engineries, subgineries;
    int records = 0;
};

// The fields shared by every record. The key is a new random UUID, so the documents differ between
// runs while ids and types stay the same.
QJsonObject record(int id, const char* type)
{
    return QJsonObject{{"id", id}, {"key", QUuid::createUuid().toString(QUuid::WithoutBraces)}, {"type", type}};
}

QByteArray document(const char* name, const QJsonArray& list)
{
    return QJsonDocument(QJsonObject{{QLatin1String(name), list}}).toJson(QJsonDocument::Compact);
}

// Builds the lists with ids in separate ranges: servers from 1, managers from 100, providers from
// 1000, engineries from 100000, subgineries from 500000. The ranges stay apart up to 90,000
// engineries, where the managers reach 999. At least 5 engineries are needed, since the provider
// count is used as a divisor.
Members generate(int engineries)
{
    const int providers = engineries / 5;
    // At least one manager, because the provider loop takes remainders by this count.
    const int managers = qMax(1, engineries / 100);
    const int servers = 5;
    const int subgineries = engineries / 20;
    const char* deviceTypes[] = {"DimmingLight", "Fan", "TemperatureSensor", "FireSensor", "Button", "Thermoregulator"};
    const char* providerTypes[] = {"DaliDimmer", "VintraRelay", "UbroDimmer"};
    const char* managerTypes[] = {"Dali", "Vintra", "Ubro"};
    const char* subsystemTypes[] = {"Lighting", "Climate", "Generics"};

    QJsonArray s, m, p, e, d;
    for (int i = 0; i < servers; ++i)
        s.append(record(1 + i, "Sopra"));
    for (int i = 0; i < managers; ++i) {
        QJsonObject o = record(100 + i, managerTypes[i % 3]);
        o.insert("serverID", 1 + i % servers);
        m.append(o);
    }
    for (int i = 0; i < providers; ++i) {
        // The type follows the provider's manager, not the provider's own index. With 100
        // managers, provider 104 belongs to manager index 4, and 4 % 3 = 1 makes them VintraRelay
        // and Vintra.
        QJsonObject o = record(1000 + i, providerTypes[(i % managers) % 3]);
        o.insert("managerID", 100 + i % managers);
        p.append(o);
    }
    for (int i = 0; i < engineries; ++i) {
        QJsonObject o = record(100000 + i, deviceTypes[i % 6]);
        // Two different providers, seven apart and wrapping at the end. With 2,000 providers,
        // enginery index 1995 uses ids 2995 and 1002.
        const QJsonArray ingredients{QJsonObject{{"id", 1000 + i % providers}, {"type", "Solid"}, {"index", 0}},
                                     QJsonObject{{"id", 1000 + (i + 7) % providers}, {"type", "Solid"}, {"index", 1}}};
        o.insert("recipe", QJsonObject{{"type", "Simple"}, {"ingredients", ingredients}});
        e.append(o);
    }
    for (int i = 0; i < subgineries; ++i) {
        QJsonObject o = record(500000 + i, subsystemTypes[i % 3]);
        o.insert("locationID", i);
        QJsonArray members;
        // Consecutive blocks of 20, so no enginery is in two subgineries. Index 3 holds ids 100060
        // to 100079.
        for (int k = 0; k < 20; ++k)
            members.append(100000 + i * 20 + k);
        o.insert("engineries", members);
        d.append(o);
    }
    return {document("servers", s), document("managers", m), document("providers", p), document("engineries", e),
            document("subgineries", d), servers + managers + providers + engineries + subgineries};
}

// Made once per size and kept, so the parse and both builds of one size work on identical records,
// random keys included.
const Members& members(int engineries)
{
    static QMap<int, Members> made;
    if (!made.contains(engineries))
        made.insert(engineries, generate(engineries));
    return made[engineries];
}

QSharedDataPointer<Zir::Root> parse(const Members& m)
{
    QSharedDataPointer<Zir::Root> root(new Zir::Root);
    root->loadEntity(m.servers, Zir::EntityType::Server);
    root->loadEntity(m.managers, Zir::EntityType::Manager);
    root->loadEntity(m.providers, Zir::EntityType::Provider);
    root->loadEntity(m.engineries, Zir::EntityType::Enginery);
    root->loadEntity(m.subgineries, Zir::EntityType::Duvovodaz);
    return root;
}

// One factory per side, shared by all benchmarks here. The static initialiser registers the
// classes exactly once, however often this is called.
EntityFactory& factory(FactorySide side)
{
    static EntityFactory live(FactorySide::Live);
    static EntityFactory simulated(FactorySide::Simulated);
    static const bool filled = [] {
        RegistryTest::addGenericClasses(live);
        RegistryTest::addGenericClasses(simulated);
        return true;
    }();
    Q_UNUSED(filled)
    return side == FactorySide::Live ? live : simulated;
}

// Time per 1,000 records: an inverted rate over the measured time.
void perThousand(benchmark::State& state, int records)
{
    state.counters["records"] = records;
    // Elapsed time is divided by thousands of records times iterations. At 12,605 records and
    // 25.21 ms an iteration, the counter shows 2 ms.
    state.counters["per_1000"] = benchmark::Counter(double(records) / 1e3 * double(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ParseRecords(benchmark::State& state)
{
    const Members& m = members(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(parse(m));
    perThousand(state, m.records);
}

// The registry type and the side must agree: OVLEntities with Live, LbkEntities with Simulated.
// The constructors take different arguments, so the choice is made at compile time.
template<class Registry>
void buildBench(benchmark::State& state, FactorySide side)
{
    const Members& m = members(int(state.range(0)));
    // Parsed once before the loop, so the build figure leaves out the cost that BM_ParseRecords
    // measures.
    const QSharedDataPointer<Zir::Root> root = parse(m);
    BelvoTest::RecordingNavoManager manager;
    // One recording manager serves all iterations, so it is told not to keep items before the
    // first build.
    manager.setKeepItems(false);
    for (auto _ : state) {
        std::unique_ptr<Registry> registry;
        if constexpr (std::is_same_v<Registry, OVLEntities>)
            registry = std::make_unique<OVLEntities>(&manager, nullptr, nullptr, 1, factory(side));
        else
            registry = std::make_unique<LbkEntities>(&manager, 1, factory(side));
        RegistryTest::build(*registry, root);
        benchmark::DoNotOptimize(registry->engineries().size());
        // Tearing down is not part of the build.
        state.PauseTiming();
        // Reset explicitly while the clock is stopped; left to the end of the scope, the
        // destruction would run after timing resumes.
        registry.reset();
        state.ResumeTiming();
    }
    perThousand(state, m.records);
}

void BM_BuildLive(benchmark::State& state)
{
    buildBench<OVLEntities>(state, FactorySide::Live);
}

void BM_BuildSimulated(benchmark::State& state)
{
    buildBench<LbkEntities>(state, FactorySide::Simulated);
}

void BM_GetEnginery(benchmark::State& state)
{
    const Members& m = members(10000);
    const QSharedDataPointer<Zir::Root> root = parse(m);
    BelvoTest::RecordingNavoManager manager;
    OVLEntities registry(&manager, nullptr, nullptr, 1, factory(FactorySide::Live));
    RegistryTest::build(registry, root);
    std::mt19937 random(7);
    // Exactly the ids of the 10,000 generated engineries, so each lookup is for an existing
    // device. They are drawn before the loop with a fixed seed, which keeps random number
    // generation out of the figure.
    std::uniform_int_distribution<int> id(100000, 109999);
    QVector<int> ids(4096);
    for (int& i : ids)
        i = id(random);
    int k = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(registry.getEnginery(ids[k++ & 4095]));
}

} // namespace

// The argument is the number of engineries, read through state.range(0); the total of records is
// about a quarter higher.
BENCHMARK(BM_ParseRecords)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildLive)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildSimulated)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetEnginery)->Unit(benchmark::kNanosecond);

int main(int argc, char** argv)
{
    // The application object comes first and lives through all benchmarks, as the registries are
    // built from Qt objects.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
