// The DALI bus mediator and the DALI-2 instances, side by side in one run:
// (a) one scan of 64 control gear and 64 DALI-2 devices (two instances each) applied by the
//     mediator to a line with 512 bound providers, against reading the same object into a scan
//     store and calling the record copy helpers on the matched providers directly (goal <= 1.5x);
// (b) the first references of 1,000 light sensors (30 readers each) against registering the
//     same readers directly (goal <= 1.5x).
#include "SideBySide.h"

#include "entities/core/dali/DaliMediator.h"
#include "entities/hardware/live/DaliObject.h"
#include "entities/hardware/live/JointDali2LSObject.h"
#include "entities/hardware/live/JointDali2PSObject.h"
#include "entities/hardware/live/JointDaliDmRlObject.h"
#include "model/Manager.h"
#include "model/Provider.h"
#include "packets/dali/DaliCopyHelpers.h"
#include "packets/dali/ScanResult.h"
#include "support/RecordingNavoManager.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutexLocker>

#include <map>
#include <memory>
#include <vector>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;

namespace {

// A DALI line has 64 short addresses, so this fills it. With eight providers at each address it
// also gives the 512 of the benchmark.
constexpr int kAddresses = 64;
constexpr int kSensors = 1000;

// Makes a provider record bound to a device address. Its managerID 1 matches the manager that Line
// creates and the managerID of the scan.
std::unique_ptr<Zir::Provider> record(int id, const char* type, int device)
{
    auto r = std::make_unique<Zir::Provider>();
    r->fill(QJsonObject{{"id", id}, {"type", type}, {"managerID", 1},
                        {"attributes", QJsonObject{{"binding", "Device"}, {"device", device}, {"instance", 0}}}});
    return r;
}

// At every address four dimmers, two light and two presence sensors: 512 providers.
struct Line
{
    // Declared first so that it outlives the providers and the manager, which are given its
    // address.
    BelvoTest::RecordingNavoManager session;
    E::ManagerShell::Providers providers;
    QSharedPointer<E::DaliObject> manager;
    // Both maps hold bare pointers into the providers list, keyed by address. They stay valid as
    // long as Line keeps that list, and they spare the direct variant a search for matching
    // providers.
    std::map<int, std::vector<E::ProviderShell*>> gearAt;
    std::map<int, std::vector<E::ProviderShell*>> sensorsAt;

    Line()
    {
        // Ids run on without gaps, eight per address: address 0 has 100 to 107, and address 63 has
        // 604 to 611.
        int id = 100;
        for (int a = 0; a < kAddresses; ++a) {
            for (int k = 0; k < 4; ++k) {
                const auto r = record(id++, "DaliDimmer", a);
                providers.append(QSharedPointer<E::JointDaliDmRlObject>::create(r.get(), &session));
                gearAt[a].push_back(providers.last().data());
            }
            for (int k = 0; k < 2; ++k) {
                const auto ls = record(id++, "DaliLightSensor", a);
                providers.append(QSharedPointer<E::JointDali2LSObject>::create(ls.get(), &session));
                sensorsAt[a].push_back(providers.last().data());
                const auto ps = record(id++, "DaliPresenceSensor", a);
                providers.append(QSharedPointer<E::JointDali2PSObject>::create(ps.get(), &session));
                sensorsAt[a].push_back(providers.last().data());
            }
        }
        Zir::Manager m;
        m.fill(QJsonObject{{"id", 1}, {"type", "Dali"}, {"serverID", 1}});
        // The manager comes last because it is handed the complete list of providers.
        manager = QSharedPointer<E::DaliObject>::create(&m, providers, &session);
    }
};

// Builds one scan answer that names each of the 64 addresses twice, once as gear and once as an
// input device, so that no provider of the line is left without a match.
QJsonObject scanState()
{
    QJsonArray gear;
    QJsonArray inputs;
    for (int a = 0; a < kAddresses; ++a) {
        QJsonArray groups;
        // Groups 0, 3, 6, 9, 12 and 15 are on, and the scenes below run from 0 to 150 in steps of
        // ten, so the copies carry mixed values.
        for (int g = 0; g < 16; ++g)
            groups.append(QJsonObject{{"index", g}, {"value", g % 3 == 0}});
        QJsonArray scenes;
        for (int s = 0; s < 16; ++s)
            scenes.append(QJsonObject{{"index", s}, {"value", 10 * s}});
        gear.append(QJsonObject{{"address", a}, {"gtin", "4006584"}, {"serial", QString::number(a)},
                                {"firmwareVersion", "2.1"}, {"types", QJsonArray{6}}, {"minLevelRaw", 1},
                                {"maxLevelRaw", 254}, {"powerOnLevelRaw", 254}, {"fadeTime", "ft28"},
                                {"groups", groups}, {"sceneLevelsRaw", scenes}});
        // Each input device has a presence instance of type 3 and a light instance of type 4. The
        // direct variant selects by these same numbers.
        inputs.append(QJsonObject{
            {"address", a}, {"gtin", "4006585"}, {"operationMode", 0}, {"instancesNumber", 2},
            {"groups", QJsonArray{QJsonObject{{"index", 1}, {"value", true}}}},
            {"instances", QJsonArray{QJsonObject{{"index", 0}, {"type", 3}, {"instanceType", 3}, {"deadTime", 2},
                                                 {"holdTime", 18}, {"eventFilter", QJsonArray{"occupiedEvents"}}},
                                     QJsonObject{{"index", 1}, {"type", 4}, {"instanceType", 4}, {"deadTime", 7},
                                                 {"hysteresis", 5}, {"featureTypes", QJsonArray{1}}}}}});
    }
    // The managerID is also the key under which the direct variant finds the scan again in its
    // store.
    return QJsonObject{{"managerID", 1}, {"managerType", "Dali"}, {"scanIndex", 1}, {"scanTime", "2026-01-02T03:04:05Z"},
                       {"scanData", QJsonObject{{"devices", gear}, {"devices2", inputs}}}};
}

void BM_ScanIntoProviders(benchmark::State& state)
{
    Line line;
    const QJsonObject object = scanState();
    // Each variant has a scan store of its own, so neither works on what the other has put in.
    R::Scan viaMediator;
    E::DaliMediator mediator(line.manager, false, &viaMediator);
    R::OVLBusFUnit* bus = line.manager->bus();
    // The answer is stored once. Each round then only emits the change signal, which makes the
    // mediator take up the same object again.
    bus->response().value().setValue(R::BusGetResponce{object});
    const auto byMediator = [&] { emit bus->response().changed(true); };
    R::Scan direct;
    const auto byHand = [&] {
        // Reading the JSON into the store is repeated in each round, because the mediator's side
        // includes that work as well.
        direct.insert(object);
        const auto* data = dynamic_cast<const R::DefaultDaliScanData*>(direct.map.value(1).constData());
        for (const auto& device : data->devices)
            for (E::ProviderShell* p : line.gearAt[device->get_address()->value()]) {
                // One scanned device serves the four dimmers at its address, with one copy per
                // interface. That makes 64 * 4 * 3 = 768 copies for the gear.
                R::save(device.constData(), dynamic_cast<R::JIOVLKestraDaliInfo*>(p));
                R::save(device.constData(), dynamic_cast<R::JIOVLDaliTypeInfo*>(p));
                R::save(device.constData(), dynamic_cast<R::JIOVLDaliLighting*>(p));
            }
        for (const auto& device : data->devices2)
            for (E::ProviderShell* p : line.sensorsAt[device->get_address()->value()]) {
                R::save(device.constData(), dynamic_cast<R::JIOVLKestraDaliInfo*>(p));
                R::save(device.constData(), dynamic_cast<R::JIOVLDali2Desc*>(p));
                // The sensor's own interface decides which instance belongs to it: type 4 for a
                // light sensor, otherwise type 3. The other instance of the device is skipped
                // below.
                const unsigned char wanted = dynamic_cast<R::JIOVLDali2LightSensor*>(p) ? 4 : 3;
                for (const auto& instance : device->get_instances()) {
                    if (instance->get_type()->value() != wanted)
                        continue;
                    R::save(instance.constData(), dynamic_cast<R::JIOVLDali2Instance*>(p));
                    if (wanted == 4)
                        R::save(instance.constData(), dynamic_cast<R::JIOVLDali2LightSensor*>(p));
                    else
                        R::save(instance.constData(), dynamic_cast<R::JIOVLDali2PresenceSensor*>(p));
                }
            }
    };
    BelvoBench::sideBySide(state, {{"mediator", byMediator}, {"helpers", byHand}});
    BelvoBench::checkGoal(state, "scan into 512", "mediator/helpers", 1.5);
}

void BM_FirstReferences(benchmark::State& state)
{
    BelvoTest::RecordingNavoManager session;
    std::vector<std::unique_ptr<E::JointDali2LSObject>> sensors;
    for (int i = 0; i < kSensors; ++i) {
        // The addresses repeat after 63, so the 1,000 sensors share the 64 addresses of a line.
        const auto r = record(1000 + i, "DaliLightSensor", i % 64);
        sensors.push_back(std::make_unique<E::JointDali2LSObject>(r.get(), &session));
    }
    // Sensors without a reference are passed over, since the listen variant takes none and the
    // very first round starts with none. One release is enough, as referenceAll adds only one.
    const auto releaseAll = [&] {
        QMutexLocker lock(&session.mutex());
        for (auto& s : sensors)
            if (s->refCount() > 0)
                s->release();
    };
    // Undoes registerAll reader by reader, because registrations made with listen are not tied to
    // a reference count.
    const auto forgetAll = [&] {
        QMutexLocker lock(&session.mutex());
        for (auto& s : sensors)
            for (R::JIItemReader* reader : s->readers())
                s->shutdown(reader);
    };
    // The session's mutex is held across the whole batch, here and in registerAll, so both
    // variants pay for locking once and not per sensor.
    const auto referenceAll = [&] {
        QMutexLocker lock(&session.mutex());
        for (auto& s : sensors)
            s->addRef();
    };
    const auto registerAll = [&] {
        QMutexLocker lock(&session.mutex());
        for (auto& s : sensors)
            for (R::JIItemReader* reader : s->readers())
                s->listen(reader);
    };
    // Each round starts from nothing registered.
    const auto clean = [&] {
        // References go first, then the remaining registrations. Each helper takes the session's
        // mutex itself, so clean must be called without holding it.
        releaseAll();
        forgetAll();
    };
    BelvoBench::sideBySideRounds(state, {{"addRef", clean, referenceAll}, {"listen", clean, registerAll}});
    // Leaves the sensors without references or registrations before they are destroyed; the
    // session, declared before them, is still there at that point.
    clean();
    BelvoBench::checkGoal(state, "first references 1000", "addRef/listen", 1.5);
}

} // namespace

// A fixed count, so the library does not choose the number of iterations from the measured time.
BENCHMARK(BM_ScanIntoProviders)->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_FirstReferences)->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv)
{
    // Must exist before the benchmarks run, as they create Qt objects and emit signals.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows, so whatever is left is a mistyped option
    // and ends the program before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Comes after the runs because the goals are recorded by checkGoal at the end of each
    // benchmark.
    BelvoBench::printGoals();
    return 0;
}
