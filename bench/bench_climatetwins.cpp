// The simulated climate subsystem carrying out group commands in item mode, in the same run as
// the same members commanded one by one through their own units: all fans on and then off over
// 250, 500 and 1,000 fan twins, and a group target over as many thermoregulator twins. Time per
// command and items queued per command, then the goals: one group command over 1,000 members
// within the gateway's 100 ms tick, and twice the members at most about 2.5 times the time.
#include "SideBySide.h"
#include "app/settings/CoreOptions.h"
#include "entities/climate/simulated/ClimateCouple.h"
#include "entities/climate/simulated/FanCouple.h"
#include "entities/climate/simulated/ThermoregulatorCouple.h"
#include "model/Duvovodaz.h"
#include "model/Enginery.h"
#include "packets/holders/AtomData.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "support/RecordingNavoManager.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutexLocker>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;

namespace {

constexpr int kSubsystem = 1;
constexpr int kFirstMember = 10;
const QJsonObject kTarget{{"min", 278.15}, {"max", 308.15}, {"step", 0.5}};
// Two targets inside the range, given in turn.
constexpr unsigned short kTargets[] = {29315, 29415};

enum class Kind { Fans, Thermoregulators };

std::unique_ptr<Zir::Enginery> member(Kind kind, int id)
{
    QJsonObject record{{"id", id},
                       {"key", QStringLiteral("{00000000-0000-4000-8000-%1}").arg(id, 12, 10, QLatin1Char('0'))},
                       {"name", QStringLiteral("Member %1").arg(id)},
                       {"type", kind == Kind::Fans ? "Fan" : "Thermoregulator"}};
    if (kind == Kind::Thermoregulators)
        record.insert("attributes", QJsonObject{{"target", kTarget}, {"presets", QJsonArray{"Auto", "Comfort"}}});
    auto e = std::make_unique<Zir::Enginery>();
    e->fill(record);
    return e;
}

template<typename T>
void command(BelvoTest::RecordingNavoManager& manager, int id, R::ClassId::Enum cls, T value)
{
    const QUuid key = QUuid::createUuid();
    R::SynItem item(&key, 0LL);
    item.setAction(R::Action::set);
    auto* address = new R::Address;
    address->setId(id);
    address->setCls(int(cls));
    item.set_address(address);
    item.set_data(R::createAtom(value));
    QMutexLocker lock(&manager.mutex());
    manager.variableManager().processItem(&item);
}

// n member twins of one kind and their climate subsystem at no location, in item mode.
struct Room
{
    Room(Kind kind, int count)
    {
        options.setProjectSrc(ProjectSrc::Demo);
        options.setUseJSONPacketsInDemo(true);
        // The subsystem is addressed by its own id.
        options.setUseTokenLocationID(false);
        manager.setKeepItems(false);
        QJsonArray ids;
        for (int i = 0; i < count; ++i) {
            records.push_back(member(kind, kFirstMember + i));
            ids.append(kFirstMember + i);
            EngineryShell* twin = nullptr;
            if (kind == Kind::Fans)
                twin = new FanCouple(records.back().get(), providers, &manager);
            else
                twin = new ThermoregulatorCouple(records.back().get(), providers, &manager);
            members.append(QSharedPointer<EngineryShell>(twin));
        }
        record.fill(QJsonObject{
            {"id", kSubsystem},
            {"key", "{00000000-0000-4000-8000-000000000001}"},
            {"name", "Climate"},
            {"type", "Climate"},
            {"locationID", -1},
            {"engineries", ids},
            {"attributes", QJsonObject{{"fan", QJsonObject()},
                                       {"heatedFloor", QJsonObject()},
                                       {"temperatureSensor", QJsonObject()},
                                       {"thermoregulator", QJsonObject{{"target", kTarget},
                                                                       {"presets", QJsonArray{"Auto", "Comfort"}}}}}}});
        subsystem = std::make_unique<ClimateCouple>(&record, members, &manager);
    }

    qint64 queued() const { return manager.synItemCount + manager.ackItemCount; }

    System::CoreOptions options;
    BelvoTest::RecordingNavoManager manager;
    QVector<QSharedPointer<ProviderShell>> providers;
    std::vector<std::unique_ptr<Zir::Enginery>> records;
    DuvovodazShell::Members members;
    Zir::Duvovodaz record;
    std::unique_ptr<ClimateCouple> subsystem;
};

// The median time of one group command per kind and size, for the goals.
std::map<std::pair<int, int>, double>& groupMedians()
{
    static std::map<std::pair<int, int>, double> medians;
    return medians;
}

// Runs both variants of a size side by side; each variant gives `commands` commands per run,
// where a command one by one is one to every member. Besides the times, the items each variant
// queues per command.
void compare(benchmark::State& state, Kind kind, Room& room, std::vector<BelvoBench::Variant> variants,
             int commands)
{
    std::vector<qint64> items(variants.size(), 0), runs(variants.size(), 0);
    for (size_t i = 0; i < variants.size(); ++i) {
        std::function<void()> run = variants[i].second;
        variants[i].second = [&room, &items, &runs, i, run] {
            const qint64 before = room.queued();
            run();
            items[i] += room.queued() - before;
            ++runs[i];
        };
    }
    BelvoBench::sideBySide(state, variants);
    for (size_t i = 0; i < variants.size(); ++i) {
        const std::string& name = variants[i].first;
        state.counters[name + "_ms_per_command"] = state.counters[name + "_ms"] / commands;
        if (runs[i] > 0)
            state.counters[name + "_items_per_command"] = double(items[i]) / double(runs[i] * commands);
    }
    groupMedians()[{int(kind), int(state.range(0))}] = state.counters[variants.front().first + "_ms"] / commands;
}

// Climate_FansOn true, then false, against every fan's own Fan_On true, then false.
void BM_FansOnOff(benchmark::State& state)
{
    const int count = int(state.range(0));
    Room room(Kind::Fans, count);
    bool fault = false;
    const auto allAre = [&](bool on) {
        if (!(on ? room.subsystem->fansAllOn() : room.subsystem->fansAllOff()))
            fault = true;
    };
    compare(state, Kind::Fans, room,
            {{"group",
              [&] {
                  command(room.manager, kSubsystem, R::ClassId::Climate_FansOn, true);
                  allAre(true);
                  command(room.manager, kSubsystem, R::ClassId::Climate_FansOn, false);
                  allAre(false);
              }},
             {"one_by_one",
              [&] {
                  for (bool on : {true, false}) {
                      for (int i = 0; i < count; ++i)
                          command(room.manager, kFirstMember + i, R::ClassId::Fan_On, on);
                      allAre(on);
                  }
              }}},
            2);
    if (fault)
        state.SkipWithError("the fans did not all follow");
}

// Climate_TargetTemperature to one target, then the other, against every thermoregulator's own
// target set to the same values.
void BM_GroupTarget(benchmark::State& state)
{
    const int count = int(state.range(0));
    Room room(Kind::Thermoregulators, count);
    bool fault = false;
    const auto agreeOn = [&](unsigned short target) {
        const double kelvin = room.subsystem->groupValue(ThermoDims::Target).toDouble();
        if (std::lround(kelvin * 100) != target)
            fault = true;
    };
    compare(state, Kind::Thermoregulators, room,
            {{"group",
              [&] {
                  for (unsigned short target : kTargets) {
                      command(room.manager, kSubsystem, R::ClassId::Climate_TargetTemperature, target);
                      agreeOn(target);
                  }
              }},
             {"one_by_one",
              [&] {
                  for (unsigned short target : kTargets)
                      for (int i = 0; i < count; ++i)
                          command(room.manager, kFirstMember + i, R::ClassId::Thermoregulator_TargetTemperature,
                                  target);
              }}},
            2);
    if (fault)
        state.SkipWithError("the group did not agree on the target");
}

void printGoals()
{
    const char* names[] = {"fans on/off", "group target"};
    for (int kind = 0; kind < 2; ++kind) {
        const auto& medians = groupMedians();
        const auto at = [&](int size) {
            const auto it = medians.find({kind, size});
            return it == medians.end() ? -1.0 : it->second;
        };
        const double t250 = at(250), t500 = at(500), t1000 = at(1000);
        if (t1000 < 0)
            continue;
        const double r1 = t250 > 0 ? t500 / t250 : 0, r2 = t500 > 0 ? t1000 / t500 : 0;
        std::printf("%s: one group command %.3f / %.3f / %.3f ms over 250 / 500 / 1,000 members; "
                    "1,000 within one 100 ms tick: %s; doubling %.2fx and %.2fx (goal <= 2.5x): %s\n",
                    names[kind], t250, t500, t1000, t1000 <= 100 ? "met" : "missed", r1, r2,
                    r1 <= 2.5 && r2 <= 2.5 ? "met" : "missed");
    }
    std::fflush(stdout);
}

} // namespace

BENCHMARK(BM_FansOnOff)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupTarget)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printGoals();
    return 0;
}
