// The first-generation blinds against the bare parts beneath them, timed in turn in the same run,
// the ratio printed as a counter: one state indication of 12,000 legacy variables for 1,000
// blinds (each of their twelve states once) against the same indication to bare processors
// registered for the same ids. Each run delivers the other of two indications whose values all
// differ, so that every variable refreshes its channel.
#include "entities/lighting/LightFixture.h"

#include "SideBySide.h"

#include "app/settings/CoreOptions.h"
#include "entities/shading/live/BlindObject.h"
#include "sync/variables/IVariableProcessor.h"
#include "sync/variables/VarId.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;

namespace {

constexpr int kBlinds = 1000;
constexpr int kFirstId = 1000;
const int kStates[] = {1, 2, 4, 5, 7, 9, 11, 12, 14, 15, 17, 19};
constexpr int kVariables = kBlinds * 12;

System::CoreOptions& options()
{
    static System::CoreOptions instance;
    return instance;
}

// Flags of the round's parity; the level and the angle by the round's parity too.
QVector<Synchronizer::Variable> indication(int round)
{
    QVector<Synchronizer::Variable> variables;
    variables.reserve(kVariables);
    for (int n = 0; n < kBlinds; ++n)
        for (int index : kStates) {
            const Synchronizer::Value value = index == 9 || index == 19 ? LightTest::intValue(40 + round % 2)
                                                                        : LightTest::boolValue(round % 2 == 0);
            variables.append(Synchronizer::Variable(Synchronizer::buildVarId(uint(kFirstId + n), uint(index)), value));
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

class BareProcessor : public Synchronizer::IVariableProcessor
{
public:
    void ProcessVariable(const Synchronizer::Variable& variable, bool) override { last = variable.getVal(); }
    Synchronizer::Value last;
};

void BM_StateIndication(benchmark::State& state)
{
    LightTest::useMode(options(), LightTest::Mode::Server);
    BelvoTest::RecordingNavoManager blindManager;
    BelvoTest::RecordingNavoManager bareManager;
    std::vector<std::unique_ptr<LightTest::Record>> records;
    std::vector<std::unique_ptr<E::BlindObject>> blinds;
    std::vector<BareProcessor> processors(kBlinds);
    for (int n = 0; n < kBlinds; ++n) {
        records.push_back(LightTest::record(QStringLiteral("Blind"), kFirstId + n));
        blinds.push_back(std::make_unique<E::BlindObject>(&records.back()->enginery, records.back()->providers,
                                                          &blindManager));
        for (int index : kStates)
            bareManager.variableManager().registerVariable(
                Synchronizer::buildVarId(uint(kFirstId + n), uint(index)), &processors[size_t(n)]);
    }
    if (blindManager.variableManager().variableProcessor(Synchronizer::buildVarId(uint(kFirstId), 19u))
        != blinds.front().get())
        qFatal("the blinds did not register their states");
    const QVector<Synchronizer::Variable> rounds[] = {indication(0), indication(1)};
    if (rounds[0].size() != kVariables)
        qFatal("the indication does not hold %d variables", kVariables);
    int blindRound = 0;
    int bareRound = 0;
    BelvoBench::sideBySide(state, {{"blinds", [&] { deliver(blindManager, rounds[blindRound++ % 2]); }},
                                   {"bare", [&] { deliver(bareManager, rounds[bareRound++ % 2]); }}});
    state.SetItemsProcessed(state.iterations() * kVariables * 2);
}

} // namespace

BENCHMARK(BM_StateIndication)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
