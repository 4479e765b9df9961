/*
 * Times batches of a hundred client name writes, once through the CoreOptions setter and once
 * through a plain QSettings on the same settings path, so that the difference shows what syncing
 * after every write costs.
 */
#include "app/settings/CoreOptions.h"

#include <QSettings>

#include "bench/TemporaryHome.h"

#include <benchmark/benchmark.h>

using Vesk::Orvel::System::CoreOptions;

namespace {
constexpr int kWrites = 100;
}

// Every setter writes its key and syncs the file at once.
static void BM_HundredSyncingSetters(benchmark::State& state)
{
    CoreOptions options;
    int n = 0;
    for (auto _ : state)
        for (int i = 0; i < kWrites; ++i)
            options.setClientName(QString::number(++n));
    state.SetItemsProcessed(state.iterations() * kWrites);
}
BENCHMARK(BM_HundredSyncingSetters)->Unit(benchmark::kMillisecond);

// The same key written without a sync in between.
static void BM_HundredUnsyncedSetValues(benchmark::State& state)
{
    // No event loop runs between the writes, so they stay in memory; the destructor flushes them
    // after the timed loop has ended.
    QSettings settings(CoreOptions::settingsPath(), QSettings::IniFormat);
    int n = 0;
    for (auto _ : state)
        for (int i = 0; i < kWrites; ++i)
            settings.setValue(QStringLiteral("clientName"), QString::number(++n));
    state.SetItemsProcessed(state.iterations() * kWrites);
}
BENCHMARK(BM_HundredUnsyncedSetValues)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runBenchmarksInTemporaryHome(argc, argv);
}
