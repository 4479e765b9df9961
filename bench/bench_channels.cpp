#include "app/channels/IStoredChannelProp.h"
#include "app/channels/StoredValue.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QUuid>

#include <benchmark/benchmark.h>

namespace O = Vesk::Orvel;

namespace {

class IntChannel : public O::IStoredChannelProp
{
public:
    IntChannel() : O::IStoredChannelProp(&stored) { init(); }
    O::StoredValue<int> stored;
};

} // namespace

// A final value per update, alternating so every refresh changes what QML shows.
static void BM_FinalSetData(benchmark::State& state)
{
    IntChannel channel;
    int updates = 0;
    QObject::connect(&channel, &O::IStoredChannelProp::updated, [&] { ++updates; });
    const QUuid key = QUuid::createUuid();
    const QDateTime t = QDateTime::currentDateTime();
    int v = 0;
    for (auto _ : state) {
        channel.setActionPending(key, t, QByteArray());
        channel.setData<int>(key, t, v ^= 1, false, false, false);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["updated"] = updates;
}
BENCHMARK(BM_FinalSetData);

// A final value that changes nothing shown: the refresh compares and stays silent.
static void BM_FinalSetDataUnchanged(benchmark::State& state)
{
    IntChannel channel;
    const QDateTime t = QDateTime::currentDateTime();
    for (auto _ : state)
        channel.setData<int>(QUuid(), t, 7, false, false, false);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FinalSetDataUnchanged);

// Preliminary values, each restarting the change window; a final value closes it every 64 so
// the history stays short, as it does when devices confirm.
static void BM_PreliminarySetData(benchmark::State& state)
{
    IntChannel channel;
    const QDateTime t = QDateTime::currentDateTime();
    int v = 0;
    for (auto _ : state) {
        channel.setData<int>(QUuid(), t, ++v, false, true, false);
        if ((v & 63) == 0)
            channel.setData<int>(QUuid(), t, v, false, false, false);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PreliminarySetData);

// The refresh alone, on a stored value written directly.
static void BM_InternalUpdate(benchmark::State& state)
{
    IntChannel channel;
    int v = 0;
    for (auto _ : state) {
        channel.stored.setValue(v ^= 1);
        channel.internalUpdate();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InternalUpdate);

int main(int argc, char** argv)
{
    // The change windows are object timers: they need the thread's event dispatcher.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
