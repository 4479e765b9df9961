// The lighting subsystem and its areas against plain parts, in the same run:
// - 200 lighting areas switched on by an attached subsystem, then their 200 on states through
//   the variable manager (each change rescans every area), against the same states with no
//   subsystem attached; the counter "rescans" counts the recomputations of the joint state;
// - 50 and 500 areas built over a usage map of 5,000 providers, against as many generic
//   registry-test devices built the same way.
#include "entities/lighting/live/LightingAreaObject.h"
#include "entities/lighting/live/LightingObject.h"
#include "packets/holders/AtomData.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"

#include "app/settings/CoreOptions.h"
#include "entities/registry/GenericEntities.h"
#include "support/RecordingNavoManager.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutexLocker>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
using Rozodu::ClassId;

namespace {

// Together these let 500 areas take ten providers each without sharing: 500 * 10 = 5000.
constexpr int kProviders = 5000;
constexpr int kProvidersPerArea = 10;

System::CoreOptions& options()
{
    static System::CoreOptions instance;
    return instance;
}

// The caller keeps the record alive for as long as the object built on it. Unlike the light
// records, it has no attributes.
std::unique_ptr<Zir::Enginery> record(const char* type, int id)
{
    auto made = std::make_unique<Zir::Enginery>();
    made->fill(QJsonObject{{"id", id},
                           {"key", QStringLiteral("{00000000-0000-4000-8000-%1}").arg(id, 12, 10, QLatin1Char('0'))},
                           {"name", QStringLiteral("area %1").arg(id)},
                           {"type", type}});
    return made;
}

// 200 areas without providers and an attached subsystem over them (or none).
struct Areas
{
    // The order of these members is their order of life. The subsystem goes first, then the areas,
    // then their records, and last the manager that all of them were given.
    BelvoTest::RecordingNavoManager manager;
    std::vector<std::unique_ptr<Zir::Enginery>> records;
    E::DuvovodazShell::Members members;
    Zir::Duvovodaz subsystemRecord;
    std::unique_ptr<E::LightingObject> subsystem;
    // Raised by each changed signal of an area's on state, with or without an attached subsystem.
    int rescans = 0;

    Areas(int count, bool attached)
    {
        manager.setKeepItems(false);
        const E::ProviderList providers;
        QSet<int> ids;
        // The full set of ids has to exist before the first area is built, since each area is
        // given all of them, not just those built before it.
        for (int n = 0; n < count; ++n)
            ids.insert(5000 + n);
        const QMap<int, QSet<int>> usage;
        for (int n = 0; n < count; ++n) {
            records.push_back(record("LightingArea", 5000 + n));
            auto* area = new E::LightingAreaObject(records.back().get(), providers, &manager, ids, usage);
            area->invalidateAccessRights(false);
            // The lambda holds this object's address, so an Areas must stay where it was
            // constructed.
            QObject::connect(area->on(), &QMutable::changed, [this] { ++rescans; });
            members.append(QSharedPointer<E::EngineryShell>(area));
        }
        subsystemRecord.fill(QJsonObject{{"id", 3}, {"type", "Lighting"}, {"locationID", 4}});
        // Made in both variants, so that they differ only in whether attach() is called.
        subsystem = std::make_unique<E::LightingObject>(&subsystemRecord, members, &manager);
        if (attached)
            subsystem->attach();
    }

    // Plays the incoming side: one state item per area for its on value, given straight to the
    // variable manager under its lock, which is taken anew for each item.
    void states(bool on)
    {
        // One key serves all items of a pass. It is passed by address, so it is declared outside
        // the loop and outlives them.
        const QUuid key = QUuid::createUuid();
        for (const QSharedPointer<E::EngineryShell>& area : qAsConst(members)) {
            Rozodu::SynItem item(&key, 0LL);
            item.setAction(Rozodu::Action::state);
            auto* address = new Rozodu::Address;
            address->setId(area->devId());
            address->setCls(int(ClassId::LightingArea_On));
            item.set_address(address);
            item.set_data(Rozodu::createAtom(on));
            QMutexLocker lock(&manager.mutex());
            manager.variableManager().processItem(&item);
        }
    }
};

void areaStates(benchmark::State& state, bool attached)
{
    options().setProjectSrc(ProjectSrc::Demo);
    options().setUseJSONPacketsInDemo(true);
    Areas areas(200, attached);
    bool on = false;
    for (auto _ : state) {
        // Flipped before use, so the passes go on, off, on and so forth. A fixed value would bring
        // no change after the first pass.
        on = !on;
        // The command comes before the states that answer it. The attached figure therefore holds
        // the switching as well as the states, the detached one the states alone.
        if (attached)
            areas.subsystem->turnLightAreasOn(on);
        areas.states(on);
    }
    // Divided by the number of iterations: if every area changed exactly once per pass, the
    // counter would read 200.
    state.counters["rescans"] = benchmark::Counter(areas.rescans, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * 200);
}

void BM_AreaStatesAttached(benchmark::State& state)
{
    areaStates(state, true);
}

void BM_AreaStatesDetached(benchmark::State& state)
{
    areaStates(state, false);
}

// count devices over the providers, ten providers each, the usage map naming three users per
// provider, built as the deferred pass builds areas.
template<class Make>
void buildOverUsage(benchmark::State& state, Make make)
{
    options().setProjectSrc(ProjectSrc::Demo);
    const int count = int(state.range(0));
    BelvoTest::RecordingNavoManager manager;
    // Declared before the providers, which point into these records, so that the records go last.
    std::vector<std::unique_ptr<Zir::Provider>> providerRecords;
    std::vector<QSharedPointer<E::ProviderShell>> providers;
    QMap<int, QSet<int>> usage;
    for (int p = 0; p < kProviders; ++p) {
        auto made = std::make_unique<Zir::Provider>();
        // Ids run from 100000 to 104999, clear of the areas' ids from 200000 on. Each third
        // record, starting with p = 0, is a presence sensor, the others are dimmers.
        made->fill(QJsonObject{{"id", 100000 + p}, {"key", QUuid::createUuid().toString()}, {"name", "provider"},
                               {"type", p % 3 ? "DaliDimmer" : "DaliPresenceSensor"},
                               {"managerID", 1}});
        providers.push_back(QSharedPointer<E::ProviderShell>(
            new RegistryTest::GProvider("DaliDimmer", E::ArgKind::Provider, E::ProviderArgs{made.get(), &manager})));
        // Moved only after the provider has taken the bare pointer; moving the unique_ptr leaves
        // the record itself in place.
        providerRecords.push_back(std::move(made));
        // Provider 100007, for example, is used by 7, 8 and 9. These ids lie far below those of
        // the areas built here.
        usage[100000 + p] = {p, p + 1, p + 2};
    }
    std::vector<std::unique_ptr<Zir::Enginery>> records;
    QSet<int> areaIds;
    // Completes the id set before timing starts, as each area is built with the whole of it.
    for (int n = 0; n < count; ++n) {
        records.push_back(record("LightingArea", 200000 + n));
        areaIds.insert(200000 + n);
    }
    for (auto _ : state) {
        std::vector<QSharedPointer<QObject>> built;
        built.reserve(size_t(count));
        for (int n = 0; n < count; ++n) {
            E::ProviderList own;
            // Area n takes the ten providers from n * 10 on: area 3 has 30 to 39, area 499 has
            // 4990 to 4999. The modulo would wrap only from area 500 on, by starting again at
            // provider 0.
            for (int k = 0; k < kProvidersPerArea; ++k)
                own.append(providers[size_t((n * kProvidersPerArea + k) % kProviders)]);
            built.push_back(make(records[size_t(n)].get(), own, &manager, areaIds, usage));
        }
        // Taking the objects down is not part of the build and stays out of the figure.
        state.PauseTiming();
        built.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_BuildAreas(benchmark::State& state)
{
    buildOverUsage(state, [](const Zir::Enginery* r, E::ProviderList& providers, Synchronizer::INavoManager* m,
                             const QSet<int>& ids, const QMap<int, QSet<int>>& usage) {
        return QSharedPointer<QObject>(new E::LightingAreaObject(r, providers, m, ids, usage));
    });
}

void BM_BuildGenericDevices(benchmark::State& state)
{
    buildOverUsage(state, [](const Zir::Enginery* r, E::ProviderList& providers, Synchronizer::INavoManager* m,
                             const QSet<int>& ids, const QMap<int, QSet<int>>& usage) {
        // Carries the same inputs as a lighting area gets. The id set and the usage map go in by
        // address; both belong to buildOverUsage and outlive the objects built.
        E::DeviceArgs args{r, providers, m};
        args.areaIds = &ids;
        args.usage = &usage;
        return QSharedPointer<QObject>(new RegistryTest::GDevice("LightingAreaObject", E::ArgKind::LightingArea, args));
    });
}

} // namespace

BENCHMARK(BM_AreaStatesAttached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AreaStatesDetached)->Unit(benchmark::kMillisecond);
// Both sizes work over the same 5,000 providers, so the step from 50 to 500 shows the cost per
// area, not that of a larger map.
BENCHMARK(BM_BuildAreas)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildGenericDevices)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
