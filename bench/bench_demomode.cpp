// The demo button's collection of its devices, inside the real application object with the
// program's own engine host: DemoModeControl::updateProject over a project of 200 locations with
// 25 switched lights on each one's model (5,000 lights) against a bare walk of the same maps (the
// user's locations, their models' shown devices, the registry's look-up of each) that only counts
// what it finds, in the same run: the ratio. The project is built in the run on the program's
// lighting classes over a recording session manager and shown on the host's root UI control.
#include "ProgramHostBench.h"
#include "bench/SideBySide.h"
#include "ui/scene/support/SceneProject.h"

#include "entities/core/project/ILocation.h"
#include "entities/core/project/IModel.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/lighting/LightingEntities.h"
#include "entities/lighting/live/ILightingObject.h"
#include "model/ZirEnums.h"
#include "ui/controls/status/DemoModeControl.h"
#include "ui/shell/root/RootUIControl.h"

#include <QJsonArray>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic::Entities;
using namespace BelvoSceneTest;

constexpr int kLocations = 200;
constexpr int kLightsEach = 25;
constexpr int kRounds = 40;

struct Bench
{
    SceneProject project;
    std::unique_ptr<C::DemoModeControl> demo;
};
Bench* g_bench = nullptr;

// Location 1 holds the other 199; each location's model (of its own id) shows its 25 lights.
bool prepare(Bench& b)
{
    auto& records = b.project.records();
    int device = 1000;
    for (int loc = 1; loc <= kLocations; ++loc) {
        QJsonArray transitions;
        if (loc == 1) {
            for (int child = 2; child <= kLocations; ++child)
                transitions.append(transition(child, false));
        }
        QJsonArray devices;
        for (int n = 0; n < kLightsEach; ++n, ++device) {
            records.enginery(device, "SwitchingLight");
            devices.append(BelvoSceneTest::device(device));
        }
        b.project.model(model(loc, {}));
        b.project.location(location(loc, QStringLiteral("room %1").arg(loc),
                                    {view("front", {0, -800, 400}, {0, 0, 0}, {placed(loc)})},
                                    {locationModel(loc, transitions, devices)}));
    }
    b.project.classes([](L::EntityFactory& factory) {
        L::EntityFactory simulated(L::FactorySide::Simulated);
        L::registerLightingEntities(factory, simulated);
    });
    b.project.build();
    Vesk::Orvel::Engine::RootUIControl* root = BelvoBench::host() ? BelvoBench::host()->rootUI() : nullptr;
    if (!root) {
        std::fprintf(stderr, "no root UI control\n");
        return false;
    }
    root->setProject(b.project.project(), 1);
    b.demo = std::make_unique<C::DemoModeControl>();
    if (b.demo->lightCount() != kLocations * kLightsEach) {
        std::fprintf(stderr, "the demo lists %d lights, not %d\n", b.demo->lightCount(), kLocations * kLightsEach);
        return false;
    }
    return true;
}

// The same maps walked with nothing kept: the shown lights of every location counted.
int bareWalk(const L::Project& project)
{
    int lights = 0;
    const QSharedPointer<L::OVLEntities> registry = project.getEntities();
    const auto& locations = project.userLocations();
    for (auto place = locations.cbegin(); place != locations.cend(); ++place) {
        for (const L::IModel* model : place.value()->iModels()) {
            const auto& shown = model->ctrlActiveMap();
            for (auto entry = shown.cbegin(); entry != shown.cend(); ++entry) {
                if (!entry.value())
                    continue;
                const QSharedPointer<L::EngineryObject> device = registry->getEnginery(int(entry.key()));
                if (device && device->group() == Vesk::Orvel::Zir::DuvovodazType::Lighting
                    && dynamic_cast<L::ILightingObject*>(device.data()))
                    ++lights;
            }
        }
    }
    return lights;
}

void BM_UpdateProjectAgainstBareWalk(benchmark::State& state)
{
    Bench& b = *g_bench;
    int walked = 0;
    BelvoBench::sideBySide(state, {{"updateProject", [&] { QMetaObject::invokeMethod(b.demo.get(), "updateProject"); }},
                                   {"walk", [&] { walked = bareWalk(*b.project.project()); }}});
    if (walked != b.demo->lightCount())
        state.SkipWithError("the walk and the demo found different lights");
    BelvoBench::checkGoal(state, "updateProject", "updateProject/walk", 1.5);
}
BENCHMARK(BM_UpdateProjectAgainstBareWalk)->Unit(benchmark::kMillisecond)->Iterations(kRounds);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BelvoBench::drawOffscreenInSoftware();
    const int code = BelvoBench::runSceneBenchmarks<Bench>(argc, argv, g_bench, prepare, [](const Bench&) {
        std::printf("updateProject over %d lights in %d locations against a bare walk of the same maps\n",
                    kLocations * kLightsEach, kLocations);
    });
    BelvoBench::printGoals();
    return code;
}
