// The air movers, heaters, coolers, recuperators and pumps of the air-handling family against the
// parts beneath them or the registry's generic classes, each pair timed in turn in the same run,
// the ratios printed as counters with the goal each should meet:
// - states: 100,000 state items to 1,000 duct fans, each with its seven units, a chart assistant
//   and both alerts on an events bar, against the same items to bare function units of the same
//   types under the same keys (goal: at most 1.5 times); consecutive values of a unit differ, so
//   that every item refreshes its channel, and the alarms rise and fall;
// - cycles: 100,000 first references and last releases of rotor recuperators (three readers,
//   two of them through the recuperator's part), against generic registry-test devices that
//   register three readers of their own (goal: at most 1.3 times);
// - build: 2,000 devices of every type of these classes in turn, built by the live registry on
//   a loader thread and moved, against the same project built from generic registry-test
//   classes (goal: at most 1.5 times).
#include "entities/ventilation/VentFixture.h"

#include "AirRegistryBuilds.h"
#include "SideBySide.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/registry/GenericEntities.h"
#include "entities/registry/RegistryProject.h"
#include "entities/ventilation/VentilationEntities.h"
#include "entities/ventilation/live/DuctFanObject.h"
#include "packets/holders/AtomData.h"
#include "packets/items/SynItem.h"
#include "packets/units/live/OVLFUnit.h"
#include "sync/variables/VariableManager.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QUuid>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;

namespace {

constexpr int kFans = 1000;
constexpr int kStateItems = 100000;
constexpr int kRecuperators = 1000;
constexpr int kCycles = 100000;
constexpr int kBuildDevices = 2000;

constexpr double kStateGoal = 1.5;
constexpr double kCycleGoal = 1.3;
constexpr double kBuildGoal = 1.5;

System::CoreOptions& options()
{
    static System::CoreOptions instance;
    return instance;
}

// An events bar that only counts: the bench times the alerts, not a recorder's lists.
class CountingAlerts : public Logic::IAlertController
{
public:
    qint64 added = 0;
    qint64 deleted = 0;
    void addRawMessage(E::IAlertNode*, const QString&, bool, const QString&, const QDateTime&, const QDateTime&) override
    {
    }
    void addKeyMessage(E::IAlertNode*, const QString&, bool, const QString&, const QDateTime&, const QDateTime&) override
    {
        ++added;
    }
    void acceptMessage(E::IAlertNode*, const QString&) override {}
    void deleteMessage(E::IAlertNode*, const QString&) override { ++deleted; }
    void clearMessages() override {}
};

Rozodu::SynItem* stateItem(int device, int cls, Rozodu::SynDataBase* data)
{
    static const QUuid key = QUuid::createUuid();
    auto* item = new Rozodu::SynItem(&key, 0LL);
    item->setAction(Rozodu::Action::state);
    auto* address = new Rozodu::Address;
    address->setId(device);
    address->setCls(cls);
    item->set_address(address);
    item->set_data(data);
    return item;
}

// (a) ---------------------------------------------------------------------------------------

// A fan's seven function units as bare readers of the same types, in the fan's order.
struct BareFan
{
    Rozodu::OVLFUnit<bool, 1> on;
    Rozodu::OVLFUnit<unsigned int, 1> runningTime;
    Rozodu::OVLFUnit<unsigned int, 1> converterFrequency;
    Rozodu::OVLFUnit<unsigned int, 1> converterAmperage;
    Rozodu::OVLFUnit<unsigned short, 1> velocityLevel;
    Rozodu::OVLFUnit<bool, 1> overheat;
    Rozodu::OVLFUnit<bool, 1> noPressureDrop;
};

void BM_FanStates(benchmark::State& state)
{
    LightTest::useMode(options(), LightTest::Mode::Server);
    BelvoTest::RecordingNavoManager fanManager;
    BelvoTest::RecordingNavoManager bareManager;
    CountingAlerts events;
    QObject owner;
    std::vector<VentTest::Device> fans;
    std::vector<std::unique_ptr<BareFan>> bare;
    // Per fan: its id and the class ids of its seven units in order.
    std::vector<std::pair<int, QVector<int>>> streams;
    for (int n = 0; n < kFans; ++n) {
        const int id = 1000 + n;
        fans.push_back(VentTest::device(n % 2 ? QStringLiteral("OutflowDuctFan") : QStringLiteral("InflowDuctFan"), id,
                                        &fanManager));
        auto* fan = qobject_cast<E::DuctFanObject*>(fans.back().object.data());
        if (!fan)
            qFatal("no duct fan was built");
        fan->setController(&events);
        fan->assistant(&owner);
        const QVector<int> classes{fan->on()->clsId(),
                                   fan->runningTime()->clsId(),
                                   fan->converterFrequency()->clsId(),
                                   fan->converterAmperage()->clsId(),
                                   fan->velocityLevel()->clsId(),
                                   fan->overheat()->clsId(),
                                   fan->noPressureDrop()->clsId()};
        auto units = std::make_unique<BareFan>();
        Rozodu::JIItemReader* readers[] = {&units->on,
                                           &units->runningTime,
                                           &units->converterFrequency,
                                           &units->converterAmperage,
                                           &units->velocityLevel,
                                           &units->overheat,
                                           &units->noPressureDrop};
        for (int u = 0; u < 7; ++u) {
            readers[u]->setClsId(Rozodu::ClassId::Enum(classes[u]));
            bareManager.variableManager().registerClassId(qMakePair(id, classes[u]), readers[u]);
        }
        streams.emplace_back(id, classes);
        bare.push_back(std::move(units));
    }
    if (fanManager.variableManager().classIdReader(qMakePair(1000, streams.front().second.front())) == nullptr)
        qFatal("the fans did not register their units");

    // Round by round over every fan, so that consecutive items go to different fans; each round
    // moves every fan on to its next unit, and each unit's value changes whenever it is hit.
    std::vector<std::unique_ptr<Rozodu::SynItem>> items;
    items.reserve(kStateItems);
    const int rounds = kStateItems / kFans;
    for (int round = 0; round < rounds; ++round) {
        const int unit = round % 7;
        const int turn = round / 7;
        for (const auto& s : streams) {
            Rozodu::SynDataBase* data = nullptr;
            if (unit == 0 || unit == 5 || unit == 6)
                data = Rozodu::createAtom(turn % 2 == 0);
            else if (unit == 4)
                data = Rozodu::createAtom(static_cast<unsigned short>(2000 + turn));
            else
                data = Rozodu::createAtom(static_cast<unsigned int>(100000 + turn));
            items.emplace_back(stateItem(s.first, s.second[unit], data));
        }
    }
    const auto deliver = [&items](BelvoTest::RecordingNavoManager& manager) {
        // As the session reads a state bundle: each item under the manager's lock.
        for (const auto& item : items) {
            QMutexLocker lock(&manager.mutex());
            manager.variableManager().processItem(item.get());
        }
    };
    deliver(fanManager);
    deliver(bareManager);
    if (!fans.front()->valid() || bare.front()->velocityLevel.stored().value() != 2000 + (rounds - 1 - 4) / 7)
        qFatal("the items did not reach their units");
    if (events.added == 0 || events.deleted == 0)
        qFatal("the fans' alerts neither rose nor fell");

    BelvoBench::sideBySide(state, {{"fans", [&] { deliver(fanManager); }}, {"bare", [&] { deliver(bareManager); }}});
    state.SetItemsProcessed(state.iterations() * kStateItems * 2);
    BelvoBench::checkGoal(state, "states", "fans/bare", kStateGoal);
}

// (b) ---------------------------------------------------------------------------------------

// A generic registry-test device that registers two readers of its own besides the one of the
// generic base, all three while referenced.
class ThreeReaders : public RegistryTest::GDevice
{
public:
    ThreeReaders(LightTest::Record& rec, Synchronizer::INavoManager* manager)
        : GDevice("RotorRecuperator", E::ArgKind::Device, E::DeviceArgs{&rec.enginery, rec.providers, manager})
    {
        // Born referenced, as the base is: the two further readers from birth too.
        listenOwn();
    }
    int addRef() override
    {
        const int count = GDevice::addRef();
        if (count == 1)
            listenOwn();
        return count;
    }
    int release() override
    {
        const int count = GDevice::release();
        if (count == 0)
            shutdownOwn();
        return count;
    }

private:
    static constexpr int kFirst = int(Rozodu::ClassId::RotorRecuperator_On);
    static constexpr int kSecond = int(Rozodu::ClassId::RotorRecuperator_RecuperationLevel);
    void listenOwn()
    {
        listen(kFirst, &m_first);
        listen(kSecond, &m_second);
    }
    void shutdownOwn()
    {
        shutdown(kFirst);
        shutdown(kSecond);
    }
    RegistryTest::NullReader m_first;
    RegistryTest::NullReader m_second;
};

void BM_RecuperatorCycles(benchmark::State& state)
{
    LightTest::useMode(options(), LightTest::Mode::Server);
    BelvoTest::RecordingNavoManager recuperatorManager;
    BelvoTest::RecordingNavoManager genericManager;
    std::vector<VentTest::Device> recuperators;
    std::vector<std::unique_ptr<LightTest::Record>> records;
    std::vector<std::unique_ptr<ThreeReaders>> generic;
    for (int n = 0; n < kRecuperators; ++n) {
        const int id = 3000 + n;
        recuperators.push_back(VentTest::device(QStringLiteral("RotorRecuperator"), id, &recuperatorManager));
        records.push_back(LightTest::record(QStringLiteral("RotorRecuperator"), id));
        generic.push_back(std::make_unique<ThreeReaders>(*records.back(), &genericManager));
    }
    // Both kinds start unreferenced, with three readers each while referenced.
    const QVector<int> rotorReaders{int(Rozodu::ClassId::RotorRecuperator_On),
                                    int(Rozodu::ClassId::RotorRecuperator_RecuperationLevel),
                                    int(Rozodu::ClassId::RotorRecuperator_FreezingThreat)};
    if (VentTest::readClasses(recuperatorManager, 3000) != rotorReaders)
        qFatal("the rotor recuperator was not born with its three readers");
    for (auto& r : recuperators)
        r->release();
    for (auto& g : generic)
        g->release();
    if (!VentTest::readClasses(recuperatorManager, 3000).isEmpty())
        qFatal("the last release left readers of the rotor recuperator");

    const int rounds = kCycles / kRecuperators;
    const auto cycleRecuperators = [&] {
        for (int round = 0; round < rounds; ++round)
            for (auto& r : recuperators) {
                r->addRef();
                r->release();
            }
    };
    const auto cycleGeneric = [&] {
        for (int round = 0; round < rounds; ++round)
            for (auto& g : generic) {
                g->addRef();
                g->release();
            }
    };
    BelvoBench::sideBySide(state, {{"recuperators", cycleRecuperators}, {"generic", cycleGeneric}});
    state.SetItemsProcessed(state.iterations() * kCycles * 2);
    BelvoBench::checkGoal(state, "cycles", "recuperators/generic", kCycleGoal);
}

// (c) ---------------------------------------------------------------------------------------

// Every type of these classes, in turn.
const char* const kBuildTypes[] = {
    "InflowDuctFan",      "OutflowDuctFan",     "DuctHumidifier",   "ElectricAirHeater",
    "WaterAirHeater",     "WaterAirCooler",     "PlateRecuperator", "RotorRecuperator",
    "CoolantRecuperator", "BypassRecuperator",  "HeaterWaterPump",  "CoolerWaterPump",
};
constexpr int kBuildTypeCount = int(sizeof kBuildTypes / sizeof kBuildTypes[0]);

RegistryTest::ProjectJson mixedProject()
{
    RegistryTest::ProjectJson json;
    for (int n = 0; n < kBuildDevices; ++n)
        json.enginery(20000 + n, kBuildTypes[n % kBuildTypeCount]);
    return json;
}

using AirBench::buildOnLoader;
using AirBench::drop;
using AirBench::genericFactory;
using AirBench::ventilationFactory;

void BM_BuildOnLoader(benchmark::State& state)
{
    LightTest::useMode(options(), LightTest::Mode::Server);
    const QSharedDataPointer<Zir::Root> root = mixedProject().root();
    BelvoTest::RecordingNavoManager plantManager;
    BelvoTest::RecordingNavoManager genericManager;
    CountingAlerts events;
    QSharedPointer<E::OVLEntities> plant;
    QSharedPointer<E::OVLEntities> generic;

    // One build of each first, to see that every device was built by its own class and moved.
    plant = buildOnLoader(root, plantManager, events, ventilationFactory());
    generic = buildOnLoader(root, genericManager, events, genericFactory());
    if (plant->engineries().size() != size_t(kBuildDevices) || generic->engineries().size() != size_t(kBuildDevices))
        qFatal("the builds hold %zu and %zu devices, not %d", plant->engineries().size(),
               generic->engineries().size(), kBuildDevices);
    const auto* fan = qobject_cast<E::DuctFanObject*>(plant->getEnginery(20000).data());
    if (!fan || fan->thread() != QThread::currentThread())
        qFatal("the first fan was not built by its class and moved");
    for (int n = 0; n < kBuildTypeCount; ++n)
        if (RegistryTest::probe(plant->getEnginery(20000 + n).data()))
            qFatal("a %s was built by a generic class", kBuildTypes[n]);
    // What a build creates and moves, beside the devices themselves: their child objects.
    const auto objectsPerDevice = [](const E::OVLEntities& registry) {
        qint64 objects = 0;
        for (int n = 0; n < kBuildDevices; ++n)
            objects += 1 + registry.getEnginery(20000 + n)->findChildren<QObject*>().size();
        return double(objects) / kBuildDevices;
    };
    state.counters["plant_objects"] = objectsPerDevice(*plant);
    state.counters["generic_objects"] = objectsPerDevice(*generic);
    drop(plant);
    drop(generic);

    BelvoBench::sideBySideRounds(
        state, {{"plant", [&] { drop(plant); }, [&] { plant = buildOnLoader(root, plantManager, events, ventilationFactory()); }},
                {"generic", [&] { drop(generic); },
                 [&] { generic = buildOnLoader(root, genericManager, events, genericFactory()); }}});
    drop(plant);
    drop(generic);
    state.SetItemsProcessed(state.iterations() * int64_t(kBuildDevices) * 2);
    BelvoBench::checkGoal(state, "build", "plant/generic", kBuildGoal);
}

} // namespace

BENCHMARK(BM_FanStates)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RecuperatorCycles)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BuildOnLoader)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The registry's notes on the classes a factory lacks (its history and alarms map) would
    // bury the table.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\nbelvo.*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    BelvoBench::printGoals();
    return 0;
}
