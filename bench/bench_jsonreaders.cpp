/*
 * Times typed field reads through getField over a fixed set of JSON objects held in memory. The
 * set is built once, on first request, and both runs of the benchmark then read it without
 * changing it. Each pass visits every record, so the gap between the two runs is the price of the
 * date-time read.
 */
#include "app/json/JsonReaders.h"
#include "app/values/QTestInfo.h"

#include <QDateTime>
#include <QUuid>

#include <benchmark/benchmark.h>

using namespace Vesk::Orvel;

namespace {

constexpr int kRecords = 100000;

// Ten fields of the kinds project records carry most.
QVector<QJsonObject> makeRecords()
{
    QVector<QJsonObject> records;
    records.reserve(kRecords);
    const QString uuid = QUuid::createUuid().toString();
    for (int i = 0; i < kRecords; ++i) {
        // Record 3 gets enabled true, level 1.5 and mask 21. The mask goes in as a double because
        // QJsonValue has no unsigned constructor; the largest, 699993, is still exact.
        records.append(QJsonObject{
            {"id", i},
            {"key", uuid},
            {"name", QStringLiteral("Room %1").arg(i)},
            {"enabled", (i & 1) == 1},
            {"level", i * 0.5},
            {"mask", double(i * 7u)},
            {"changed", "2024-05-01T10:15:30.250"},
            {"result", "Passed"},
            {"path", QJsonArray{1, 2, 3}},
            {"owner", QJsonObject{{"x", 1}}},
        });
    }
    return records;
}

const QVector<QJsonObject>& records()
{
    static const QVector<QJsonObject> r = makeRecords();
    return r;
}

} // namespace

// Argument 1 reads all ten fields; 0 leaves out the date-time, which dominates the cost.
static void BM_GetFieldTenFields(benchmark::State& state)
{
    // Fetched before the timed loop, so building the records on the first call stays out of the
    // figures.
    const auto& all = records();
    const bool withDate = state.range(0) != 0;
    for (auto _ : state) {
        for (const QJsonObject& o : all) {
            // DoNotOptimize keeps the compiler from dropping reads whose results go unused.
            benchmark::DoNotOptimize(getField<int>(o, "id", true));
            benchmark::DoNotOptimize(getField<QUuid>(o, "key", true));
            benchmark::DoNotOptimize(getField<QString>(o, "name", true));
            benchmark::DoNotOptimize(getField<bool>(o, "enabled", true));
            benchmark::DoNotOptimize(getField<double>(o, "level", true));
            benchmark::DoNotOptimize(getField<unsigned int>(o, "mask", true));
            if (withDate)
                benchmark::DoNotOptimize(getField<QDateTime>(o, "changed", true));
            benchmark::DoNotOptimize(getField<QTestResult>(o, "result", true));
            benchmark::DoNotOptimize(getField<QJsonArray>(o, "path", true));
            benchmark::DoNotOptimize(getField<QJsonObject>(o, "owner", true));
        }
    }
    // Counts records, not fields: 10 iterations make 1000000, divided by the elapsed time.
    state.counters["records/s"] = benchmark::Counter(double(state.iterations()) * all.size(),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GetFieldTenFields)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
