// The packet text of a large state burst: writing it with prepare and reading it back with
// SynPacket::fill, against the bare parse and compact write of the same text by Qt; and the
// class-id key lookup the topic parser runs per broker message, against a plain hash.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QVector>

#include <cstdio>

#include "packets/classid/ClassIdRules.h"
#include "packets/classid/ClassIdTable.h"
#include "packets/holders/HolderTable.h"
#include "packets/items/ItemBuilders.h"
#include "packets/items/Prepare.h"
#include "packets/items/SynPacket.h"

using namespace Vesk::Orvel::Rozodu;

namespace {

// A multiple of five, so stateItems() makes exactly 2,000 items of each kind.
constexpr int kItems = 10000;

// The first class whose state carries the holder kind, so that reading the text back makes
// the same holders.
ClassId::Enum stateClass(HolderKind kind)
{
    // Scans in table order and returns the first match, so the order of the rows decides which
    // class is used. If no row has the kind, the result is Unknown.
    for (int i = 0; i < HolderTable::rowCount; ++i)
        if (HolderTable::rows[i].kinds[HolderTable::State] == kind)
            return HolderTable::rows[i].cls;
    return ClassId::Unknown;
}

// Makes a new heap object on each call, so no two items share an address.
Address* address(int id, ClassId::Enum cls)
{
    auto* a = new Address;
    a->setId(id);
    a->setCls(int(cls));
    return a;
}

// A burst of state items, one fifth each of bool, unsigned char, unsigned short, text and
// pair-list values.
QVector<SynItem*> stateItems()
{
    // The classes are looked up once, before the loop, because each lookup scans the table.
    const ClassId::Enum flag = stateClass(HolderKind::AtomData_bool);
    const ClassId::Enum level = stateClass(HolderKind::AtomData_Uchar);
    const ClassId::Enum wide = stateClass(HolderKind::AtomData_Ushort);
    const ClassId::Enum text = stateClass(HolderKind::AtomData_QString);
    const ClassId::Enum pairs = stateClass(HolderKind::IdxValVectorData_Uchar);
    QVector<SynItem*> items;
    items.reserve(kItems);
    for (int i = 0; i < kItems; ++i) {
        switch (i % 5) {
        // Items 0 and 5 are false, 10 and 15 are true, so both values occur in the text.
        case 0: items.append(prepareAtomSt(bool(i & 8), address(i, flag))); break;
        // The cast keeps the low eight bits: item 256 carries 0.
        case 1: items.append(prepareAtomSt(static_cast<unsigned char>(i), address(i, level))); break;
        // Large indexes wrap at 65,536: item 9,997 gives 69,979, stored as 4,443.
        case 2: items.append(prepareAtomSt(static_cast<unsigned short>(i * 7), address(i, wide))); break;
        case 3: items.append(prepareAtomSt(QStringLiteral("state %1").arg(i), address(i, text))); break;
        default: {
            // Four pairs of index and value; item 4 gets (0,4), (1,5), (2,6) and (3,7). The values
            // wrap at 256 like the single bytes above.
            QVector<IdxVal<unsigned char>> list;
            for (int k = 0; k < 4; ++k)
                list.append(IdxVal<unsigned char>{static_cast<unsigned char>(k), static_cast<unsigned char>(i + k)});
            items.append(Detail::newItem(Action::state, address(i, pairs),
                                         createIdxValVector(list, static_cast<unsigned char>(list.size()))));
        }
        }
    }
    return items;
}

const QByteArray& packetText()
{
    // Built on the first call and then kept, so BM_Fill and BM_JsonFloor work on identical bytes.
    static const QByteArray text = prepare(stateItems(), false);
    return text;
}

void BM_Prepare(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Every iteration gets newly made items, so prepare never sees the same ones twice. The
        // timer is stopped because building them is not part of the measurement.
        const QVector<SynItem*> items = stateItems();
        state.ResumeTiming();
        benchmark::DoNotOptimize(prepare(items, false));
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_Fill(benchmark::State& state)
{
    const QByteArray& text = packetText();
    for (auto _ : state) {
        SynPacket packet;
        // The time includes Qt's parse of the text as well as the fill, and also the making and
        // destroying of the packet.
        packet.fill(QJsonDocument::fromJson(text).object());
        benchmark::DoNotOptimize(packet.items().size());
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

// The full round trip: the text written in an iteration is the one parsed and filled in the same
// iteration. This is the figure to hold against BM_JsonFloor, which also covers both directions.
void BM_PrepareAndFill(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QVector<SynItem*> items = stateItems();
        state.ResumeTiming();
        const QByteArray text = prepare(items, false);
        SynPacket packet;
        packet.fill(QJsonDocument::fromJson(text).object());
        benchmark::DoNotOptimize(packet.items().size());
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

// The floor: Qt's own parse and compact write of the same text.
void BM_JsonFloor(benchmark::State& state)
{
    const QByteArray& text = packetText();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(text).toJson(QJsonDocument::Compact));
    state.SetItemsProcessed(state.iterations() * kItems);
}

BENCHMARK(BM_Prepare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrepareAndFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonFloor)->Unit(benchmark::kMillisecond);

// Every class-id key, in a fixed shuffled order.
QStringList classIdKeys()
{
    QStringList keys;
    for (int i = 0; i < ClassIdTable::count; ++i)
        keys.append(QString::fromLatin1(ClassIdTable::entries[i].key));
    // The fixed seed gives the same order on every run, and the same order to both lookup
    // benchmarks, which each call this function.
    QRandomGenerator random(875);
    // A Fisher-Yates shuffle from the end. The bound is exclusive, so i + 1 allows a key to stay
    // in place: with three keys, the first step picks from 0 to 2 and the second from 0 to 1.
    for (int i = keys.size() - 1; i > 0; --i)
        keys.swapItemsAt(i, int(random.bounded(i + 1)));
    return keys;
}

void BM_ClassIdFromKey(benchmark::State& state)
{
    const QStringList keys = classIdKeys();
    for (auto _ : state) {
        // One iteration looks up every key once, so the reported time is for a whole pass; the
        // item rate gives the single lookups.
        for (const QString& key : keys) {
            bool ok = false;
            benchmark::DoNotOptimize(classIdFromKey(key, &ok));
        }
    }
    state.SetItemsProcessed(state.iterations() * keys.size());
}

void BM_ClassIdHash(benchmark::State& state)
{
    const QStringList keys = classIdKeys();
    // Filled before the timed loop, so only lookups are measured. The keys come from the same
    // table, so each lookup finds an entry and the default of -1 is not returned.
    QHash<QString, int> hash;
    for (int i = 0; i < ClassIdTable::count; ++i)
        hash.insert(QString::fromLatin1(ClassIdTable::entries[i].key), ClassIdTable::entries[i].value);
    for (auto _ : state) {
        for (const QString& key : keys)
            benchmark::DoNotOptimize(hash.value(key, -1));
    }
    state.SetItemsProcessed(state.iterations() * keys.size());
}

BENCHMARK(BM_ClassIdFromKey);
BENCHMARK(BM_ClassIdHash);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // This call also builds the shared text before any benchmark starts, which keeps that work out
    // of the timings. The size is in millions of bytes, not MiB.
    std::printf("packet text: %d items, %.1f MB\n", kItems, packetText().size() / 1e6);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
