// The bound test of DALI commissioning as the scene runs it: every light of a project asked once
// on each redraw, in group mode, with providers that report sixteen group memberships.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "entities/core/tiers/EngineryObject.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/registry/ZirManagerEntries.h"
#include "entities/registry/DaliLights.h"
#include "entities/registry/GenericEntities.h"
#include "entities/registry/RegistryProject.h"
#include "packets/dali/ScanResult.h"
#include "support/RecordingNavoManager.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;

namespace {

// Hands the configurator its managers straight from the bench's registry. It only borrows that
// registry, which is declared before it in the bench and so outlives it.
struct Access : Logic::IZirConfiguratorAccess
{
    QVector<Logic::ZirBinding::ManagerEntry> zirManagers() const override
    {
        // Builds the entries anew at each call, so registry must be set before the configurator
        // can ask.
        return Logic::ZirBinding::managerEntries(registry);
    }
    // With no scan to offer, the group memberships are those set on the providers below.
    const Rozodu::Scan* zirScan() const override { return nullptr; }
    const OVLEntities* registry = nullptr;
};

void BM_NeedDaliLightBoundPass(benchmark::State& state)
{
    const int lights = int(state.range(0));
    BelvoTest::RecordingNavoManager session;
    EntityFactory factory(FactorySide::Live);
    RegistryTest::addDaliClasses(factory);
    RegistryTest::addGenericClasses(factory);
    RegistryTest::ProjectJson project;
    project.manager(1, "Dali", 0);
    // Light i pairs provider 1000 + i with device 100000 + i; 2000 lights take provider ids 1000
    // to 2999, well clear of the device ids.
    for (int i = 0; i < lights; ++i)
        project.provider(1000 + i, "DaliDimmer", 1).enginery(100000 + i, "DimmingLight", {1000 + i});
    OVLEntities registry(&session, nullptr, nullptr, 1, factory);
    RegistryTest::build(registry, project.root());

    // Sixteen memberships per light; every third light is in the selected group.
    for (int i = 0; i < lights; ++i) {
        QVector<Rozodu::IdxVal<bool>> groups;
        // Group 3 follows the light's index and the other groups their parity: light 3 is in group
        // 3 and the eight even groups, light 4 in the even ones alone. Of 2000 lights, 667 are in
        // group 3.
        for (unsigned char g = 0; g < 16; ++g)
            groups.append({g, g == 3 ? i % 3 == 0 : g % 2 == 0});
        // Relies on the registry listing the providers in the order the project added them.
        dynamic_cast<RegistryTest::DaliLight*>(registry.providers().at(size_t(i)).data())->set_groups(groups);
    }
    Access access;
    access.registry = &registry;
    Logic::ZirConfigurator cfg;
    cfg.setAccess(&access);
    cfg.setManagerIdx(0);
    cfg.setConfigType(Logic::ZirConfigurator::GROUP);
    cfg.setDaliGroup(3);

    // Fetched once, outside the timed loop, so that only the bound tests are measured.
    const std::vector<EngineryObject*> list = registry.engineryObjects();
    int bound = 0;
    for (auto _ : state) {
        // Restarted at each pass, so that the counter reports one pass and not a sum over the
        // iterations.
        bound = 0;
        for (EngineryObject* light : list)
            bound += cfg.needDaliLightBound(0, light) ? 1 : 0;
        // Keeps the compiler from discarding the calls whose result is otherwise barely used.
        benchmark::DoNotOptimize(bound);
    }
    state.counters["lights"] = lights;
    state.counters["bound"] = bound;
}

} // namespace

// One iteration is one full pass over all lights.
BENCHMARK(BM_NeedDaliLightBoundPass)->Arg(2000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
