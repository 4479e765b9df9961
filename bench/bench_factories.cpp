// Reading a 10,000-item state packet spread over every class with a state holder, against the
// JSON parse of the same text; defaultData over every class id, against a QHash of the same ids.
#include "packets/holders/DefaultData.h"
#include "packets/holders/HolderTable.h"
#include "packets/items/SynPacket.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaEnum>

#include <benchmark/benchmark.h>

using namespace Vesk::Orvel::Rozodu;

namespace {

// Measures how much filling a packet adds to parsing its text, and how fast default data is found
// by class id. The packet text is generated from the holder table and the fixture, then shared by
// the three packet benchmarks, which time the parse, the parse with the fill, and the fill alone.
// The two lookup benchmarks walk the same id list, so their times compare directly. Inputs are
// prepared before each timing loop.
constexpr int itemCount = 10000;

// A valid data object for every holder kind, taken from the round-trip fixture of the tests.
QHash<int, QJsonObject> dataByKind()
{
    QFile file(QStringLiteral(BELVO_HOLDER_FIXTURE));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no fixture %s", qPrintable(file.fileName()));
    QHash<int, QJsonObject> out;
    const QMetaEnum actions = QMetaEnum::fromType<Action::Enum>();
    // The fixture holds one JSON object per line; trimming removes the final newline, which would
    // otherwise add an empty last line.
    for (const QByteArray& line : file.readAll().trimmed().split('\n')) {
        const QJsonObject item = QJsonDocument::fromJson(line).object();
        const int cls = item.value(QLatin1String("address")).toObject().value(QLatin1String("class")).toInt();
        const auto action = Action::Enum(actions.keyToValue(qPrintable(item.value(QLatin1String("action")).toString())));
        // Keyed by holder kind and not by class, so classes that share a kind share one data
        // object; if a kind occurs twice, the later line wins.
        out.insert(int(HolderTable::lookup(cls, action)), item.value(QLatin1String("data")).toObject());
    }
    return out;
}

QByteArray statePacketText()
{
    const QHash<int, QJsonObject> data = dataByKind();
    QVector<int> classes;
    for (int r = 0; r < HolderTable::rowCount; ++r) {
        if (HolderTable::rows[r].kinds[HolderTable::State] != HolderKind::None)
            classes.append(HolderTable::rows[r].cls);
    }
    // Stops the run when the table changes, since a different number of classes would change the
    // mix and make times incomparable with earlier ones.
    if (classes.size() != 660)
        qFatal("expected 660 state classes, got %d", classes.size());
    QJsonArray items;
    for (int i = 0; i < itemCount; ++i) {
        // Goes round the classes in turn: 10,000 items over 660 classes make 15 full rounds and
        // 100 more, so the first 100 classes occur 16 times and the others 15.
        const int cls = classes.at(i % classes.size());
        QJsonObject item;
        item.insert(QStringLiteral("action"), QStringLiteral("state"));
        item.insert(QStringLiteral("address"), QJsonObject{{QStringLiteral("class"), cls}, {QStringLiteral("id"), i}});
        // A kind that the fixture lacks would get an empty object here, without an error.
        item.insert(QStringLiteral("data"), data.value(int(HolderTable::lookup(cls, Action::state))));
        // The index is padded with zeros to 12 digits, so item 42 ends in 000000000042 and each
        // key is unique.
        item.insert(QStringLiteral("key"), QStringLiteral("{00000000-0000-4000-8000-%1}").arg(i, 12, 10, QLatin1Char('0')));
        item.insert(QStringLiteral("timestamp"), QStringLiteral("2024-01-02T03:04:05.678"));
        items.append(item);
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("items"), items}}).toJson(QJsonDocument::Compact);
}

const QByteArray& packetText()
{
    // Built on the first call and kept until the program ends; callers fetch it before their loop,
    // so the building is not timed.
    static const QByteArray text = statePacketText();
    return text;
}

// The floor: only the JSON parse of the text.
void parseOnly(benchmark::State& state)
{
    const QByteArray& text = packetText();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(text));
    state.SetItemsProcessed(state.iterations() * itemCount);
    state.SetBytesProcessed(state.iterations() * text.size());
}

// What a receiver does: parse the text and fill the packet, every item with its holder.
void parseAndFill(benchmark::State& state)
{
    const QByteArray& text = packetText();
    for (auto _ : state) {
        // A new packet for each iteration, so no items carry over; its construction and
        // destruction are part of the measured time.
        SynPacket packet;
        packet.fill(QJsonDocument::fromJson(text).object());
        benchmark::DoNotOptimize(packet.items().size());
    }
    state.SetItemsProcessed(state.iterations() * itemCount);
    state.SetBytesProcessed(state.iterations() * text.size());
}

// The fill alone, from an object parsed once.
void fillOnly(benchmark::State& state)
{
    const QJsonObject object = QJsonDocument::fromJson(packetText()).object();
    for (auto _ : state) {
        SynPacket packet;
        packet.fill(object);
        benchmark::DoNotOptimize(packet.items().size());
    }
    state.SetItemsProcessed(state.iterations() * itemCount);
}

QVector<int> allIds()
{
    const QMetaEnum meta = QMetaEnum::fromType<ClassId::Enum>();
    QVector<int> ids;
    // Walks the enum by key, so a value with two names would appear twice, in both lookup
    // benchmarks alike.
    for (int i = 0; i < meta.keyCount(); ++i)
        ids.append(meta.value(i));
    return ids;
}

void defaultDataLookup(benchmark::State& state)
{
    const QVector<int> ids = allIds();
    for (auto _ : state) {
        for (int id : ids)
            benchmark::DoNotOptimize(defaultData(ClassId::Enum(id)));
    }
    state.SetItemsProcessed(state.iterations() * ids.size());
}

void hashLookup(benchmark::State& state)
{
    const QVector<int> ids = allIds();
    QHash<int, QJsonValue> hash;
    // Filled from defaultData itself, so both lookups return the same values and only the way of
    // finding them differs.
    for (int id : ids)
        hash.insert(id, defaultData(ClassId::Enum(id)));
    for (auto _ : state) {
        for (int id : ids)
            benchmark::DoNotOptimize(hash.value(id));
    }
    state.SetItemsProcessed(state.iterations() * ids.size());
}

} // namespace

BENCHMARK(parseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(parseAndFill)->Unit(benchmark::kMillisecond);
BENCHMARK(fillOnly)->Unit(benchmark::kMillisecond);
// Microseconds here, as one iteration is only a pass over the ids, not a whole packet.
BENCHMARK(defaultDataLookup)->Unit(benchmark::kMicrosecond);
BENCHMARK(hashLookup)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
