// The DALI line of demo mode played by its twins, against the work beneath them, each pair in
// the same run, the ratios printed with the goal each should meet:
// - scan: a run to the bus of a DALI manager with 64 control-gear twins through the in-process
//   gateway, from the packet written to its 130 answers waiting on the gateway's conveyors (the
//   acknowledgement, 64 found events, 64 progress values, the final 100), against building the
//   same 64 scan records from the same twins with toScanKestraDali and saving them, nothing
//   more (goal: at most 1.5 times);
// - gets: 10,000 gets on the gear's functions (a level, an identity text and the fade rate in
//   turn) through the gateway to the twins, against the same gets to bare simulated units of
//   those kinds registered under the same keys (goal: at most 1.3 times).
#include "FileGateway.h"
#include "GatewayTicks.h"
#include "SideBySide.h"

#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/core/tiers/ProviderCouple.h"
#include "entities/hardware/simulated/LbkBusFUnit.h"
#include "entities/registration/EntityRegistration.h"
#include "packets/dali/BusSaveRequestData.h"
#include "packets/dali/ScanDevices.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "packets/units/simulated/LbkEnumFUnit.h"
#include "packets/units/simulated/LbkFUnit.h"
#include "support/ZipArchive.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using namespace Vesk::Orvel::Synchronizer;
namespace R = Vesk::Orvel::Rozodu;

namespace {

constexpr int kGear = 64;
constexpr int kLine = 100;
constexpr int kServer = 200;
constexpr int kGets = 10000;
// The acknowledgement, a found event and a progress value per device, the final progress.
constexpr int kScanAnswers = 1 + 2 * kGear + 1;

constexpr double kScanGoal = 1.5;
constexpr double kGetGoal = 1.3;

// The gear's functions the gets ask, each of another unit kind.
constexpr R::ClassId::Enum kLevel = R::ClassId::DaliDimmer_MinLevelRaw;
constexpr R::ClassId::Enum kText = R::ClassId::DaliDimmer_Gtin;
constexpr R::ClassId::Enum kFade = R::ClassId::DaliDimmer_FadeRate;

QJsonObject record(const char* type, int id)
{
    return QJsonObject{{"id", id},
                       {"key", QStringLiteral("{00000000-0000-4000-8000-%1}").arg(id, 12, 10, QLatin1Char('0'))},
                       {"name", QStringLiteral("%1 %2").arg(QLatin1String(type)).arg(id)},
                       {"type", type}};
}

QByteArray member(const char* key, const QJsonArray& records)
{
    return QJsonDocument(QJsonObject{{key, records}}).toJson(QJsonDocument::Compact);
}

// A server with one DALI line holding `gear` dimmers (ids 1 to gear) at the short addresses 0
// upwards.
QByteArray lineProject(int gear)
{
    QMap<QString, QByteArray> members;
    const QJsonObject header{{"version", "4.2"}, {"project", QJsonObject{{"id", 1}, {"name", "DALI twins"}}}};
    members["header.json"] = QJsonDocument(QJsonObject{{"header", header}}).toJson(QJsonDocument::Compact);
    QJsonObject server = record("Sopra", kServer);
    server.insert("attributes", QJsonObject{{"ip", "127.0.0.1"}, {"port", 8090}, {"serial", "SP-1"}});
    members["servers.json"] = member("servers", {server});
    QJsonObject line = record("Dali", kLine);
    line.insert("serverID", kServer);
    line.insert("attributes", QJsonObject{{"bus", "dali/0"}, {"pollRate", 1000}});
    members["managers.json"] = member("managers", {line});
    QJsonArray providers;
    for (int i = 1; i <= gear; ++i) {
        QJsonObject dimmer = record("DaliDimmer", i);
        dimmer.insert("managerID", kLine);
        dimmer.insert("attributes", QJsonObject{{"binding", "Device"}, {"device", i - 1}});
        providers.append(dimmer);
    }
    members["providers.json"] = member("providers", providers);
    return BelvoTest::zipArchive(members);
}

using BelvoBench::DemoOptions;

bool skipWithoutTwins(benchmark::State& state)
{
    for (const char* twin : {"DaliCouple", "JointDaliDmRlCouple"})
        if (!EntityFactory::simulated().contains(QString::fromLatin1(twin))) {
            state.SkipWithError("no DALI twins in the program's simulated factory");
            return true;
        }
    return false;
}

QByteArray runPacket()
{
    BelvoBench::SynPackets writer;
    const QUuid key = QUuid::createUuid();
    auto* item = new R::SynItem(&key, 0LL);
    item->setAction(R::Action::run);
    auto* address = new R::Address;
    address->setId(kLine);
    address->setCls(int(R::ClassId::Dali_Bus));
    item->set_address(address);
    auto* request = new R::BusSaveRequestData;
    request->set_index(0);
    item->set_data(request);
    return writer.packet(item);
}

// (a) ---------------------------------------------------------------------------------------

void BM_Scan(benchmark::State& state)
{
    if (skipWithoutTwins(state))
        return;
    DemoOptions options;
    BelvoBench::FileGateway gateway(lineProject(kGear));
    auto* registry = dynamic_cast<LbkEntities*>(gateway.service().registry());
    if (!registry || registry->providers().size() != size_t(kGear)) {
        state.SkipWithError("the line's twins were not built");
        return;
    }
    std::vector<ProviderCouple*> twins;
    for (const auto& twin : registry->providers())
        twins.push_back(twin.data());
    const QVector<QByteArray> run{runPacket()};
    std::vector<double> scanTimes, bareTimes;
    int answers = 0;
    size_t saved = 0;
    bool scanFirst = true;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            const bool scan = (k == 0) == scanFirst;
            const double start = BelvoBench::threadSeconds();
            if (scan) {
                const int before = gateway.pending();
                gateway.send(run);
                scanTimes.push_back((BelvoBench::threadSeconds() - start) * 1e3);
                answers = gateway.pending() - before;
            } else {
                for (ProviderCouple* twin : twins) {
                    std::unique_ptr<R::DefaultDaliDevice> device(
                        R::toScanKestraDali(Zir::ProviderType::DaliDimmer, twin));
                    const QJsonObject object = device->save();
                    saved += size_t(object.size());
                }
                bareTimes.push_back((BelvoBench::threadSeconds() - start) * 1e3);
            }
        }
        scanFirst = !scanFirst;
    }
    benchmark::DoNotOptimize(saved);
    const double scanMs = BelvoBench::medianOf(scanTimes), bareMs = BelvoBench::medianOf(bareTimes);
    state.counters["scan_ms"] = scanMs;
    state.counters["records_ms"] = bareMs;
    if (bareMs > 0)
        state.counters["scan/records"] = scanMs / bareMs;
    state.counters["answers_per_run"] = answers;
    if (answers != kScanAnswers)
        state.SkipWithError("a run did not queue its 130 answers");
    BelvoBench::checkGoal(state, "scan", "scan/records", kScanGoal);
}

// (b) ---------------------------------------------------------------------------------------

// Gets in turn on the level, the text and the fade rate, each gear asked alike.
QVector<QByteArray> getPackets()
{
    const R::ClassId::Enum functions[] = {kLevel, kText, kFade};
    QVector<QByteArray> packets;
    packets.reserve(kGets);
    BelvoBench::SynPackets writer;
    for (int n = 0; n < kGets; ++n) {
        const QUuid key = QUuid::createUuid();
        auto* item = new R::SynItem(&key, 0LL);
        item->setAction(R::Action::get);
        auto* address = new R::Address;
        address->setId(n % kGear + 1);
        address->setCls(int(functions[(n / kGear) % 3]));
        item->set_address(address);
        packets.append(writer.packet(item));
    }
    return packets;
}

void BM_Gets(benchmark::State& state)
{
    if (skipWithoutTwins(state))
        return;
    DemoOptions options;
    BelvoBench::FileGateway twins(lineProject(kGear));
    BelvoBench::FileGateway bare(lineProject(0));
    BelvoBench::BareUnits<R::LbkFUnit<unsigned char>> levels(bare, kGear, kLevel);
    BelvoBench::BareUnits<R::LbkFUnit<QString>> texts(bare, kGear, kText);
    BelvoBench::BareUnits<R::LbkEnumFUnit<R::FadeRate::Enum>> fades(bare, kGear, kFade);
    BelvoBench::alternateCommands(state, twins, bare, getPackets(), "get");
    BelvoBench::checkGoal(state, "gets", "twins/bare", kGetGoal);
}

} // namespace

BENCHMARK(BM_Scan)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_Gets)->Unit(benchmark::kMillisecond)->Iterations(8);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\nbelvo.*.debug=false"));
    registerEntityClasses(EntityFactory::live(), EntityFactory::simulated());
    registerSimulatedRegistry(EntityFactory::simulated());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    BelvoBench::printGoals();
    return 0;
}
