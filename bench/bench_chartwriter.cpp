#include <QJsonArray>
#include <QJsonObject>
#include <QObject>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "TemporaryHome.h"
#include "app/AppTimer.h"
#include "history/chart/ChartDSrcWriter.h"
#include "history/chart/IChartView.h"
#include "history/chart/TypedSources.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;

namespace {

// A 4-hour view 700 pixels wide; it counts the redraws it is asked for.
class BenchView : public QObject, public IChartView
{
public:
    QDateTime fvd() const override { return QDateTime(); }
    QDateTime lvd() const override { return QDateTime(); }
    double viewRange() const override { return 14400; }
    double clientWidth() const override { return 700; }
    void clear() override {}
    void redraw() { ++redraws; }
    long redraws = 0;
};

const QDateTime kStart(QDate(2026, 1, 1), QTime(0, 0));

// Blocks a minute apart, starting every `stride` minutes from the first.
QJsonObject answer(int blocks, int stride)
{
    QJsonArray list;
    for (int i = 0; i < blocks; ++i) {
        const QJsonObject data{{"len", 1}, {"num", 1}, {"avg", double(i % 97)}};
        list.append(QJsonObject{{"time", kStart.addSecs(qint64(i) * stride * 60).toString(Qt::ISODateWithMs)}, {"data", data}});
    }
    return QJsonObject{{"timeBlocks", list}};
}

struct Rig
{
    AppTimer clock;
    QObject requester;
    DoubleDS* reader = new DoubleDS(&requester, {ChartDSrcReader::DOUBLE, 2, QString()});
    std::vector<std::unique_ptr<BenchView>> views;
    std::vector<ChartDSrcWriter*> writers;

    explicit Rig(int count)
    {
        for (int i = 0; i < count; ++i) {
            views.push_back(std::make_unique<BenchView>());
            BenchView* view = views.back().get();
            ChartDSrcWriter* w = reader->setChartView(view);
            QObject::connect(w, &ChartDSrcWriter::timeBlocksChanged, view, [view]() { view->redraw(); });
            reader->initChart(w);
            writers.push_back(w);
        }
    }
};

} // namespace

// A 1,000-block answer spread over the whole held series: every block replaces one held block,
// so the series keeps its size from one iteration to the next.
static void BM_UpdateDataMerge(benchmark::State& state)
{
    const int held = int(state.range(0));
    Rig rig(1);
    ChartDSrcWriter* w = rig.writers.front();
    w->updateData(answer(held, 1), kStart);
    const QJsonObject incoming = answer(1000, held / 1000);
    for (auto _ : state)
        w->updateData(incoming, kStart);
    if (w->getBlocks()->timeBlocks.size() != held)
        state.SkipWithError("the held series changed size");
    state.counters["per_block"] = benchmark::Counter(double(held + 1000), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDataMerge)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The floor: merging the same time keys as plain integers.
static void BM_StdMergeKeys(benchmark::State& state)
{
    const int held = int(state.range(0));
    std::vector<qint64> a(static_cast<size_t>(held));
    std::vector<qint64> b(1000);
    for (int i = 0; i < held; ++i)
        a[size_t(i)] = kStart.addSecs(qint64(i) * 60).toMSecsSinceEpoch();
    for (int i = 0; i < 1000; ++i)
        b[size_t(i)] = kStart.addSecs(qint64(i) * (held / 1000) * 60).toMSecsSinceEpoch();
    std::vector<qint64> out(a.size() + b.size());
    for (auto _ : state) {
        std::merge(a.begin(), a.end(), b.begin(), b.end(), out.begin());
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["per_block"] = benchmark::Counter(double(held + 1000), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StdMergeKeys)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// One tick of twenty writers on one reader, each redrawing its view.
static void BM_TickTwentyWriters(benchmark::State& state)
{
    Rig rig(20);
    for (auto _ : state) {
        for (ChartDSrcWriter* w : rig.writers)
            w->tickChart();
    }
    benchmark::DoNotOptimize(rig.views.front()->redraws);
}
BENCHMARK(BM_TickTwentyWriters)->Unit(benchmark::kMicrosecond);

// The floor: the same twenty redraw signals with nothing computed.
static void BM_TwentyBareEmissions(benchmark::State& state)
{
    Rig rig(20);
    for (auto _ : state) {
        for (ChartDSrcWriter* w : rig.writers)
            emit w->timeBlocksChanged();
    }
    benchmark::DoNotOptimize(rig.views.front()->redraws);
}
BENCHMARK(BM_TwentyBareEmissions)->Unit(benchmark::kMicrosecond);

// The writers' tick timers need the application object's thread.
int main(int argc, char** argv)
{
    return runBenchmarksInTemporaryHome(argc, argv);
}
