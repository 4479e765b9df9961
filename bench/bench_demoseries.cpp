#include <QFile>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <utility>
#include <vector>

#include "app/AppTimer.h"
#include "history/HistoryRegistration.h"
#include "history/demo/EngLbkResource.h"
#include "packets/classid/ClassId.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;

namespace {

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

QByteArray builtIn(const char* name)
{
    registerHistoryMakers();
    QFile f(QStringLiteral(":/JSONs/") + QLatin1String(name));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

// One sensor-hour of autofilling (3600 one-second ticks) on a sensor whose series is never
// trimmed: the heap its series grows by, against a bare vector of (ms, value) pairs.
static void BM_AutofillSensorHour(benchmark::State& state)
{
    AppTimer clock;
    const LoopbackEntries entries{{CurrentEntry, qMakePair(-1, int(Rozodu::ClassId::TemperatureSensor_Temperature))}};
    double series = 0;
    double bare = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* sensor = new TmpSensorLbkResource(nullptr, entries, true, false);
        sensor->startAutofilling(0);
        QDateTime t = clock.localDateTime();
        state.ResumeTiming();
        const size_t before = heapInUse();
        for (int i = 0; i < 3600; ++i) {
            t = t.addSecs(1);
            sensor->onSingleShot(t);
        }
        state.PauseTiming();
        series = double(heapInUse() - before);
        const size_t bareBefore = heapInUse();
        {
            std::vector<std::pair<qint64, unsigned int>> pairs;
            for (int i = 0; i < 3601; ++i)
                pairs.emplace_back(qint64(i) * 1000, 28315u);
            bare = double(heapInUse() - bareBefore);
        }
        delete sensor;
        state.ResumeTiming();
    }
    state.counters["series_bytes_per_hour"] = series;
    state.counters["bare_bytes_per_hour"] = bare;
    state.counters["ratio"] = bare > 0 ? series / bare : 0;
}
BENCHMARK(BM_AutofillSensorHour)->Unit(benchmark::kMillisecond);

// Reading the largest built-in series into a series, against parsing the same bytes alone.
static void BM_LoadLightTotal(benchmark::State& state)
{
    AppTimer clock;
    builtIn("LightTotal.json");
    qint64 points = 0;
    for (auto _ : state) {
        LbkSeries series;
        // load reads a QFile; the resource file is in memory, as the built-in one is.
        QFile resource(QStringLiteral(":/JSONs/LightTotal.json"));
        resource.open(QIODevice::ReadOnly | QIODevice::Text);
        ChartResource::load(resource, series);
        points = series.size();
        benchmark::DoNotOptimize(series);
    }
    state.counters["points"] = double(points);
}
BENCHMARK(BM_LoadLightTotal)->Unit(benchmark::kMillisecond);

static void BM_FromJsonLightTotal(benchmark::State& state)
{
    const QByteArray bytes = builtIn("LightTotal.json");
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_FromJsonLightTotal)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
