// The shared DALI-2 device header as the demo's instances use it, each against the bare work it
// stands for, side by side in one run, the ratios printed with their goals:
// - header gets: 2,000 gets on a header function (the operation mode) at one instance of a
//   device with 1, 4 and 16 instances, handed over by the session's variable manager as the
//   gateway hands them, against the same gets on one unshared unit (goal at 16 instances: at
//   most 10 times; every answer is queued, one acknowledgement and one state per instance, so
//   the counter "answers_per_s" gives the answers queued per second).
// - re-binding: 1,000 moves of an instance between two headers by a set of its bound device,
//   against the same multicast and registration changes, and the same set on a unit nobody
//   moves, made directly (goal: at most 1.5 times).
#include "SideBySide.h"

#include "entities/core/dali/JointDali2Header.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/hardware/HardwareLayouts.h"
#include "entities/hardware/simulated/JointDali2LSCouple.h"
#include "entities/hardware/simulated/JointDali2PSCouple.h"
#include "model/Provider.h"
#include "packets/holders/AtomData.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "packets/units/simulated/LbkFUnit.h"
#include "support/RecordingNavoManager.h"
#include "sync/variables/VariableManager.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QUuid>

#include <memory>
#include <vector>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;

namespace {

constexpr int kGets = 2000;
constexpr int kMoves = 1000;
constexpr double kGetGoal = 10.0;
constexpr double kMoveGoal = 1.5;

// A light sensor, then presence sensors, all bound to one device address of manager 1.
struct Device
{
    BelvoTest::RecordingNavoManager session;
    E::EntityFactory factory{E::FactorySide::Simulated};
    std::vector<std::unique_ptr<Zir::Provider>> records;
    std::unique_ptr<E::LbkEntities> registry;

    Device()
    {
        factory.add<E::JointDali2Header>("JointDali2Header");
        factory.add<E::JointDali2LSCouple>("JointDali2LSCouple");
        factory.add<E::JointDali2PSCouple>("JointDali2PSCouple");
        registry = std::make_unique<E::LbkEntities>(&session, 1, factory);
    }

    void add(int id, const char* type, int address)
    {
        auto record = std::make_unique<Zir::Provider>();
        record->fill(QJsonObject{{"id", id},
                                 {"key", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                 {"type", type},
                                 {"managerID", 1},
                                 {"attributes", QJsonObject{{"binding", "Device"}, {"device", address}}}});
        QVector<int> ids;
        registry->append(record.get(), ids);
        records.push_back(std::move(record));
    }
};

// One item as the gateway hands it over: under the variable manager's lock.
void deliver(BelvoTest::RecordingNavoManager& session, int id, int cls, R::Action::Enum action,
             R::SynDataBase* data = nullptr)
{
    const QUuid key = QUuid::createUuid();
    R::SynItem item(&key, 0LL);
    item.setAction(action);
    auto* address = new R::Address;
    address->setId(id);
    address->setCls(cls);
    item.set_address(address);
    item.set_data(data);
    QMutexLocker lock(&session.mutex());
    session.variableManager().processItem(&item);
}

void BM_HeaderGets(benchmark::State& state)
{
    const int instances = int(state.range(0));
    Device device;
    device.add(100, "DaliLightSensor", 3);
    for (int i = 1; i < instances; ++i)
        device.add(100 + i, "DaliPresenceSensor", 3);
    // The bare unit: the same kind, registered by hand under a key nobody else uses.
    BelvoTest::RecordingNavoManager bare;
    R::LbkFUnit<unsigned char> unit;
    unit.setClsId(R::ClassId::DaliLightSensor_OperationMode);
    unit.link(&bare);
    {
        QMutexLocker lock(&bare.mutex());
        bare.variableManager().registerClassId({100, R::ClassId::DaliLightSensor_OperationMode}, &unit);
    }
    qint64 answers = 0;
    BelvoBench::sideBySideRounds(
        state, {{"shared", [&] { device.session.clear(); },
                 [&] {
                     for (int i = 0; i < kGets; ++i)
                         deliver(device.session, 100, R::ClassId::DaliLightSensor_OperationMode, R::Action::get);
                     answers = device.session.ackItems().size() + device.session.synItems().size();
                 }},
                {"unshared", [&] { bare.clear(); },
                 [&] {
                     for (int i = 0; i < kGets; ++i)
                         deliver(bare, 100, R::ClassId::DaliLightSensor_OperationMode, R::Action::get);
                 }}});
    state.counters["answers"] = double(answers);
    if (state.counters["shared_ms"].value > 0)
        state.counters["answers_per_s"] = double(answers) / (state.counters["shared_ms"].value / 1000.0);
    state.SetLabel(std::to_string(instances) + " instances");
    if (instances == 16)
        BelvoBench::checkGoal(state, "header gets", "shared/unshared", kGetGoal);
    QMutexLocker lock(&bare.mutex());
    bare.variableManager().unregisterClassId({100, R::ClassId::DaliLightSensor_OperationMode});
}

void BM_Rebinding(benchmark::State& state)
{
    Device device;
    device.add(100, "DaliLightSensor", 3);
    device.add(101, "DaliPresenceSensor", 3);
    device.add(102, "DaliPresenceSensor", 5);
    auto* moving = dynamic_cast<E::Dali2PvdCouple*>(device.registry->getProvider(100).data());
    E::JointDali2Header* there = device.registry->bindingMap().value(1).value(R::BusBinder(Zir::BusBinding::Device, 5)).data();
    E::JointDali2Header* here = moving->header();
    const int family = moving->self();
    // By hand: the same set on a unit nobody moves, then the ten units' address and reader
    // taken from one header and given to the other, and both counts.
    BelvoTest::RecordingNavoManager bare;
    R::LbkFUnit<unsigned char> unit;
    unit.setClsId(R::ClassId::DaliLightSensor_BindingDevice);
    unit.link(&bare);
    {
        QMutexLocker lock(&bare.mutex());
        bare.variableManager().registerClassId({200, R::ClassId::DaliLightSensor_BindingDevice}, &unit);
    }
    E::JointDali2Header::Headers map;
    E::JointDali2Header a(&bare, map);
    E::JointDali2Header b(&bare, map);
    const auto move = [&](E::JointDali2Header& from, E::JointDali2Header& to) {
        Synchronizer::VariableManager& vm = bare.variableManager();
        const auto fromUnits = from.units();
        const auto toUnits = to.units();
        for (size_t i = 0; i < fromUnits.size(); ++i) {
            const int cls = family + E::HardwareLayout::dali2HeaderListen[i];
            fromUnits[i]->removeMulticast({200, cls, QString()});
            vm.unregisterClassId({200, cls});
        }
        from.resetInstancesNumber(static_cast<unsigned short>(from.instancesNumber() - 1));
        to.resetInstancesNumber(static_cast<unsigned short>(to.instancesNumber() + 1));
        for (size_t i = 0; i < toUnits.size(); ++i) {
            const int cls = family + E::HardwareLayout::dali2HeaderListen[i];
            toUnits[i]->insertMulticast({200, cls, QString()});
            vm.registerClassId({200, cls}, toUnits[i]);
        }
    };
    BelvoBench::sideBySideRounds(
        state, {{"rebinding", [&] { device.session.clear(); },
                 [&] {
                     for (int i = 0; i < kMoves; ++i)
                         deliver(device.session, 100, R::ClassId::DaliLightSensor_BindingDevice, R::Action::set,
                                 new R::AtomData<unsigned char>(i % 2 ? 3 : 5));
                 }},
                {"by_hand", [&] { bare.clear(); },
                 [&] {
                     for (int i = 0; i < kMoves; ++i) {
                         deliver(bare, 200, R::ClassId::DaliLightSensor_BindingDevice, R::Action::set,
                                 new R::AtomData<unsigned char>(i % 2 ? 3 : 5));
                         QMutexLocker lock(&bare.mutex());
                         i % 2 ? move(b, a) : move(a, b);
                     }
                 }}});
    // Each round ends where it began: an even number of moves.
    state.counters["back_home"] = moving->header() == here && here != there ? 1 : 0;
    BelvoBench::checkGoal(state, "re-binding", "rebinding/by_hand", kMoveGoal);
    QMutexLocker lock(&bare.mutex());
    bare.variableManager().unregisterClassId({200, R::ClassId::DaliLightSensor_BindingDevice});
}

} // namespace

BENCHMARK(BM_HeaderGets)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_Rebinding)->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BelvoBench::printGoals();
    return 0;
}
