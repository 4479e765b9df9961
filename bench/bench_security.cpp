// The security family, each variant against its baseline in the same run. The simulated security
// subsystem arming and disarming 100, 200 and 400 intruder sensor twins in item mode, against the
// same sensors armed and disarmed one by one through their own guards: time per command and items
// queued per command, then the goals: one subsystem command over 400 sensors within the gateway's
// 100 ms tick, and twice the sensors at most about 2.5 times the time. And 100,000 legacy reports
// to 1,000 live fire sensors with their events, against bare processors registered for the same
// variables: the ratio, with its goal of at most 2; beside them the same reports stored in bare
// live units, what the channels beneath the sensors cost by themselves.
#include "SideBySide.h"
#include "entities/security/SecurityFixture.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/alerts/IAlertController.h"
#include "entities/core/registry/DeviceCommands.h"
#include "entities/security/live/FireSensorObject.h"
#include "entities/security/simulated/AlarmCouple.h"
#include "sync/variables/IVariableProcessor.h"
#include "sync/variables/VarId.h"
#include "sync/variables/VariableManager.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;
using C = Rozodu::ClassId;

namespace {

System::CoreOptions& options()
{
    static System::CoreOptions instance;
    return instance;
}

// The median time of one subsystem command by the number of sensors, for the goals.
std::map<int, double>& armMedians()
{
    static std::map<int, double> medians;
    return medians;
}

// The subsystem true, then false, against every sensor's own guard true, then false.
void BM_ArmDisarm(benchmark::State& state)
{
    const int count = int(state.range(0));
    options().setProjectSrc(ProjectSrc::Demo);
    options().setUseJSONPacketsInDemo(true);
    options().setUseTokenLocationID(true);
    BelvoTest::RecordingNavoManager manager;
    manager.setKeepItems(false);
    SecurityTest::Site site(SecurityTest::Side::Simulated, QString(count, QLatin1Char('I')), &manager);
    E::AlarmCouple* alarm = site.twin();
    bool fault = false;
    const auto allAre = [&](bool armed) {
        if (!(armed ? alarm->allArmed() : alarm->allDisarmed()))
            fault = true;
    };
    const auto queued = [&] { return manager.synItemCount + manager.ackItemCount; };
    std::vector<BelvoBench::Variant> variants{
        {"subsystem",
         [&] {
             for (bool armed : {true, false}) {
                 SecurityTest::command(manager, SecurityTest::kLocation, C::Alarm_IntruderSensorsGuard,
                                       Rozodu::Action::set, armed);
                 allAre(armed);
             }
         }},
        {"one_by_one", [&] {
             for (bool armed : {true, false}) {
                 for (int i = 0; i < count; ++i)
                     SecurityTest::command(manager, site.id(i), C::IntruderSensor_Guard, Rozodu::Action::set, armed);
                 allAre(armed);
             }
         }}};
    std::vector<qint64> items(variants.size(), 0), runs(variants.size(), 0);
    for (size_t i = 0; i < variants.size(); ++i) {
        std::function<void()> run = variants[i].second;
        variants[i].second = [&, i, run] {
            const qint64 before = queued();
            run();
            items[i] += queued() - before;
            ++runs[i];
        };
    }
    BelvoBench::sideBySide(state, variants);
    for (size_t i = 0; i < variants.size(); ++i) {
        const std::string& name = variants[i].first;
        state.counters[name + "_ms_per_command"] = state.counters[name + "_ms"] / 2;
        if (runs[i] > 0)
            state.counters[name + "_items_per_command"] = double(items[i]) / double(runs[i] * 2);
    }
    armMedians()[count] = state.counters["subsystem_ms"] / 2;
    if (fault)
        state.SkipWithError("the sensors did not all follow");
}

// An events bar that only counts.
class CountingAlerts : public Logic::IAlertController
{
public:
    void addRawMessage(E::IAlertNode*, const QString&, bool, const QString&, const QDateTime&,
                       const QDateTime&) override
    {
        ++calls;
    }
    void addKeyMessage(E::IAlertNode*, const QString&, bool, const QString&, const QDateTime&,
                       const QDateTime&) override
    {
        ++calls;
    }
    void acceptMessage(E::IAlertNode*, const QString&) override { ++calls; }
    void deleteMessage(E::IAlertNode*, const QString&) override { ++calls; }
    void clearMessages() override {}
    qint64 calls = 0;
};

class BareProcessor : public Synchronizer::IVariableProcessor
{
public:
    void ProcessVariable(const Synchronizer::Variable& variable, bool) override { last = variable.getVal(); }
    Synchronizer::Value last;
};

// A processor that only stores the report in a live unit of the sensor's kind, as the sensor does
// before its events and its validity: what the channel beneath costs by itself.
class UnitProcessor : public Synchronizer::IVariableProcessor
{
public:
    void ProcessVariable(const Synchronizer::Variable& variable, bool) override
    {
        E::DeviceCommands::storeLegacy(unit, variable.getVal().GetBool(), true, variable.getTimeStamp());
    }
    Rozodu::OVLFUnit<bool, 1> unit;
};

constexpr int kSensors = 1000;
constexpr int kFirstSensor = 1000;
constexpr int kReports = 100000;

// Every sensor reports a hundred times, triggered and cleared in turn, so that every report
// raises or withdraws its event.
QVector<Synchronizer::Variable> reports()
{
    QVector<Synchronizer::Variable> variables;
    variables.reserve(kReports);
    const QDateTime start = QDateTime::currentDateTime();
    for (int round = 0; round < kReports / kSensors; ++round)
        for (int n = 0; n < kSensors; ++n) {
            Synchronizer::Variable v(Synchronizer::buildVarId(uint(kFirstSensor + n), 0u),
                                     LightTest::boolValue(round % 2 == 0));
            // Stamped by the server, as every report is.
            v.setTimeStamp(start.addMSecs(round));
            variables.append(v);
        }
    return variables;
}

void deliver(BelvoTest::RecordingNavoManager& manager, const QVector<Synchronizer::Variable>& variables)
{
    // As the session reads a state indication: each variable under the manager's lock.
    for (const Synchronizer::Variable& variable : variables) {
        QMutexLocker lock(&manager.mutex());
        manager.variableManager().processVariable(variable);
    }
}

void BM_FireReports(benchmark::State& state)
{
    LightTest::useMode(options(), LightTest::Mode::Server);
    BelvoTest::RecordingNavoManager sensorManager;
    BelvoTest::RecordingNavoManager bareManager;
    BelvoTest::RecordingNavoManager unitManager;
    CountingAlerts events;
    std::vector<std::unique_ptr<LightTest::Record>> records;
    std::vector<std::unique_ptr<E::FireSensorObject>> sensors;
    std::vector<BareProcessor> processors(kSensors);
    std::vector<UnitProcessor> units(kSensors);
    for (int n = 0; n < kSensors; ++n) {
        records.push_back(LightTest::record(QStringLiteral("FireSensor"), kFirstSensor + n));
        sensors.push_back(std::make_unique<E::FireSensorObject>(&records.back()->enginery, records.back()->providers,
                                                                &sensorManager));
        sensors.back()->invalidateAccessRights(true);
        sensors.back()->setController(&events);
        bareManager.variableManager().registerVariable(Synchronizer::buildVarId(uint(kFirstSensor + n), 0u),
                                                       &processors[size_t(n)]);
        unitManager.variableManager().registerVariable(Synchronizer::buildVarId(uint(kFirstSensor + n), 0u),
                                                       &units[size_t(n)]);
    }
    const QVector<Synchronizer::Variable> all = reports();
    BelvoBench::sideBySide(state, {{"sensors", [&] { deliver(sensorManager, all); }},
                                   {"bare", [&] { deliver(bareManager, all); }},
                                   {"units", [&] { deliver(unitManager, all); }}});
    if (events.calls < kReports)
        state.SkipWithError("the events did not follow the reports");
    state.SetItemsProcessed(state.iterations() * kReports * 3);
    BelvoBench::checkGoal(state, "fire reports", "sensors/bare", 2.0);
}

void printArmGoals()
{
    const auto at = [](int size) {
        const auto it = armMedians().find(size);
        return it == armMedians().end() ? -1.0 : it->second;
    };
    const double t100 = at(100), t200 = at(200), t400 = at(400);
    if (t400 < 0)
        return;
    const double r1 = t100 > 0 ? t200 / t100 : 0, r2 = t200 > 0 ? t400 / t200 : 0;
    std::printf("arm/disarm: one subsystem command %.3f / %.3f / %.3f ms over 100 / 200 / 400 sensors; "
                "400 within one 100 ms tick: %s; doubling %.2fx and %.2fx (goal <= 2.5x): %s\n",
                t100, t200, t400, t400 <= 100 ? "met" : "missed", r1, r2, r1 <= 2.5 && r2 <= 2.5 ? "met" : "missed");
}

} // namespace

BENCHMARK(BM_ArmDisarm)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FireReports)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printArmGoals();
    BelvoBench::printGoals();
    std::fflush(stdout);
    return 0;
}
