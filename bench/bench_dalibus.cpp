// The DALI manager page's links of a bus state: a state of 64 scanned control gear mapped onto a
// DALI line of 512 dimmers, eight bound at each short address (the last in the line's order
// standing for it), against a bare nested walk over the same records, every scanned device
// against every provider; both side by side in one run, on the real live classes over a
// recording session manager.
#include "RegistryBuilds.h"
#include "SideBySide.h"

#include "entities/core/registry/CoreEntities.h"
#include "entities/core/shells/ProviderShell.h"
#include "entities/core/tiers/ManagerObject.h"
#include "entities/hardware/HardwareEntities.h"
#include "model/Provider.h"
#include "packets/dali/ScanResult.h"
#include "packets/interfaces/live/lighting/JIOVLDaliDevice.h"
#include "ui/inspector/dali/DaliBusRows.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QMap>

#include <memory>

namespace E = Vesk::Orvel::Logic::Entities;
namespace H = Vesk::Orvel::Logic::HardwareControls;
namespace R = Vesk::Orvel::Rozodu;

namespace {

constexpr int kLine = 11;
constexpr int kAddresses = 64;
constexpr int kPerAddress = 8;

struct Line
{
    BelvoTest::RecordingNavoManager manager;
    std::unique_ptr<E::EntityFactory> factory;
    QSharedPointer<E::OVLEntities> registry;
    R::ScanResult state;
};

Line* g_line = nullptr;

bool makeLine()
{
    g_line = new Line;
    RegistryTest::ProjectJson records;
    records.server(1, "Sopra").manager(kLine, "Dali", 1, QJsonObject{{"bus", "dali/1"}, {"pollRate", 1000}});
    for (int n = 0; n < kAddresses * kPerAddress; ++n)
        records.provider(100 + n, "DaliDimmer", kLine,
                         QJsonObject{{"binding", "Device"}, {"group", 0}, {"device", n % kAddresses}});
    g_line->factory = std::make_unique<E::EntityFactory>(E::FactorySide::Live);
    E::EntityFactory simulated(E::FactorySide::Simulated);
    E::registerCoreEntities(*g_line->factory, simulated);
    E::registerHardwareEntities(*g_line->factory, simulated);
    g_line->registry = BelvoBench::buildOnLoader(records.root(), g_line->manager, nullptr, *g_line->factory);
    QJsonArray devices;
    for (int address = kAddresses - 1; address >= 0; --address)
        devices.append(QJsonObject{{"address", address}, {"types", QJsonArray{6}}});
    g_line->state.fill(QJsonObject{{"managerID", kLine}, {"managerType", "Dali"}, {"scanIndex", 0},
                                   {"scanTime", "2026-01-01T00:00:00"}, {"scanData", QJsonObject{{"devices", devices}}}});
    return g_line->registry && g_line->registry->getManager(kLine);
}

// What the page's rule comes to without its one pass per list: every device against every
// provider of the line.
QMap<int, int> nestedWalk(const E::ManagerObject& manager, const R::DefaultDaliScanData& data)
{
    QMap<int, int> links;
    for (const auto& device : data.devices) {
        const int address = device->get_address() ? device->get_address()->value() : -1;
        for (const QSharedPointer<E::ProviderShell>& provider : manager.providers()) {
            if (provider->record()->get_type() != Vesk::Orvel::Zir::ProviderType::DaliDimmer)
                continue;
            const auto* bound = dynamic_cast<const R::JIOVLDaliDevice*>(provider.data());
            if (!bound)
                continue;
            const R::BusBinder binder = bound->binder();
            if (binder.binding() == Vesk::Orvel::Zir::BusBinding::Device && binder.address() == address)
                links.insert(address, provider->devId());
        }
    }
    return links;
}

} // namespace

static void BM_BusLinks(benchmark::State& state)
{
    const QSharedPointer<E::ManagerObject> manager = g_line->registry->getManager(kLine);
    const auto* data = dynamic_cast<const R::DefaultDaliScanData*>(g_line->state.get_scanData());
    int linked = 0;
    int walked = 0;
    BelvoBench::sideBySide(state, {{"links", [&] { linked = H::busLinks(*manager, g_line->state).size(); }},
                                   {"nested", [&] { walked = nestedWalk(*manager, *data).size(); }}});
    state.counters["linked"] = linked;
    state.counters["walked"] = walked;
}
BENCHMARK(BM_BusLinks)->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!makeLine())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
