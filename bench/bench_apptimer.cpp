#include "app/AppTimer.h"

#include <benchmark/benchmark.h>

// The clock is read for every time stamp the program writes.
static void BM_LocalDateTime(benchmark::State& state)
{
    Vesk::Orvel::AppTimer clock;
    for (auto _ : state)
        benchmark::DoNotOptimize(clock.localDateTime());
}
BENCHMARK(BM_LocalDateTime);

BENCHMARK_MAIN();
