/*
 * Times turning an enumeration key string into its value in three ways: strToEnum,
 * QMetaEnum::keyToValue and a QHash filled beforehand. Each benchmark passes its lookup as a
 * lambda to runLookups, which builds the key list before the timed loop and then cycles through
 * it.
 */
#include "app/json/JsonReaders.h"
#include "bench_bigenum.h"

#include <QHash>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

using namespace Vesk::Orvel;
using BelvoBench::BigEnum;

namespace {

// Keys spread over the whole enumeration, in a fixed pseudo-random order.
QStringList lookupKeys()
{
    const QMetaEnum meta = QMetaEnum::fromType<BigEnum::Enum>();
    QStringList keys;
    // The constant seed repeats the same sequence on each call, so the three benchmarks look up
    // identical keys.
    QRandomGenerator random(875);
    for (int i = 0; i < 4096; ++i)
        keys.append(QString::fromLatin1(meta.key(int(random.bounded(meta.keyCount())))));
    return keys;
}

} // namespace

template<typename Lookup>
void runLookups(benchmark::State& state, Lookup lookup)
{
    const QStringList keys = lookupKeys();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lookup(keys.at(i)));
        // Wraps 4095 back to 0; the mask works because the list holds 4,096 keys, a power of two.
        i = (i + 1) & 4095;
    }
    state.SetItemsProcessed(state.iterations());
}

static void BM_StrToEnum(benchmark::State& state)
{
    runLookups(state, [](const QString& key) { return strToEnum<BigEnum>(key); });
}
BENCHMARK(BM_StrToEnum);

// What strToEnum would cost without its per-enumeration table.
static void BM_MetaEnumKeyToValue(benchmark::State& state)
{
    const QMetaEnum meta = QMetaEnum::fromType<BigEnum::Enum>();
    // The conversion to Latin-1 counts towards the measured time.
    runLookups(state, [&](const QString& key) { return meta.keyToValue(key.toLatin1().constData()); });
}
BENCHMARK(BM_MetaEnumKeyToValue);

static void BM_QHashLookup(benchmark::State& state)
{
    const QMetaEnum meta = QMetaEnum::fromType<BigEnum::Enum>();
    QHash<QString, int> hash;
    for (int k = 0; k < meta.keyCount(); ++k)
        hash.insert(QString::fromLatin1(meta.key(k)), meta.value(k));
    runLookups(state, [&](const QString& key) { return hash.value(key, -1); });
}
BENCHMARK(BM_QHashLookup);

BENCHMARK_MAIN();
