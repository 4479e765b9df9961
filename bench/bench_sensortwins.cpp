// The controller family's combined sensors and the street-light dimmer in demo mode, each
// against the bare work it stands for, side by side in one run, the ratios printed with their
// goals:
// - initial burst: the gateway gathering what 1,000 sensors (light and presence in turn, each
//   bound to a device) announce to a new session, their binding and bound device, against
//   preparing the same 2,000 state items with prepareAtomSt alone (goal: at most 1.5 times);
// - street-light get: the ten-function get of 500 dimmers through the gateway to their twins
//   against the same gets to bare simulated units of the same kinds registered under the same
//   keys (goal: at most 1.3 times).
#include "FileGateway.h"
#include "SideBySide.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/hardware/HardwareEntities.h"
#include "entities/hardware/HardwareLayouts.h"
#include "packets/items/Address.h"
#include "packets/items/ItemBuilders.h"
#include "packets/units/simulated/LbkFUnit.h"
#include "sync/gateway/ISimulatedRegistry.h"

#include <QLoggingCategory>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;
namespace L = Vesk::Orvel::Logic::Entities::HardwareLayout;

namespace {

constexpr int kSensors = 1000;
constexpr int kStreetLights = 500;
constexpr double kBurstGoal = 1.5;
constexpr double kGetGoal = 1.3;

QJsonObject record(int id, const char* type, const QJsonObject& more)
{
    QJsonObject o{{"id", id},
                  {"key", QStringLiteral("{00000000-0000-4000-8000-%1}").arg(id, 12, 10, QLatin1Char('0'))},
                  {"name", QStringLiteral("%1 %2").arg(QLatin1String(type)).arg(id)},
                  {"type", QLatin1String(type)}};
    for (auto it = more.begin(); it != more.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

QByteArray member(const char* name, const QJsonArray& list)
{
    return QJsonDocument(QJsonObject{{QLatin1String(name), list}}).toJson(QJsonDocument::Compact);
}

// Project 1 with a Sopra server, one manager of the type and the providers, ids from 1.
QByteArray hardwareProject(const char* managerType, const QJsonObject& managerAttributes, const QJsonArray& providers)
{
    const QJsonObject header{{"version", "4.2"}, {"project", QJsonObject{{"id", 1}, {"name", "Sensors"}}}};
    const QJsonArray servers{record(100001, "Sopra", {{"attributes", QJsonObject{{"ip", "127.0.0.1"}, {"port", 8090},
                                                                                 {"serial", "S-1"}, {"tickRate", 100},
                                                                                 {"failureOffset", 5}}}})};
    const QJsonArray managers{record(100002, managerType, {{"serverID", 100001}, {"attributes", managerAttributes}})};
    QMap<QString, QByteArray> members;
    members["header.json"] = QJsonDocument(QJsonObject{{"header", header}}).toJson(QJsonDocument::Compact);
    members["servers.json"] = member("servers", servers);
    members["managers.json"] = member("managers", managers);
    members["providers.json"] = member("providers", providers);
    return BelvoTest::zipArchive(members);
}

const char* sensorType(int id)
{
    return id % 2 ? "KestraDaliCombiLight" : "KestraDaliCombiPresence";
}

QByteArray sensorProject()
{
    QJsonArray providers;
    for (int id = 1; id <= kSensors; ++id)
        providers.append(record(id, sensorType(id), {{"managerID", 100002},
                                                     {"attributes", QJsonObject{{"binding", "Device"}, {"device", id % 64}}}}));
    return hardwareProject("KestraDali",
                           {{"class", 1}, {"module", 1}, {"channel", 1}, {"interface", 1}, {"pollRate", 1000}}, providers);
}

QByteArray streetLightProject(int count)
{
    QJsonArray providers;
    for (int id = 1; id <= count; ++id)
        providers.append(record(id, "UbroDimmer", {{"managerID", 100002},
                                                   {"attributes", QJsonObject{{"devEui", QStringLiteral("%1").arg(id, 16, 16, QLatin1Char('0'))}}}}));
    return hardwareProject("Ubro",
                           {{"ssl", false}, {"upLink", "up"}, {"downLink", "down"}, {"latitude", 57.6}, {"longitude", 39.9},
                            {"altitude", 120}, {"broadcast", "all"}, {"login", "demo"}, {"password", "demo"}},
                           providers);
}

// Demo mode in items, with the gateway's registry over the hardware classes alone.
struct Demo
{
    Demo()
    {
        options.setProjectSrc(ProjectSrc::Demo);
        options.setUseJSONPacketsInDemo(true);
        E::registerHardwareEntities(live, simulated);
        const E::EntityFactory* factory = &simulated;
        Synchronizer::setSimulatedRegistryMaker([factory](Synchronizer::INavoManager* manager, int projectId) {
            return QSharedPointer<Synchronizer::ISimulatedRegistry>(
                QSharedPointer<E::LbkEntities>(new E::LbkEntities(manager, projectId, *factory)));
        });
    }
    ~Demo() { Synchronizer::setSimulatedRegistryMaker(nullptr); }

    System::CoreOptions options;
    E::EntityFactory live{E::FactorySide::Live};
    E::EntityFactory simulated{E::FactorySide::Simulated};
};

void BM_InitialBurst(benchmark::State& state)
{
    Demo demo;
    BelvoBench::FileGateway gateway(sensorProject());
    auto* registry = dynamic_cast<E::LbkEntities*>(gateway.service().registry());
    if (!registry || registry->providers().size() != kSensors)
        qFatal("the sensors' project has no twins");
    // What each sensor announces: its binding, then its bound device.
    std::vector<std::pair<int, int>> bound;
    for (int id = 1; id <= kSensors; ++id)
        bound.emplace_back(id, id % 64);
    const int deviceFunction = L::DaliGearFunction::BindingDevice;
    const int bindingFunction = L::DaliGearFunction::Binding;
    QVector<R::SynItem*> byHand;
    byHand.reserve(2 * kSensors);
    int announced = 0;
    BelvoBench::sideBySideRounds(
        state,
        {{"prepareInitial",
          [&] {
              gateway.release();
          },
          [&] {
              const int before = gateway.service().pendingStateItems();
              gateway.service().prepareInitial(gateway.service().sessionKey());
              announced = gateway.service().pendingStateItems() - before;
          }},
         {"prepareAtomSt",
          [&] {
              qDeleteAll(byHand);
              byHand.clear();
          },
          [&] {
              for (const auto& [id, device] : bound) {
                  const int sensor = id % 2 ? int(R::ClassId::KestraDaliCombiLight) : int(R::ClassId::KestraDaliCombiPresence);
                  auto* binding = new R::Address;
                  binding->setId(id);
                  binding->setCls(sensor + bindingFunction);
                  byHand.append(R::prepareAtomSt<unsigned char>(2, binding));
                  auto* address = new R::Address;
                  address->setId(id);
                  address->setCls(sensor + deviceFunction);
                  byHand.append(R::prepareAtomSt<unsigned char>(static_cast<unsigned char>(device), address));
              }
          }}});
    qDeleteAll(byHand);
    gateway.release();
    state.counters["items"] = double(announced);
    BelvoBench::checkGoal(state, "initial burst", "prepareInitial/prepareAtomSt", kBurstGoal);
}

// Bare units of the kind of one street-light function under its key for the ids 1..count, with
// the twins' delays (the kind's own).
template<class T>
using Bare = BelvoBench::BareUnits<R::LbkFUnit<T>>;

void BM_StreetLightGets(benchmark::State& state)
{
    Demo demo;
    BelvoBench::FileGateway twins(streetLightProject(kStreetLights));
    auto* registry = dynamic_cast<E::LbkEntities*>(twins.service().registry());
    if (!registry || registry->providers().size() != kStreetLights)
        qFatal("the street lights' project has no twins");
    BelvoBench::FileGateway bare(streetLightProject(0));
    using D = L::UbroDimmer;
    Bare<QDateTime> time(bare, kStreetLights, D::time);
    Bare<unsigned int> operTime(bare, kStreetLights, D::operTime);
    Bare<double> latitude(bare, kStreetLights, D::latitude);
    Bare<double> longitude(bare, kStreetLights, D::longitude);
    Bare<int> altitude(bare, kStreetLights, D::altitude);
    Bare<signed char> tilt(bare, kStreetLights, D::tilt);
    Bare<unsigned short> illumination(bare, kStreetLights, D::illumination);
    Bare<signed char> temp(bare, kStreetLights, D::temp);
    Bare<signed char> tempMin(bare, kStreetLights, D::tempMin);
    Bare<signed char> tempMax(bare, kStreetLights, D::tempMax);
    // The inspector's bundle per dimmer, one packet per get as the session writes them.
    QVector<QByteArray> packets;
    BelvoBench::SynPackets writer;
    for (int id = 1; id <= kStreetLights; ++id)
        for (auto cls : D::channels) {
            const QUuid key = QUuid::createUuid();
            auto* item = new R::SynItem(&key, 0LL);
            item->setAction(R::Action::get);
            auto* address = new R::Address;
            address->setId(id);
            address->setCls(int(cls));
            item->set_address(address);
            packets.append(writer.packet(item));
        }
    BelvoBench::alternateCommands(state, twins, bare, packets, "get");
    BelvoBench::checkGoal(state, "street-light gets", "twins/bare", kGetGoal);
}

} // namespace

BENCHMARK(BM_InitialBurst)->Unit(benchmark::kMillisecond)->Iterations(41);
BENCHMARK(BM_StreetLightGets)->Unit(benchmark::kMillisecond)->Iterations(11);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BelvoBench::printGoals();
    return 0;
}
