// The hardware tiers built by the live registry against the registry's generic classes, the
// pair in the same run, the ratio printed with its goal:
// - build: 4 servers, 40 managers (KNX, street-light, Modbus, relay-controller and mail managers)
//   and 4,000 providers beneath them (KNX dimmers, relays, motors and temperature sensors,
//   street-light dimmers, Modbus points, relay channels, mailboxes) built on a loader thread and
//   moved, with the family's classes, against the same records built as generic classes (goal:
//   at most 1.3 times).
#include "RegistryBuilds.h"
#include "SideBySide.h"

#include "app/settings/CoreOptions.h"
#include "entities/hardware/HardwareEntities.h"
#include "entities/hardware/live/UbroDmObject.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QThread>

#include <benchmark/benchmark.h>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;

namespace {

constexpr int kServers = 4;
constexpr int kManagersPerServer = 10;
constexpr int kProvidersPerManager = 100;
constexpr double kBuildGoal = 1.3;

struct Kind
{
    const char* manager;
    QVector<const char*> providers; // in turn
    QJsonObject (*attributes)(int id);
};

QJsonObject knx(int id)
{
    return {{"state", QStringLiteral("1/%1/1").arg(id % 256)},
            {"control", QStringLiteral("1/%1/2").arg(id % 256)},
            {"stop", QStringLiteral("1/%1/3").arg(id % 256)}};
}
QJsonObject ubro(int id)
{
    return {{"devEui", QStringLiteral("70-B3-D5-00-00-00-%1").arg(id % 10000, 5, 10, QLatin1Char('0'))}};
}
QJsonObject modbus(int id)
{
    return {{"device", id % 200},
            {"engineryUnit", "pump"},
            {"reader", QJsonObject{{"register", id % 60000}, {"type", "InputRegister"}, {"valueType", "Float32BE"}}}};
}
QJsonObject relay(int id)
{
    return {{"channel", id % 16},
            {"engineryUnits", QJsonArray{QJsonObject{{"name", "valve"}, {"reader", QJsonObject{{"conversion", "x"}}}}}}};
}
QJsonObject mailbox(int id)
{
    return {{"alias", QStringLiteral("room.%1").arg(id)}};
}

RegistryTest::ProjectJson hardwareProject()
{
    const Kind kinds[] = {{"Knx", {"KnxDimmer", "KnxRelay", "KnxMotor", "KnxTemperatureSensor"}, knx},
                          {"Ubro", {"UbroDimmer"}, ubro},
                          {"Modbus", {"ModbusGeneric"}, modbus},
                          {"KestraRelay", {"KestraRelaySingle", "KestraRelayGroup"}, relay},
                          {"Ews", {"EwsRoom", "EwsEquipment"}, mailbox}};
    RegistryTest::ProjectJson json;
    int providerId = 10000;
    for (int s = 1; s <= kServers; ++s) {
        json.server(s, s % 2 ? "Sopra" : "Ferro");
        for (int m = 0; m < kManagersPerServer; ++m) {
            const Kind& kind = kinds[m % 5];
            const int managerId = 100 * s + m;
            json.manager(managerId, kind.manager, s);
            for (int p = 0; p < kProvidersPerManager; ++p, ++providerId)
                json.provider(providerId, kind.providers.at(p % kind.providers.size()), managerId,
                              kind.attributes(providerId));
        }
    }
    return json;
}

void BM_RegistryBuild(benchmark::State& state)
{
    const QSharedDataPointer<Zir::Root> root = hardwareProject().root();
    BelvoTest::RecordingNavoManager hardwareManager;
    BelvoTest::RecordingNavoManager genericManager;
    const EntityFactory& hardware = BelvoBench::liveFactoryWith<registerHardwareEntities>();
    QSharedPointer<OVLEntities> built;
    QSharedPointer<OVLEntities> generic;

    // One build of each first, to see that every tier was built, parented and moved.
    built = BelvoBench::buildOnLoader(root, hardwareManager, nullptr, hardware);
    generic = BelvoBench::buildOnLoader(root, genericManager, nullptr, BelvoBench::genericFactory());
    const size_t providers = size_t(kServers * kManagersPerServer * kProvidersPerManager);
    const size_t managers = size_t(kServers * kManagersPerServer);
    for (const auto& registry : {built, generic})
        if (registry->providers().size() != providers || registry->managers().size() != managers
            || registry->servers().size() != size_t(kServers))
            qFatal("a build holds %zu providers, %zu managers and %zu servers", registry->providers().size(),
                   registry->managers().size(), registry->servers().size());
    auto* dimmer = qobject_cast<UbroDmObject*>(built->getProvider(10100).data());
    if (!dimmer || !dimmer->zirParent() || dimmer->zirParent()->devId() != 101
        || dimmer->temp()->thread() != QThread::currentThread())
        qFatal("the first street-light dimmer was not built under its manager and moved");
    BelvoBench::drop(built);
    BelvoBench::drop(generic);

    BelvoBench::sideBySideRounds(
        state, {{"hardware", [&] { BelvoBench::drop(built); },
                 [&] { built = BelvoBench::buildOnLoader(root, hardwareManager, nullptr, hardware); }},
                {"generic", [&] { BelvoBench::drop(generic); },
                 [&] { generic = BelvoBench::buildOnLoader(root, genericManager, nullptr, BelvoBench::genericFactory()); }}});
    BelvoBench::drop(built);
    BelvoBench::drop(generic);
    state.SetItemsProcessed(state.iterations() * int64_t(providers + managers + kServers) * 2);
    BelvoBench::checkGoal(state, "build", "hardware/generic", kBuildGoal);
}

BENCHMARK(BM_RegistryBuild)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    System::CoreOptions options;
    options.setProjectSrc(ProjectSrc::MQTT);
    // The registries' notes on the classes not built yet would bury the table.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\nbelvo.*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    BelvoBench::printGoals();
    return 0;
}
