// The demo chart answer against the bare range copy it starts from, on a sensor's series of a
// day's autofill after its file points; what an hour of autofill costs in memory beside a bare
// vector of as many points; and the simulated journal's range against the bare bisection pair.
#include "history/demo/ChartResource.h"
#include "history/demo/HistoryLbkResource.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;

namespace {

const QDateTime kStart = QDateTime::fromString(QStringLiteral("2026-03-01T00:00:00.000"), Qt::ISODateWithMs);
constexpr int kFilePoints = 981;
constexpr qint64 kFileGapMs = 2252649;
constexpr int kDay = 86400;

LbkPoint point(const QDateTime& t, unsigned value)
{
    LbkPoint p(value);
    p.setFlags(t, true, false);
    return p;
}

// A sensor's series: its file points ending at kStart, then one autofill point a second.
const LbkSeries& sensorSeries()
{
    static const LbkSeries series = [] {
        LbkSeries s;
        s.reserve(kFilePoints + kDay);
        for (int i = kFilePoints - 1; i >= 0; --i)
            s.append(point(kStart.addMSecs(-i * kFileGapMs), 28000u + unsigned(i % 300) * 10u));
        unsigned v = 29000;
        for (int i = 1; i <= kDay; ++i) {
            v = (i / 40) % 2 ? v - 50 : v + 50;
            s.append(point(kStart.addSecs(i), v));
        }
        return s;
    }();
    return series;
}

const ChartResource::NavoLbkFns kPlain{[](double x) { return unsigned(x); }};

struct Sensor
{
    Sensor() : resource(nullptr, {{ChartEntry, qMakePair(1, 2)}}, true, &kPlain)
    {
        for (const LbkPoint& p : sensorSeries())
            resource.append(p);
    }
    ChartResource resource;
};

QJsonObject dayRequest()
{
    return {{"algorithm", "candles"},
            {"startTime", kStart.toString(Qt::ISODateWithMs)},
            {"endTime", kStart.addSecs(kDay).toString(Qt::ISODateWithMs)},
            {"count", 400},
            {"isOpen", false}};
}

void BM_BuildJsonAnswer_Day400(benchmark::State& state)
{
    Sensor sensor;
    const QJsonObject request = dayRequest();
    for (auto _ : state) {
        ChartDataSet job(nullptr, &sensor.resource, 2, QUuid(), request);
        benchmark::DoNotOptimize(job.buildJsonAnswer());
    }
    state.counters["points"] = double(sensor.resource.seriesRef().size());
}
BENCHMARK(BM_BuildJsonAnswer_Day400)->Unit(benchmark::kMillisecond);

void BM_BareSelectRangeCopy_Day(benchmark::State& state)
{
    Sensor sensor;
    for (auto _ : state) {
        QScopedPointer<int> last;
        LbkSeries range = sensor.resource.selectRangeNLast(kStart, kStart.addSecs(kDay), 0, last);
        // A real copy of the points, as the answer walks them.
        range.detach();
        benchmark::DoNotOptimize(range.data());
    }
}
BENCHMARK(BM_BareSelectRangeCopy_Day)->Unit(benchmark::kMillisecond);

// An hour of autofill appended point by point, against a bare vector of (ms, value) pairs.
void BM_AutofillHourBytes(benchmark::State& state)
{
    struct Bare
    {
        qint64 ms;
        unsigned value;
    };
    for (auto _ : state) {
        ChartResource resource(nullptr, {}, true, &kPlain);
        std::vector<Bare> bare;
        for (int i = 0; i < 3600; ++i) {
            resource.append(point(kStart.addSecs(i), 29000));
            bare.push_back({i * 1000LL, 29000});
        }
        state.counters["bytes_per_sensor_hour"] = double(resource.seriesRef().capacity()) * sizeof(LbkPoint);
        state.counters["bare_bytes_per_hour"] = double(bare.capacity()) * sizeof(Bare);
    }
}
BENCHMARK(BM_AutofillHourBytes)->Unit(benchmark::kMillisecond)->Iterations(3);

constexpr int kRecords = 100000;

struct Journal
{
    Journal() : resource(nullptr, {{ChartEntry, qMakePair(3000002, 3000002)}})
    {
        for (int i = 0; i < kRecords; ++i) {
            auto* data = new Zir::JournalEquipmentRecordData;
            data->id = i;
            JournalRecordPtr record(new Zir::JournalRecord);
            record->time = kStart.addSecs(i);
            record->set_data(data);
            resource.append(record);
        }
    }
    HistoryLbkResource resource;
};

// A page's worth of records out of the middle of the journal.
void BM_JournalSelectRange(benchmark::State& state)
{
    Journal journal;
    const QDateTime from = kStart.addSecs(kRecords / 2);
    const QDateTime to = from.addSecs(99);
    for (auto _ : state)
        benchmark::DoNotOptimize(journal.resource.selectRange(from, to));
}
BENCHMARK(BM_JournalSelectRange)->Unit(benchmark::kMicrosecond);

void BM_BareLowerBoundPair(benchmark::State& state)
{
    Journal journal;
    const JournalRecords records = journal.resource.records();
    const QDateTime from = kStart.addSecs(kRecords / 2);
    const QDateTime to = from.addSecs(99);
    const auto byTime = [](const JournalRecordPtr& r, const QDateTime& t) { return r->time < t; };
    const auto timeBefore = [](const QDateTime& t, const JournalRecordPtr& r) { return t < r->time; };
    for (auto _ : state) {
        const auto lo = std::lower_bound(records.cbegin(), records.cend(), from, byTime);
        const auto hi = std::upper_bound(lo, records.cend(), to, timeBefore);
        benchmark::DoNotOptimize(hi - lo);
    }
}
BENCHMARK(BM_BareLowerBoundPair)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
