/*
 * Times qChecksum32 against zlib's crc32 over one shared 64 MiB buffer of pseudo-random bytes.
 * Before any timing, main computes both checksums once and exits with a failure if they differ, so
 * speeds are reported only for matching results.
 */
#include "app/values/Conversions.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr qint64 kSize = 64 * 1024 * 1024;

const QByteArray& buffer()
{
    // Filled on the first call, which main makes before the benchmarks start, so filling stays out
    // of the timings; the constant seed repeats the same bytes every run.
    static const QByteArray data = [] {
        QByteArray b(int(kSize), Qt::Uninitialized);
        QRandomGenerator random(20240501);
        // fillRange counts 32-bit words, not bytes: 67,108,864 / 4 = 16,777,216.
        random.fillRange(reinterpret_cast<quint32*>(b.data()), b.size() / 4);
        return b;
    }();
    return data;
}

quint32 zlibCrc(const QByteArray& b)
{
    // The inner call with Z_NULL returns zlib's initial CRC value.
    return quint32(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(b.constData()), uInt(b.size())));
}

} // namespace

static void BM_qChecksum32(benchmark::State& state)
{
    const QByteArray& b = buffer();
    quint32 crc = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(crc = Vesk::Orvel::qChecksum32(b.constData(), b.size()));
    state.SetBytesProcessed(state.iterations() * kSize);
    // Compares the last iteration's result outside the timed loop.
    state.counters["equal"] = crc == zlibCrc(b) ? 1 : 0;
}
BENCHMARK(BM_qChecksum32)->Unit(benchmark::kMillisecond);

static void BM_zlibCrc32(benchmark::State& state)
{
    const QByteArray& b = buffer();
    for (auto _ : state)
        benchmark::DoNotOptimize(zlibCrc(b));
    state.SetBytesProcessed(state.iterations() * kSize);
}
BENCHMARK(BM_zlibCrc32)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    const QByteArray& b = buffer();
    const quint32 ours = Vesk::Orvel::qChecksum32(b.constData(), b.size());
    const quint32 reference = zlibCrc(b);
    std::printf("64 MiB: qChecksum32 %08x, zlib crc32 %08x: %s\n", ours, reference,
                ours == reference ? "equal" : "DIFFERENT");
    if (ours != reference)
        return EXIT_FAILURE;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
