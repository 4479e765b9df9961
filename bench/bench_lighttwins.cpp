// Commands to the dimmable twins of demo mode against the same commands to bare simulated
// units that answer by themselves, and what the demo journal holds per recorded command; colour
// commands to RGBW twins against level commands to the dimmable ones, and the scene match of
// both kinds.
#include "app/settings/CoreOptions.h"
#include "entities/core/history/HistoryCouple.h"
#include "entities/lighting/simulated/DimmingLightCouple.h"
#include "entities/lighting/simulated/RgbwLightCouple.h"
#include "history/HistoryRegistration.h"
#include "history/demo/HistoryLbkResource.h"
#include "model/Enginery.h"
#include "packets/holders/AtomData.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "packets/units/simulated/LbkFUnit.h"
#include "support/RecordingNavoManager.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>

#include <benchmark/benchmark.h>
#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count; its header is not installed everywhere.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <memory>
#include <vector>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;

namespace {

constexpr int kTwins = 1000;

// Heap bytes in use; the address sanitizer keeps its own heap, which malloc's counters miss.
size_t heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}
constexpr int kCommands = 10000;
constexpr int kJournalCommands = 100000;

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

// Odd ids simple, even ones colour-dimmed.
std::unique_ptr<Zir::Enginery> rgbw(int id)
{
    auto e = std::make_unique<Zir::Enginery>();
    e->fill(QJsonObject{{"id", id},
                        {"key", QStringLiteral("{00000000-0000-4000-8000-%1}").arg(id, 12, 10, QLatin1Char('0'))},
                        {"name", QStringLiteral("Strip %1").arg(id)},
                        {"type", "RgbwLight"},
                        {"recipe", QJsonObject{{"type", id & 1 ? "Simple" : "Rgbw"}, {"ingredients", QJsonArray()}}},
                        {"attributes", QJsonObject{{"power", 30}}}});
    return e;
}

void send(BelvoTest::RecordingNavoManager& manager, int device, R::ClassId::Enum cls, R::SynDataBase* data)
{
    const QUuid key = QUuid::createUuid();
    R::SynItem item(&key, 0LL);
    item.setAction(R::Action::set);
    auto* address = new R::Address;
    address->setId(device);
    address->setCls(int(cls));
    item.set_address(address);
    item.set_data(data);
    QMutexLocker lock(&manager.mutex());
    manager.variableManager().processItem(&item);
}

// Level commands that alternate between two values: n counts the passes over the twins, so that
// every command changes its light.
void command(BelvoTest::RecordingNavoManager& manager, int device, int n)
{
    send(manager, device, R::ClassId::DimmingLight_BrightnessLevel,
         R::createAtom(static_cast<unsigned char>(n & 1 ? 30 : 70)));
}

// Colour commands that alternate the same way, each with white.
void colourCommand(BelvoTest::RecordingNavoManager& manager, int device, int n)
{
    send(manager, device, R::ClassId::RgbwLight_Color,
         R::createAtom(n & 1 ? QRGBWhite(10000, 5020, 0, 2000) : QRGBWhite(0, 5020, 10000, 8000)));
}

template<class Twin>
struct Project
{
    explicit Project(std::unique_ptr<Zir::Enginery> (*make)(int))
    {
        options.setProjectSrc(ProjectSrc::Demo);
        options.setUseJSONPacketsInDemo(true);
        manager.setKeepItems(false);
        history.reset(new HistoryCouple(9999, QStringLiteral("History"), &manager));
        for (int i = 1; i <= kTwins; ++i) {
            records.push_back(make(i));
            twins.push_back(std::make_unique<Twin>(records.back().get(), providers, &manager, history));
        }
    }

    System::CoreOptions options;
    BelvoTest::RecordingNavoManager manager;
    QSharedPointer<HistoryCouple> history;
    QVector<QSharedPointer<ProviderShell>> providers;
    std::vector<std::unique_ptr<Zir::Enginery>> records;
    std::vector<std::unique_ptr<Twin>> twins;
};

struct Twins : Project<DimmingLightCouple>
{
    Twins() : Project(dimmer) {}
};

void BM_TwinCommands(benchmark::State& state)
{
    Twins twins;
    for (auto _ : state)
        for (int n = 0; n < kCommands; ++n)
            command(twins.manager, n % kTwins + 1, n / kTwins);
    state.SetItemsProcessed(state.iterations() * kCommands);
}

// Mode-0 units registered as the twins' level units are: an acknowledgement and a state each,
// nothing recorded.
void BM_BareUnitCommands(benchmark::State& state)
{
    BelvoTest::RecordingNavoManager manager;
    manager.setKeepItems(false);
    std::vector<std::unique_ptr<R::LbkFUnit<unsigned char>>> units;
    for (int i = 1; i <= kTwins; ++i) {
        auto unit = std::make_unique<R::LbkFUnit<unsigned char>>();
        unit->setClsId(R::ClassId::DimmingLight_BrightnessLevel);
        unit->link(&manager);
        manager.variableManager().registerClassId(qMakePair(i, int(R::ClassId::DimmingLight_BrightnessLevel)),
                                                  unit.get());
        units.push_back(std::move(unit));
    }
    for (auto _ : state)
        for (int n = 0; n < kCommands; ++n)
            command(manager, n % kTwins + 1, n / kTwins);
    state.SetItemsProcessed(state.iterations() * kCommands);
}

// Heap bytes the journal keeps per record, against the record's compact JSON text.
void BM_JournalBytesPerRecord(benchmark::State& state)
{
    Twins twins;
    auto* journal = dynamic_cast<HistoryLbkResource*>(twins.history->getLoopbackResource());
    double heapPerRecord = 0, jsonPerRecord = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        const int recordsBefore = journal->records().size();
        for (int n = 0; n < kJournalCommands; ++n)
            command(twins.manager, n % kTwins + 1, n / kTwins);
        const JournalRecords records = journal->records();
        const double added = records.size() - recordsBefore;
        heapPerRecord = double(heapInUse() - before) / added;
        qint64 json = 0;
        for (int i = recordsBefore; i < records.size(); i += 100)
            json += QJsonDocument(records.at(i)->save()).toJson(QJsonDocument::Compact).size();
        jsonPerRecord = double(json) / double((records.size() - recordsBefore + 99) / 100);
    }
    state.counters["heap_bytes_per_record"] = heapPerRecord;
    state.counters["json_bytes_per_record"] = jsonPerRecord;
}

// To set against BM_TwinCommands: as many colour commands to RGBW twins, half of them simple
// and half colour-dimmed, each recorded in the journal.
void BM_RgbwColourCommands(benchmark::State& state)
{
    Project<RgbwLightCouple> twins(rgbw);
    for (auto _ : state)
        for (int n = 0; n < kCommands; ++n)
            colourCommand(twins.manager, n % kTwins + 1, n / kTwins);
    state.SetItemsProcessed(state.iterations() * kCommands);
}

// The simulated subsystem matches its scenes after every member change: one pass over the
// twins with a value each does not hold.
template<class Twin>
void matchScenes(benchmark::State& state, Project<Twin>& twins, const QVariant& item)
{
    int matches = 0;
    for (auto _ : state)
        for (const auto& twin : twins.twins)
            matches += twin->isMatchSceneItem(item);
    benchmark::DoNotOptimize(matches);
    state.SetItemsProcessed(state.iterations() * kTwins);
}

void BM_DimmableSceneMatch(benchmark::State& state)
{
    Twins twins;
    matchScenes(state, twins, QVariant(42u));
}

void BM_RgbwSceneMatch(benchmark::State& state)
{
    Project<RgbwLightCouple> twins(rgbw);
    matchScenes(state, twins, QVariant::fromValue(QRGBWData(42, QColor::fromRgb(1, 2, 3), 4)));
}

} // namespace

BENCHMARK(BM_TwinCommands)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareUnitCommands)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RgbwColourCommands)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DimmableSceneMatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RgbwSceneMatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JournalBytesPerRecord)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    registerHistoryMakers();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
