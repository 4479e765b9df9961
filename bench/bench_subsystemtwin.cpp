// All on, then all off, through the simulated lighting subsystem over 250, 500 and 1,000
// dimmable twins in item mode, against the same lights switched one by one through their own
// on units in the same run: time per command and items queued per command.
#include "app/settings/CoreOptions.h"
#include "entities/lighting/simulated/DimmingLightCouple.h"
#include "entities/lighting/simulated/LightingCouple.h"
#include "history/HistoryRegistration.h"
#include "model/Duvovodaz.h"
#include "model/Enginery.h"
#include "packets/holders/AtomData.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "support/RecordingNavoManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QMutexLocker>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;

namespace {

constexpr int kSubsystem = 1;
constexpr int kFirstLight = 10;

std::unique_ptr<Zir::Enginery> dimmer(int id)
{
    auto e = std::make_unique<Zir::Enginery>();
    e->fill(QJsonObject{{"id", id},
                        {"key", QStringLiteral("{00000000-0000-4000-8000-%1}").arg(id, 12, 10, QLatin1Char('0'))},
                        {"name", QStringLiteral("Dimmer %1").arg(id)},
                        {"type", "DimmingLight"},
                        {"attributes", QJsonObject{{"lowerLimit", 0}, {"upperLimit", 100}, {"power", 40}}}});
    return e;
}

void command(BelvoTest::RecordingNavoManager& manager, int device, R::ClassId::Enum cls, bool on)
{
    const QUuid key = QUuid::createUuid();
    R::SynItem item(&key, 0LL);
    item.setAction(R::Action::set);
    auto* address = new R::Address;
    address->setId(device);
    address->setCls(int(cls));
    item.set_address(address);
    item.set_data(R::createAtom(on));
    QMutexLocker lock(&manager.mutex());
    manager.variableManager().processItem(&item);
}

// n dimmable twins without a journal, and their subsystem at no location (no stock series).
struct Lights
{
    explicit Lights(int count)
    {
        options.setProjectSrc(ProjectSrc::Demo);
        options.setUseJSONPacketsInDemo(true);
        // The subsystem is addressed by its own id.
        options.setUseTokenLocationID(false);
        manager.setKeepItems(false);
        for (int i = 0; i < count; ++i) {
            records.push_back(dimmer(kFirstLight + i));
            members.append(QSharedPointer<EngineryShell>(
                new DimmingLightCouple(records.back().get(), providers, &manager, QSharedPointer<HistoryCouple>())));
        }
        record.fill(QJsonObject{{"id", kSubsystem}, {"type", "Lighting"}, {"locationID", -1}});
        subsystem = std::make_unique<LightingCouple>(&record, members, &manager);
    }

    qint64 queued() const { return manager.synItemCount + manager.ackItemCount; }

    System::CoreOptions options;
    BelvoTest::RecordingNavoManager manager;
    QVector<QSharedPointer<ProviderShell>> providers;
    std::vector<std::unique_ptr<Zir::Enginery>> records;
    DuvovodazShell::Members members;
    Zir::Duvovodaz record;
    std::unique_ptr<LightingCouple> subsystem;
};

void report(benchmark::State& state, qint64 queued, qint64 commands, qint64 elapsedNs)
{
    state.counters["ms_per_command"] = double(elapsedNs) / 1e6 / double(commands);
    state.counters["items_per_command"] = double(queued) / double(commands);
}

// One subsystem command for all lights: the acknowledgement, each light's two states and the
// group states.
void BM_SubsystemAllOnOff(benchmark::State& state)
{
    Lights lights(int(state.range(0)));
    const qint64 before = lights.queued();
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        command(lights.manager, kSubsystem, R::ClassId::Lighting_Off, true);
        command(lights.manager, kSubsystem, R::ClassId::Lighting_On, true);
    }
    if (!lights.subsystem->allLightsOn())
        state.SkipWithError("the lights did not end on");
    report(state, lights.queued() - before, state.iterations() * 2, clock.nsecsElapsed());
}

// The same switches as one command per light to its own on unit; a "command" here is all of
// them.
void BM_LightsOneByOne(benchmark::State& state)
{
    const int count = int(state.range(0));
    Lights lights(count);
    const qint64 before = lights.queued();
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        for (bool on : {false, true})
            for (int i = 0; i < count; ++i)
                command(lights.manager, kFirstLight + i, R::ClassId::DimmingLight_On, on);
    }
    if (!lights.subsystem->allLightsOn())
        state.SkipWithError("the lights did not end on");
    report(state, lights.queued() - before, state.iterations() * 2, clock.nsecsElapsed());
}

} // namespace

BENCHMARK(BM_SubsystemAllOnOff)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LightsOneByOne)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    registerHistoryMakers();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
