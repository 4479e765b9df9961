// The air-handling twins of demo mode against the parts beneath them or the registry's generic
// classes, each pair in the same run, the ratios printed with the goal each should meet:
// - commands: 10,000 mixed set and get commands (the target temperature, set and read in turn)
//   through the in-process gateway to 1,000 ventilation-unit twins, from the packets written to
//   the gateway to every answer queued in its conveyors, against the same commands to as many
//   bare mode-0 simulated units registered under the same keys (goal: at most 1.5 times);
// - build: 5,000 ventilation records (500 units of nine members: both filters, the humidifier,
//   the three heaters and coolers and the three recuperator kinds) built by the simulated
//   registry on a loader thread and moved, against the same project built from generic
//   registry-test classes (goal: at most 1.5 times), with the objects and function units each
//   side makes per record;
// - initial: the initial items of that build against as many state items made by hand (goal: at
//   most 1.5 times).
// Without the ventilation-unit twin in the program's simulated factory a benchmark is skipped
// with a note; member types whose twins are missing are left out of the build, its label says
// which.
#include "FileGateway.h"
#include "SideBySide.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/registration/EntityRegistration.h"
#include "entities/registry/GenericEntities.h"
#include "entities/registry/RegistryProject.h"
#include "history/HistoryRegistration.h"
#include "packets/holders/AtomData.h"
#include "packets/items/Address.h"
#include "packets/items/ItemBuilders.h"
#include "packets/items/Prepare.h"
#include "packets/items/SynItem.h"
#include "packets/units/simulated/LbkFUnit.h"
#include "sync/gateway/QPnxService.h"
#include "sync/session/LNavoStreamWrapper.h"
#include "sync/variables/VariableManager.h"

#include "support/RecordingNavoManager.h"
#include "support/ZipArchive.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>
#include <malloc.h>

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
constexpr int kBuildUnits = 500;
constexpr int kMembersPerUnit = 9;

constexpr double kCommandGoal = 1.5;
constexpr double kBuildGoal = 1.5;
constexpr double kInitialGoal = 1.5;

constexpr R::ClassId::Enum kTarget = R::ClassId::VentilationUnit_TargetTemperature;

// The member types of every unit of the build, with the twin class each is built by: every
// device type this family's twins play.
struct MemberType
{
    const char* type;
    const char* twin;
};
const MemberType kMemberTypes[kMembersPerUnit] = {
    {"InflowAirFilter", "AirFilterCouple"},
    {"OutflowAirFilter", "AirFilterCouple"},
    {"DuctHumidifier", "DuctHumidifierCouple"},
    {"ElectricAirHeater", "ElectricAirHeaterCouple"},
    {"WaterAirHeater", "WaterAirHeaterCouple"},
    {"WaterAirCooler", "WaterAirCoolerCouple"},
    {"RotorRecuperator", "RecuperatorCouple"},
    {"CoolantRecuperator", "RecuperatorCouple"},
    {"BypassRecuperator", "RecuperatorCouple"},
};

bool hasTwin(const char* twin)
{
    return EntityFactory::simulated().contains(QString::fromLatin1(twin));
}

// The member types whose twins the program's simulated factory has; while a twin is still
// being built, the others stand in for its members, and the benchmark's label names it.
QVector<const char*> memberTypes(QString* absent = nullptr)
{
    QVector<const char*> types;
    QStringList missing;
    for (const MemberType& m : kMemberTypes) {
        if (hasTwin(m.twin))
            types << m.type;
        else
            missing << QString::fromLatin1(m.type);
    }
    if (absent)
        *absent = missing.isEmpty() ? QString() : QStringLiteral("members without twins left out: ") + missing.join(", ");
    return types;
}

// Skips a benchmark that has no ventilation-unit twin (or no member twin, when it needs them).
bool skipWithout(benchmark::State& state, bool members)
{
    if (!hasTwin("VentilationUnitCouple")) {
        state.SkipWithError("no ventilation-unit twin built yet");
        return true;
    }
    if (members && memberTypes().isEmpty()) {
        state.SkipWithError("no member twin built yet");
        return true;
    }
    return false;
}

using BelvoBench::threadSeconds;

// (a) ---------------------------------------------------------------------------------------

QJsonObject ventilationUnit(int id)
{
    return QJsonObject{{"id", id},
                       {"key", QStringLiteral("{00000000-0000-4000-8000-%1}").arg(id, 12, 10, QLatin1Char('0'))},
                       {"name", QStringLiteral("Unit %1").arg(id)},
                       {"type", "VentilationUnit"},
                       {"attributes", QJsonObject{{"engineries", QJsonArray()}}}};
}

// A demo project of `units` ventilation units without members (none for the bare units).
QByteArray project(int units)
{
    QJsonArray engineries;
    for (int i = 1; i <= units; ++i)
        engineries.append(ventilationUnit(i));
    return BelvoBench::twinProject("Air twins", engineries);
}

// Commands as the session writes them, one packet each: per pass over the units every other
// one a set of the target temperature (two values in turn, so that each set changes it) and a
// get between, each unit getting sets and gets alike.
QVector<QByteArray> commandPackets()
{
    QVector<QByteArray> packets;
    packets.reserve(kCommands);
    BelvoBench::SynPackets writer;
    for (int n = 0; n < kCommands; ++n) {
        const int pass = n / kTwins;
        const QUuid key = QUuid::createUuid();
        auto* item = new R::SynItem(&key, 0LL);
        auto* address = new R::Address;
        address->setId(n % kTwins + 1);
        address->setCls(int(kTarget));
        item->set_address(address);
        if ((n + pass) % 2 == 0) {
            item->setAction(R::Action::set);
            item->set_data(R::createAtom(static_cast<unsigned short>(pass & 2 ? 29315 : 29415)));
        } else {
            item->setAction(R::Action::get);
        }
        packets.append(writer.packet(item));
    }
    return packets;
}

using Gateway = BelvoBench::FileGateway;

struct DemoOptions
{
    DemoOptions()
    {
        options.setProjectSrc(ProjectSrc::Demo);
        options.setUseJSONPacketsInDemo(true);
    }
    System::CoreOptions options;
};

// The same packets to both gateways in turn, the one first that went second last time; the
// answers (due 1.2 s after their command) released untimed after each round.
void BM_UnitCommands(benchmark::State& state)
{
    if (skipWithout(state, false))
        return;
    DemoOptions options;
    Gateway twins(project(kTwins));
    Gateway bare(project(0));
    BelvoBench::BareUnits<R::LbkFUnit<unsigned short>> units(bare, kTwins, kTarget);
    BelvoBench::alternateCommands(state, twins, bare, commandPackets(), "command");
    BelvoBench::checkGoal(state, "commands", "twins/bare", kCommandGoal);
}

// (b) ---------------------------------------------------------------------------------------

// Each unit first, then its nine members, numbered on from the unit's id.
RegistryTest::ProjectJson unitsProject()
{
    const QVector<const char*> types = memberTypes();
    RegistryTest::ProjectJson json;
    for (int u = 0; u < kBuildUnits; ++u) {
        const int unitId = 10000 + u * (kMembersPerUnit + 1);
        QJsonArray members;
        for (int m = 1; m <= kMembersPerUnit; ++m)
            members.append(unitId + m);
        json.enginery(unitId, "VentilationUnit", {}, QJsonObject{{"engineries", members}});
        for (int m = 1; m <= kMembersPerUnit; ++m)
            json.enginery(unitId + m, types[(m - 1) % types.size()]);
    }
    return json;
}

const EntityFactory& genericSimulatedFactory()
{
    static const auto* made = [] {
        auto* factory = new EntityFactory(FactorySide::Simulated);
        RegistryTest::addGenericClasses(*factory);
        return factory;
    }();
    return *made;
}

QSharedPointer<LbkEntities> buildOnLoader(const QSharedDataPointer<Zir::Root>& root, BelvoTest::RecordingNavoManager& manager,
                                          const EntityFactory& factory)
{
    return RegistryTest::onLoaderThread<LbkEntities>([&] {
        auto registry = QSharedPointer<LbkEntities>::create(&manager, 17, factory);
        RegistryTest::build(*registry, root);
        return registry;
    });
}

void drop(QSharedPointer<LbkEntities>& registry)
{
    registry.reset();
    malloc_trim(0);
}

void labelAbsentTwins(benchmark::State& state)
{
    QString absent;
    memberTypes(&absent);
    if (!absent.isEmpty())
        state.SetLabel(absent.toStdString());
}

constexpr size_t kBuildRecords = size_t(kBuildUnits * (kMembersPerUnit + 1));

void BM_BuildOnLoader(benchmark::State& state)
{
    if (skipWithout(state, true))
        return;
    DemoOptions options;
    const QSharedDataPointer<Zir::Root> root = unitsProject().root();
    BelvoTest::RecordingNavoManager twinManager;
    BelvoTest::RecordingNavoManager genericManager;
    twinManager.setKeepItems(false);
    genericManager.setKeepItems(false);
    QSharedPointer<LbkEntities> twins;
    QSharedPointer<LbkEntities> generic;

    // One build of each first, to see that every record got its own twin and was moved.
    twins = buildOnLoader(root, twinManager, EntityFactory::simulated());
    generic = buildOnLoader(root, genericManager, genericSimulatedFactory());
    if (twins->engineries().size() != kBuildRecords || generic->engineries().size() != kBuildRecords)
        qFatal("the builds hold %zu and %zu twins, not %zu", twins->engineries().size(), generic->engineries().size(),
               kBuildRecords);
    for (int n = 0; n <= kMembersPerUnit; ++n) {
        const auto twin = twins->getEnginery(10000 + n);
        if (!twin || RegistryTest::probe(twin.data()) || twin->thread() != QThread::currentThread())
            qFatal("record %d was not built by its own twin class and moved", 10000 + n);
    }
    // What each side builds per record, which the ratio follows: a generic entity is one object
    // with one reader that is no object; a twin is its object, a function unit per value it
    // answers (each an object and a reader) and a recuperator's kind object.
    const double records = double(kBuildRecords);
    state.counters["twin_objects_per_record"] = twins->findChildren<QObject*>().size() / records;
    state.counters["twin_units_per_record"] = twins->findChildren<R::LbkFUnitBase*>().size() / records;
    state.counters["generic_objects_per_record"] = generic->findChildren<QObject*>().size() / records;
    drop(twins);
    drop(generic);

    BelvoBench::sideBySideRounds(
        state, {{"twins", [&] { drop(twins); }, [&] { twins = buildOnLoader(root, twinManager, EntityFactory::simulated()); }},
                {"generic", [&] { drop(generic); },
                 [&] { generic = buildOnLoader(root, genericManager, genericSimulatedFactory()); }}});
    drop(twins);
    drop(generic);
    state.SetItemsProcessed(state.iterations() * int64_t(kBuildRecords) * 2);
    BelvoBench::checkGoal(state, "build", "twins/generic", kBuildGoal);
    labelAbsentTwins(state);
}

void dropItems(QVector<R::SynItem*>& items)
{
    qDeleteAll(items);
    items.clear();
}

// The twins' initial items against as many state items of a plain value made one by one, each
// with its own address; freeing the items is left out of both times.
void BM_InitialItems(benchmark::State& state)
{
    if (skipWithout(state, true))
        return;
    DemoOptions options;
    const QSharedDataPointer<Zir::Root> root = unitsProject().root();
    BelvoTest::RecordingNavoManager manager;
    manager.setKeepItems(false);
    QSharedPointer<LbkEntities> twins = buildOnLoader(root, manager, EntityFactory::simulated());
    QVector<R::SynItem*> initial = twins->initialRozodu(ISimulatedRegistry::Tier::Engineries);
    const int count = initial.size();
    // The ventilation unit alone announces ten values.
    if (count < kBuildUnits * 10)
        qFatal("the build announces %d items", count);
    // The same class ids in the same order, ten items to an id.
    QVector<int> classes;
    for (const R::SynItem* item : initial)
        classes.append(item->get_address() ? item->get_address()->cls() : 0);
    dropItems(initial);
    QVector<R::SynItem*> byHand;
    const auto makeByHand = [&] {
        byHand.reserve(count);
        for (int i = 0; i < count; ++i) {
            auto* address = new R::Address;
            address->setId(10000 + i / 10);
            address->setCls(classes.at(i));
            byHand.append(R::prepareAtomSt(static_cast<unsigned short>(i), address));
        }
    };
    BelvoBench::sideBySideRounds(
        state, {{"twins", [&] { dropItems(initial); },
                 [&] { initial = twins->initialRozodu(ISimulatedRegistry::Tier::Engineries); }},
                {"items", [&] { dropItems(byHand); }, makeByHand}});
    dropItems(initial);
    dropItems(byHand);
    state.counters["items"] = count;
    state.SetItemsProcessed(state.iterations() * int64_t(count) * 2);
    BelvoBench::checkGoal(state, "initial", "twins/items", kInitialGoal);
    labelAbsentTwins(state);
    drop(twins);
}

} // namespace

BENCHMARK(BM_UnitCommands)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_BuildOnLoader)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_InitialItems)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The registry's notes on the classes not built yet would bury the table.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\nbelvo.*.debug=false"));
    registerEntityClasses(EntityFactory::live(), EntityFactory::simulated());
    registerSimulatedRegistry(EntityFactory::simulated());
    registerHistoryMakers();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    BelvoBench::printGoals();
    return 0;
}
