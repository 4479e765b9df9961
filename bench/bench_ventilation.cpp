// The live air-handling entities against the parts beneath them or the registry's generic
// classes, each pair timed in turn in the same run, the ratios printed as counters with the goal
// each should meet:
// - build: 200 ventilation units of 25 members each (5,000 devices of the air path: filters,
//   valves, sensors, thermostats and pipes in turn) built by the live registry on a loader
//   thread with its link pass and moved, against the same project built from generic
//   registry-test classes (goal: at most 1.5 times);
// - states: 100,000 state items to 1,000 air valves and duct sensors, each with a chart
//   assistant, against the same items to bare function units of the same types under the same
//   keys (goal: at most 1.5 times); consecutive values of a unit differ, so that every item
//   refreshes its channel;
// - writes: 100,000 setter writes (valve positions and unit targets in turn, as QML writes them)
//   against the bench preparing the same atom items and handing them to the session manager
//   (goal: at most 1.3 times).
#include "entities/ventilation/VentFixture.h"

#include "AirRegistryBuilds.h"
#include "SideBySide.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/registry/GenericEntities.h"
#include "entities/registry/RegistryProject.h"
#include "entities/ventilation/VentilationEntities.h"
#include "entities/ventilation/live/AirPressureSensorObject.h"
#include "entities/ventilation/live/AirValveObject.h"
#include "entities/ventilation/live/DuctHumiditySensorObject.h"
#include "entities/ventilation/live/ThermoSensorObject.h"
#include "entities/ventilation/live/VentilationUnitObject.h"
#include "packets/enums/MotionFlapState.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "packets/items/ItemBuilders.h"
#include "packets/items/SynItem.h"
#include "packets/units/live/OVLEnumFUnit.h"
#include "packets/units/live/OVLFUnit.h"
#include "sync/variables/VariableManager.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QUuid>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <map>
#include <string>
#include <memory>
#include <vector>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;

namespace {

constexpr int kUnits = 200;
constexpr int kMembersPerUnit = 25;
constexpr int kStateDevices = 1000;
constexpr int kStateItems = 100000;
constexpr int kWrites = 100000;

constexpr double kBuildGoal = 1.5;
constexpr double kStateGoal = 1.5;
constexpr double kWriteGoal = 1.3;

System::CoreOptions& options()
{
    static System::CoreOptions instance;
    return instance;
}

// (a) ---------------------------------------------------------------------------------------

// The member types of a unit, in turn: every device class of the family's first half.
const char* const kMemberTypes[] = {
    "InflowAirValve",        "OutflowAirValve",       "InflowAirFilter",            "OutflowAirFilter",
    "HeaterWaterValve",      "CoolerWaterValve",      "DuctTemperatureSensor",      "ImmersionTemperatureSensor",
    "DuctHumiditySensor",    "AirDifferentialPressureSensor", "CapillaryThermostat", "InflowAirPipe",
    "OutflowAirPipe",
};
constexpr int kMemberTypeCount = int(sizeof kMemberTypes / sizeof kMemberTypes[0]);

// Each unit first, then its members, numbered on from the unit's id.
RegistryTest::ProjectJson unitsProject()
{
    RegistryTest::ProjectJson json;
    for (int u = 0; u < kUnits; ++u) {
        const int unitId = 10000 + u * (kMembersPerUnit + 1);
        QJsonArray members;
        for (int m = 1; m <= kMembersPerUnit; ++m)
            members.append(unitId + m);
        json.enginery(unitId, "VentilationUnit", {}, QJsonObject{{"engineries", members}});
        for (int m = 1; m <= kMembersPerUnit; ++m)
            json.enginery(unitId + m, kMemberTypes[(u + m) % kMemberTypeCount]);
    }
    return json;
}

using AirBench::buildOnLoader;
using AirBench::drop;
using AirBench::genericFactory;
using AirBench::ventilationFactory;

void BM_BuildOnLoader(benchmark::State& state)
{
    LightTest::useMode(options(), LightTest::Mode::Server);
    const QSharedDataPointer<Zir::Root> root = unitsProject().root();
    BelvoTest::RecordingNavoManager ventilationManager;
    BelvoTest::RecordingNavoManager genericManager;
    VentTest::Alerts events;
    QSharedPointer<E::OVLEntities> ventilation;
    QSharedPointer<E::OVLEntities> generic;

    // One build of each first, to see that every unit was built with all its members.
    ventilation = buildOnLoader(root, ventilationManager, events, ventilationFactory());
    generic = buildOnLoader(root, genericManager, events, genericFactory());
    const size_t expected = size_t(kUnits * (kMembersPerUnit + 1));
    if (ventilation->engineries().size() != expected || generic->engineries().size() != expected)
        qFatal("the builds hold %zu and %zu devices, not %zu", ventilation->engineries().size(),
               generic->engineries().size(), expected);
    const auto* unit = qobject_cast<E::VentilationUnitObject*>(ventilation->getEnginery(10000).data());
    if (!unit || unit->subUnits().size() != kMembersPerUnit || unit->thread() != QThread::currentThread())
        qFatal("the first unit was not built with its members and moved");
    drop(ventilation);
    drop(generic);

    BelvoBench::sideBySideRounds(
        state, {{"ventilation", [&] { drop(ventilation); },
                 [&] { ventilation = buildOnLoader(root, ventilationManager, events, ventilationFactory()); }},
                {"generic", [&] { drop(generic); },
                 [&] { generic = buildOnLoader(root, genericManager, events, genericFactory()); }}});
    drop(ventilation);
    drop(generic);
    state.SetItemsProcessed(state.iterations() * int64_t(expected) * 2);
    BelvoBench::checkGoal(state, "build", "ventilation/generic", kBuildGoal);
}

// (b) ---------------------------------------------------------------------------------------

// The device kinds of the state run, in turn: half of them valves.
const char* const kStateTypes[] = {"InflowAirValve", "DuctTemperatureSensor", "OutflowAirValve",
                                   "DuctHumiditySensor", "InflowAirValve", "AirDifferentialPressureSensor"};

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

// A device's function units as bare readers of the same types, each registered under the key
// the device reads it at.
struct BareUnits
{
    Rozodu::OVLEnumFUnit<Rozodu::MotionFlapState::Enum, 1> motion;
    Rozodu::OVLFUnit<unsigned short, 1> word;
    Rozodu::OVLFUnit<short, 1> signedWord;
};

void BM_StateItems(benchmark::State& state)
{
    LightTest::useMode(options(), LightTest::Mode::Server);
    BelvoTest::RecordingNavoManager deviceManager;
    BelvoTest::RecordingNavoManager bareManager;
    QObject owner;
    std::vector<VentTest::Device> devices;
    std::vector<std::unique_ptr<BareUnits>> bare;
    // Per device: the class ids of its items in turn, and how an item's value is made.
    struct Stream
    {
        int id;
        QVector<int> classes;
        enum { Valve, Word, Signed } kind;
    };
    std::vector<Stream> streams;
    for (int n = 0; n < kStateDevices; ++n) {
        const int id = 1000 + n;
        const QString type = QString::fromLatin1(kStateTypes[n % 6]);
        devices.push_back(VentTest::device(type, id, &deviceManager));
        E::EngineryObject* object = devices.back().object.data();
        auto units = std::make_unique<BareUnits>();
        Stream stream{id, {}, Stream::Word};
        const auto bareReader = [&](Rozodu::JIItemReader& reader, int cls) {
            reader.setClsId(Rozodu::ClassId::Enum(cls));
            bareManager.variableManager().registerClassId(qMakePair(id, cls), &reader);
        };
        if (auto* valve = qobject_cast<E::AirValveObject*>(object)) {
            valve->assistant(&owner);
            stream.kind = Stream::Valve;
            stream.classes = {valve->positionLevel()->clsId(), valve->motion()->clsId()};
            bareReader(units->word, stream.classes[0]);
            bareReader(units->motion, stream.classes[1]);
        } else if (auto* thermo = qobject_cast<E::ThermoSensorObject*>(object)) {
            thermo->assistant(&owner);
            stream.classes = {thermo->temperature()->clsId()};
            bareReader(units->word, stream.classes[0]);
        } else if (auto* humidity = qobject_cast<E::DuctHumiditySensorObject*>(object)) {
            humidity->assistant(&owner);
            stream.classes = {humidity->humidity()->clsId()};
            bareReader(units->word, stream.classes[0]);
        } else if (auto* pressure = qobject_cast<E::AirPressureSensorObject*>(object)) {
            pressure->assistant(&owner);
            stream.kind = Stream::Signed;
            stream.classes = {pressure->pressureDrop()->clsId()};
            bareReader(units->signedWord, stream.classes[0]);
        } else {
            qFatal("no device of type %s was built", qPrintable(type));
        }
        streams.push_back(stream);
        bare.push_back(std::move(units));
    }
    if (deviceManager.variableManager().classIdReader(qMakePair(1000, streams.front().classes.front())) == nullptr)
        qFatal("the devices did not register their units");

    // Round by round over every device, so that consecutive items go to different devices; a
    // valve alternates position and motion, and each unit's value changes at every item.
    std::vector<std::unique_ptr<Rozodu::SynItem>> items;
    items.reserve(kStateItems);
    const int rounds = kStateItems / kStateDevices;
    for (int round = 0; round < rounds; ++round) {
        for (const Stream& s : streams) {
            const int cls = s.classes[round % s.classes.size()];
            Rozodu::SynDataBase* data = nullptr;
            if (s.kind == Stream::Valve && round % 2 == 1)
                data = new Rozodu::EnumData<Rozodu::MotionFlapState::Enum>(
                    Rozodu::MotionFlapState::Enum(1 + (round / 2) % 2), QString());
            else if (s.kind == Stream::Signed)
                data = Rozodu::createAtom(static_cast<short>(round % 2 ? -120 - round : 120 + round));
            else
                data = Rozodu::createAtom(static_cast<unsigned short>(2000 + round));
            items.emplace_back(stateItem(s.id, cls, data));
        }
    }
    const auto deliver = [&items](BelvoTest::RecordingNavoManager& manager) {
        // As the session reads a state bundle: each item under the manager's lock.
        for (const auto& item : items) {
            QMutexLocker lock(&manager.mutex());
            manager.variableManager().processItem(item.get());
        }
    };
    deliver(deviceManager);
    deliver(bareManager);
    if (!devices.front()->valid() || bare.front()->word.stored().value() != 2000 + rounds - 2)
        qFatal("the items did not reach their units");

    BelvoBench::sideBySide(state, {{"devices", [&] { deliver(deviceManager); }},
                                   {"bare", [&] { deliver(bareManager); }}});
    state.SetItemsProcessed(state.iterations() * kStateItems * 2);
    BelvoBench::checkGoal(state, "states", "devices/bare", kStateGoal);
}

// (c) ---------------------------------------------------------------------------------------

void BM_SetterWrites(benchmark::State& state)
{
    LightTest::useMode(options(), LightTest::Mode::Server);
    BelvoTest::RecordingNavoManager manager;
    manager.setKeepItems(false);
    VentTest::Device valveDevice = VentTest::device(QStringLiteral("InflowAirValve"), 43, &manager);
    VentTest::Device unitDevice = VentTest::device(QStringLiteral("VentilationUnit"), 41, &manager);
    auto* valve = qobject_cast<E::AirValveObject*>(valveDevice.object.data());
    auto* unit = qobject_cast<E::VentilationUnitObject*>(unitDevice.object.data());
    if (!valve || !unit)
        qFatal("the valve or the unit was not built");
    const auto positionClass = Rozodu::ClassId::Enum(valve->positionLevel()->clsId());
    const auto targetClass = Rozodu::ClassId::Enum(unit->targetTemperature()->clsId());

    // As QML hands them over: numbers.
    const auto positionOf = [](int i) { return double(2500 + i % 5000); };
    const auto targetOf = [](int i) { return 28315.0 + double(i % 500); };
    const auto live = [&] {
        for (int i = 0; i < kWrites; i += 2) {
            valve->positionLevel()->setValue(positionOf(i));
            unit->targetTemperature()->setValue(targetOf(i));
        }
    };
    const auto direct = [&] {
        for (int i = 0; i < kWrites; i += 2) {
            manager.sendRozoduSynPacket({Rozodu::prepareAtom(static_cast<unsigned short>(positionOf(i)),
                                                             valve->makeAddress(positionClass, true))});
            manager.sendRozoduSynPacket({Rozodu::prepareAtom(static_cast<unsigned short>(targetOf(i)),
                                                             unit->makeAddress(targetClass, true))});
        }
    };

    // Every write must send: a refused gate would time nothing but a warning.
    const qint64 before = manager.synItemCount;
    valve->positionLevel()->setValue(positionOf(0));
    unit->targetTemperature()->setValue(targetOf(0));
    if (manager.synItemCount - before != 2)
        qFatal("the valve and the unit did not send their two commands");

    BelvoBench::sideBySide(state, {{"setters", live}, {"direct", direct}});
    state.SetItemsProcessed(state.iterations() * kWrites * 2);
    BelvoBench::checkGoal(state, "writes", "setters/direct", kWriteGoal);
}

} // namespace

BENCHMARK(BM_BuildOnLoader)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_StateItems)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SetterWrites)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
