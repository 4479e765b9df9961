// Commands through the in-process gateway, as the session writes them, to a demo project of
// dimmable twins against the same commands to bare simulated units that answer by themselves,
// and what the demo journal holds per recorded command; colour commands to RGBW twins against
// level commands to the dimmable ones, and the scene match of both kinds.
//
// Timed: from the command packets written to the gateway to every answer queued in its
// conveyors (the twin's journal record included); the conveyors are emptied outside the timing.
#include "FileGateway.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/history/HistoryCouple.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/lighting/simulated/DimmingLightCouple.h"
#include "entities/lighting/simulated/RgbwLightCouple.h"
#include "entities/registration/EntityRegistration.h"
#include "history/HistoryRegistration.h"
#include "history/demo/HistoryLbkResource.h"
#include "model/Enginery.h"
#include "packets/holders/AtomData.h"
#include "packets/items/Address.h"
#include "packets/items/Prepare.h"
#include "packets/items/SynItem.h"
#include "packets/units/simulated/LbkFUnit.h"
#include "sync/session/LNavoStreamWrapper.h"
#include "sync/gateway/QPnxService.h"
#include "sync/variables/VariableManager.h"

#include "support/RecordingNavoManager.h"
#include "support/ZipArchive.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>
#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count; its header is not installed everywhere.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <ctime>
#include <memory>
#include <vector>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using namespace Vesk::Orvel::Synchronizer;
namespace R = Vesk::Orvel::Rozodu;

namespace {

constexpr int kTwins = 1000;
constexpr int kCommands = 10000;
constexpr int kJournalCommands = 100000;

// Heap bytes in use; the address sanitizer keeps its own heap, which malloc's counters miss.
size_t heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

QJsonObject dimmer(int id)
{
    return QJsonObject{{"id", id},
                       {"key", QStringLiteral("{00000000-0000-4000-8000-%1}").arg(id, 12, 10, QLatin1Char('0'))},
                       {"name", QStringLiteral("Dimmer %1").arg(id)},
                       {"type", "DimmingLight"},
                       {"attributes", QJsonObject{{"lowerLimit", 0}, {"upperLimit", 100}, {"power", 40}}}};
}

// Odd ids simple, even ones colour-dimmed.
QJsonObject rgbw(int id)
{
    return QJsonObject{{"id", id},
                       {"key", QStringLiteral("{00000000-0000-4000-8000-%1}").arg(id, 12, 10, QLatin1Char('0'))},
                       {"name", QStringLiteral("Strip %1").arg(id)},
                       {"type", "RgbwLight"},
                       {"recipe", QJsonObject{{"type", id & 1 ? "Simple" : "Rgbw"}, {"ingredients", QJsonArray()}}},
                       {"attributes", QJsonObject{{"power", 30}}}};
}

using Light = QJsonObject (*)(int);

// A demo project of `devices` lights of one kind (none for the bare units' gateway).
QByteArray project(int devices, Light light = dimmer)
{
    QJsonArray engineries;
    for (int i = 1; i <= devices; ++i)
        engineries.append(light(i));
    return BelvoBench::twinProject("Twins", engineries);
}

// A command's function and value; `pass` counts the passes over the lights, so that two values
// alternate per light and every command changes it.
using Command = std::pair<R::ClassId::Enum, R::SynDataBase*> (*)(int pass);

std::pair<R::ClassId::Enum, R::SynDataBase*> levelCommand(int pass)
{
    return {R::ClassId::DimmingLight_BrightnessLevel, R::createAtom(static_cast<unsigned char>(pass & 1 ? 30 : 70))};
}

// Each with white.
std::pair<R::ClassId::Enum, R::SynDataBase*> colourCommand(int pass)
{
    return {R::ClassId::RgbwLight_Color,
            R::createAtom(pass & 1 ? QRGBWhite(10000, 5020, 0, 2000) : QRGBWhite(0, 5020, 10000, 8000))};
}

// Commands as the session writes them, one packet each.
QVector<QByteArray> commandPackets(int count, Command command = levelCommand)
{
    QVector<QByteArray> packets;
    packets.reserve(count);
    BelvoBench::SynPackets writer;
    for (int n = 0; n < count; ++n) {
        const QUuid key = QUuid::createUuid();
        auto* item = new R::SynItem(&key, 0LL);
        item->setAction(R::Action::set);
        auto* address = new R::Address;
        address->setId(n % kTwins + 1);
        const auto [function, value] = command(n / kTwins);
        address->setCls(int(function));
        item->set_address(address);
        item->set_data(value);
        packets.append(writer.packet(item));
    }
    return packets;
}

// One gateway serving a project of that many lights from a file.
class Gateway : public BelvoBench::FileGateway
{
public:
    explicit Gateway(int devices, Light light = dimmer) : FileGateway(project(devices, light)) {}

    // Lets every answer fall due and hands it to the (unread) session side.
    void drain()
    {
        QThread::msleep(150);
        release();
    }
};

// Runs the packets through the gateway per iteration; the answers are released untimed.
void runCommands(benchmark::State& state, Gateway& gateway)
{
    const QVector<QByteArray> packets = commandPackets(kCommands);
    int answers = 0;
    for (auto _ : state) {
        gateway.send(packets);
        state.PauseTiming();
        answers = gateway.pending();
        gateway.drain();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCommands);
    state.counters["answers_per_command"] = double(answers) / kCommands;
}

struct Options
{
    Options()
    {
        options.setProjectSrc(ProjectSrc::Demo);
        options.setUseJSONPacketsInDemo(true);
    }
    System::CoreOptions options;
};

void BM_TwinCommands(benchmark::State& state)
{
    Options options;
    Gateway gateway(kTwins);
    runCommands(state, gateway);
}

// Mode-0 units registered under the twins' level functions: an acknowledgement and a state
// each, nothing recorded. Registered for the gateway's life, which they outlive.
class BareUnits : public BelvoBench::BareUnits<R::LbkFUnit<unsigned char>>
{
public:
    explicit BareUnits(Gateway& gateway) : BelvoBench::BareUnits<R::LbkFUnit<unsigned char>>(gateway, kTwins, R::ClassId::DimmingLight_BrightnessLevel)
    {
        // The twin's delays, so that the answers fall due between rounds as the twin's do.
        for (int i = 1; i <= kTwins; ++i) {
            unit(i).setAckDelay(10);
            unit(i).setSynDelay(40);
        }
    }
};

void BM_BareUnitCommands(benchmark::State& state)
{
    Options options;
    Gateway gateway(0);
    BareUnits units(gateway);
    runCommands(state, gateway);
}

using BelvoBench::threadSeconds;

// The same rounds to two gateways in turn, so that both see the same machine: the ratio of
// their times per command is the first one's cost against the second's.
void alternate(benchmark::State& state, Gateway& first, const QVector<QByteArray>& firstPackets, Gateway& second,
               const QVector<QByteArray>& secondPackets, const char* firstName, const char* secondName)
{
    double firstSeconds = 0, secondSeconds = 0;
    for (auto _ : state) {
        double start = threadSeconds();
        first.send(firstPackets);
        firstSeconds += threadSeconds() - start;
        start = threadSeconds();
        second.send(secondPackets);
        secondSeconds += threadSeconds() - start;
        state.PauseTiming();
        first.drain();
        second.drain();
        state.ResumeTiming();
    }
    const double commands = double(state.iterations()) * kCommands;
    state.counters[std::string(firstName) + "_commands_per_s"] = commands / firstSeconds;
    state.counters[std::string(secondName) + "_commands_per_s"] = commands / secondSeconds;
    state.counters[std::string(firstName) + "_over_" + secondName] = firstSeconds / secondSeconds;
}

void BM_TwinAgainstBare(benchmark::State& state)
{
    Options options;
    Gateway twins(kTwins);
    Gateway bare(0);
    BareUnits units(bare);
    const QVector<QByteArray> packets = commandPackets(kCommands);
    alternate(state, twins, packets, bare, packets, "twin", "bare");
}

// Colour commands to RGBW twins, half of them simple and half colour-dimmed, each recorded in the
// journal, against as many level commands to the dimmable twins.
void BM_RgbwAgainstDimmable(benchmark::State& state)
{
    Options options;
    Gateway colour(kTwins, rgbw);
    Gateway dimmable(kTwins);
    alternate(state, colour, commandPackets(kCommands, colourCommand), dimmable, commandPackets(kCommands), "rgbw",
              "dimmable");
}

// The simulated subsystem matches its scenes after every member change: one pass over 1,000
// twins with a value each does not hold.
template<class Twin>
void matchScenes(benchmark::State& state, Light light, const QVariant& item)
{
    Options options;
    BelvoTest::RecordingNavoManager manager;
    manager.setKeepItems(false);
    QSharedPointer<HistoryCouple> history;
    QVector<QSharedPointer<ProviderShell>> providers;
    std::vector<std::unique_ptr<Zir::Enginery>> records;
    std::vector<std::unique_ptr<Twin>> twins;
    for (int i = 1; i <= kTwins; ++i) {
        records.push_back(std::make_unique<Zir::Enginery>());
        records.back()->fill(light(i));
        twins.push_back(std::make_unique<Twin>(records.back().get(), providers, &manager, history));
    }
    int matches = 0;
    for (auto _ : state)
        for (const auto& twin : twins)
            matches += twin->isMatchSceneItem(item);
    benchmark::DoNotOptimize(matches);
    state.SetItemsProcessed(state.iterations() * kTwins);
}

void BM_DimmableSceneMatch(benchmark::State& state)
{
    matchScenes<DimmingLightCouple>(state, dimmer, QVariant(42u));
}

void BM_RgbwSceneMatch(benchmark::State& state)
{
    matchScenes<RgbwLightCouple>(state, rgbw, QVariant::fromValue(QRGBWData(42, QColor::fromRgb(1, 2, 3), 4)));
}

// Heap bytes the journal keeps per record, against the record's compact JSON text.
void BM_JournalBytesPerRecord(benchmark::State& state)
{
    Options options;
    Gateway gateway(kTwins);
    auto* registry = dynamic_cast<LbkEntities*>(gateway.service().registry());
    auto* history = registry ? qobject_cast<HistoryCouple*>(registry->history().data()) : nullptr;
    auto* journal = history ? dynamic_cast<HistoryLbkResource*>(history->getLoopbackResource()) : nullptr;
    if (!journal)
        qFatal("the project has no demo journal");
    const QVector<QByteArray> packets = commandPackets(kCommands);
    double heapPerRecord = 0, jsonPerRecord = 0;
    for (auto _ : state) {
        // One round first, so that the gateway's own buffers have grown before counting.
        gateway.send(packets);
        gateway.drain();
        malloc_trim(0);
        const size_t before = heapInUse();
        const int recordsBefore = journal->records().size();
        for (int done = 0; done < kJournalCommands; done += kCommands) {
            gateway.send(packets);
            gateway.drain();
        }
        malloc_trim(0);
        const size_t after = heapInUse();
        const JournalRecords records = journal->records();
        const int added = records.size() - recordsBefore;
        heapPerRecord = double(after - before) / added;
        qint64 json = 0;
        int sampled = 0;
        for (int i = recordsBefore; i < records.size(); i += 100, ++sampled)
            json += QJsonDocument(records.at(i)->save()).toJson(QJsonDocument::Compact).size();
        jsonPerRecord = double(json) / sampled;
        state.counters["records"] = added;
    }
    state.counters["heap_bytes_per_record"] = heapPerRecord;
    state.counters["json_bytes_per_record"] = jsonPerRecord;
}

} // namespace

BENCHMARK(BM_TwinCommands)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareUnitCommands)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TwinAgainstBare)->Unit(benchmark::kMillisecond)->MinTime(4.0);
BENCHMARK(BM_RgbwAgainstDimmable)->Unit(benchmark::kMillisecond)->MinTime(4.0);
BENCHMARK(BM_DimmableSceneMatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RgbwSceneMatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JournalBytesPerRecord)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    registerEntityClasses(EntityFactory::live(), EntityFactory::simulated());
    registerSimulatedRegistry(EntityFactory::simulated());
    registerHistoryMakers();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
