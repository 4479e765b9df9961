// The gateway's delay conveyor: one answer placed among 1,000 and 26,000 waiting, by the
// conveyor, by a plain std::multimap of the same keys, and by the sorted vector insert the
// conveyor replaced, side by side in one run.
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QVector>

#include <algorithm>
#include <map>

#include "sync/gateway/TimeConveyor.h"
#include "sync/variables/Variable.h"

using namespace Vesk::Orvel::Synchronizer;

namespace {

Variable answer(int i)
{
    static const QDateTime base = QDateTime::currentDateTime();
    Value v;
    v.SetBool(true);
    Variable variable(quint32(i), v);
    variable.setTimeStamp(base.addMSecs(10000 + (qint64(i) * 104729) % 50000));
    return variable;
}

QDateTime stampOf(const Variable& variable)
{
    return variable.getTimeStamp();
}

// One insert per iteration; every 1,000 the added entries are taken out again, outside the
// clock, so that the pending count stays where it was set.
template<typename Fill, typename Insert, typename Trim>
void run(benchmark::State& state, Fill fill, Insert insert, Trim trim)
{
    const int pending = int(state.range(0));
    fill(pending);
    std::vector<Variable> added;
    for (int i = 0; i < 1000; ++i)
        added.push_back(answer(pending + i));
    size_t next = 0;
    for (auto _ : state) {
        insert(added[next]);
        if (++next == added.size()) {
            state.PauseTiming();
            trim(pending);
            next = 0;
            state.ResumeTiming();
        }
    }
    state.counters["pending"] = pending;
}

void BM_Conveyor(benchmark::State& state)
{
    TimeConveyor<Variable> conveyor(&stampOf);
    QVector<Variable> base;
    run(
        state,
        [&](int pending) {
            for (int i = 0; i < pending; ++i)
                base.append(answer(i));
            conveyor.insert(base);
        },
        [&](const Variable& v) { conveyor.insert({v}); },
        [&](int) {
            conveyor.clear();
            conveyor.insert(base);
        });
}

void BM_Multimap(benchmark::State& state)
{
    std::multimap<QDateTime, Variable> map;
    std::multimap<QDateTime, Variable> base;
    run(
        state,
        [&](int pending) {
            for (int i = 0; i < pending; ++i) {
                const Variable v = answer(i);
                base.emplace(v.getTimeStamp(), v);
            }
            map = base;
        },
        [&](const Variable& v) { map.emplace(v.getTimeStamp(), v); },
        [&](int) { map = base; });
}

void BM_SortedVector(benchmark::State& state)
{
    QVector<Variable> vector;
    QVector<Variable> base;
    const auto less = [](const Variable& a, const Variable& b) { return a.getTimeStamp() < b.getTimeStamp(); };
    run(
        state,
        [&](int pending) {
            for (int i = 0; i < pending; ++i)
                base.append(answer(i));
            std::stable_sort(base.begin(), base.end(), less);
            vector = base;
        },
        [&](const Variable& v) { vector.insert(std::upper_bound(vector.begin(), vector.end(), v, less), v); },
        [&](int) { vector = base; });
}

BENCHMARK(BM_Conveyor)->Arg(1000)->Arg(26000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Multimap)->Arg(1000)->Arg(26000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortedVector)->Arg(1000)->Arg(26000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
