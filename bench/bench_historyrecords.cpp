/*
 * Times how chart history and access rights are turned into in-memory objects, on generated input
 * that is ready before each timed loop starts. The chart text and the time-block JSON are each
 * built once, on first use, and shared by a pair of benchmarks: the chart pair sets the full read
 * against a bare uncompress, the block pair splits object filling from JSON parsing. The
 * access-rights benchmark builds a project and a permission tree whose ids follow the same
 * arithmetic, then times the index and maps made from them.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUuid>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include "app/json/JsonReaders.h"
#include "model/Linker.h"
#include "model/Root.h"
#include "model/auth/Linker.h"
#include "model/auth/Root.h"
#include "model/chart/CVSCodec.h"
#include "model/chart/CVSString.h"
#include "model/chart/TimeBlocks.h"

using namespace Vesk::Orvel;

namespace {

// About 10 MB of chart rows: a time stamp a second and a wandering reading. The digits of the
// readings are what keeps zlib near a tenth.
QByteArray makeCsv()
{
    // The fixed seed gives the same readings in every run, so sizes and times stay comparable
    // between runs.
    QRandomGenerator random(20260301);
    QByteArray csv = "time,value\n";
    // The loop stops after the first row that reaches 10 MiB, so the overshoot is less than one
    // row of about 30 characters, and the 64 spare bytes keep append from reallocating.
    csv.reserve(10 * 1024 * 1024 + 64);
    QDateTime t(QDate(2026, 3, 1), QTime(0, 0));
    int value = 2150;
    char line[64];
    while (csv.size() < 10 * 1024 * 1024) {
        // The reading is held in hundredths and moves by -2 to +2 a row: 2150 prints as 21.50, and
        // a draw of 4 makes it 2152, printed as 21.52.
        value += int(random.bounded(5u)) - 2;
        const QByteArray stamp = t.toString(Qt::ISODateWithMs).toLatin1();
        const int n = qsnprintf(line, sizeof line, "%s,%d.%02d\n", stamp.constData(), value / 100, value % 100);
        csv.append(line, n);
        t = t.addSecs(1);
    }
    return csv;
}

// Members are initialised in declaration order, and packed and encoded are both computed from
// plain, so plain has to stay first.
struct CsvFixture
{
    QByteArray plain = makeCsv();
    QByteArray packed = Zir::CVSCodec::deflate(plain);
    QJsonValue encoded = Zir::CVSString(QString::fromLatin1(plain)).save();
};

const CsvFixture& csvFixture()
{
    // The library may call a benchmark function several times while it settles the iteration
    // count; without the static, each call would generate and compress the text again.
    static const CsvFixture fixture;
    return fixture;
}

} // namespace

// The whole read of a raw chart answer's data: Base64, inflate into a doubling buffer, UTF-8.
static void BM_CVSStringFill(benchmark::State& state)
{
    const CsvFixture& f = csvFixture();
    for (auto _ : state) {
        Zir::CVSString text;
        text.fill(f.encoded);
        benchmark::DoNotOptimize(text.text.constData());
    }
    // One more inflate outside the timed loop, run only to report how many attempts it took; its
    // output is discarded.
    QByteArray out;
    int attempts = 0;
    Zir::CVSCodec::inflate(f.packed, Q_INT64_C(536870912), &out, &attempts);
    // Counts decompressed bytes, not Base64 or packed ones, as the exact-buffer benchmark does, so
    // the two throughputs compare directly.
    state.SetBytesProcessed(qint64(state.iterations()) * f.plain.size());
    state.counters["attempts"] = attempts;
    state.counters["ratio"] = double(f.plain.size()) / f.packed.size();
}
BENCHMARK(BM_CVSStringFill)->Unit(benchmark::kMillisecond);

// The floor: one uncompress into a buffer of exactly the right size.
static void BM_UncompressExactBuffer(benchmark::State& state)
{
    const CsvFixture& f = csvFixture();
    QByteArray out(f.plain.size(), Qt::Uninitialized);
    for (auto _ : state) {
        // uncompress reads length as the buffer's capacity and overwrites it with the size
        // produced, so it is set afresh each round.
        uLongf length = uLongf(out.size());
        const int rc = uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                                  reinterpret_cast<const Bytef*>(f.packed.constData()), uLong(f.packed.size()));
        if (rc != Z_OK || length != uLongf(f.plain.size()))
            state.SkipWithError("uncompress failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(qint64(state.iterations()) * f.plain.size());
}
BENCHMARK(BM_UncompressExactBuffer)->Unit(benchmark::kMillisecond);

namespace {

constexpr int kBlocks = 100000;

QByteArray makeBlocksText()
{
    QJsonArray blocks;
    QDateTime t(QDate(2026, 3, 1), QTime(0, 0));
    for (int i = 0; i < kBlocks; ++i) {
        blocks.append(QJsonObject{
            {"time", t.addSecs(60 * i).toString(Qt::ISODateWithMs)},
            {"data", QJsonObject{{"len", 60}, {"num", 60}, {"frst", 21.5 + i % 7}, {"min", 20.25},
                                 {"avg", 21.75}, {"max", 23.0 + i % 5}, {"last", 22.5}}},
        });
    }
    // The tail follows the last block by one step: block 99,999 starts at 5,999,940 s, the tail at
    // 6,000,000 s.
    const QJsonObject tail{{"time", t.addSecs(60 * kBlocks).toString(Qt::ISODateWithMs)}, {"last", 22.5}};
    return QJsonDocument(QJsonObject{{"timeBlocks", blocks}, {"tailBlock", tail}}).toJson(QJsonDocument::Compact);
}

const QByteArray& blocksText()
{
    static const QByteArray text = makeBlocksText();
    return text;
}

} // namespace

static void BM_TimeBlocksFill(benchmark::State& state)
{
    // Parsed before the loop, so that only the conversion from QJsonObject is timed.
    const QJsonObject object = QJsonDocument::fromJson(blocksText()).object();
    for (auto _ : state) {
        Zir::TimeBlocks blocks;
        blocks.fill(object);
        benchmark::DoNotOptimize(blocks.timeBlocks.constData());
    }
    state.counters["blocks/s"] = benchmark::Counter(double(state.iterations()) * kBlocks, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TimeBlocksFill)->Unit(benchmark::kMillisecond);

// The same text through the JSON parser alone.
static void BM_TimeBlocksFromJson(benchmark::State& state)
{
    const QByteArray& text = blocksText();
    for (auto _ : state) {
        const QJsonDocument doc = QJsonDocument::fromJson(text);
        benchmark::DoNotOptimize(doc.isObject());
    }
    state.counters["blocks/s"] = benchmark::Counter(double(state.iterations()) * kBlocks, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TimeBlocksFromJson)->Unit(benchmark::kMillisecond);

namespace {

constexpr int kLocations = 200;
constexpr int kSubgineries = 500;
constexpr int kMembers = 20;

// Indexed modulo 5, and kRights modulo 4, with those sizes written as literals below: shortening a
// list without changing them would read past its end.
const char* const kDuvovodazTypes[] = {"Lighting", "Climate", "Shading", "Access", "Water"};
const char* const kEngineryTypes[] = {"SwitchingLight", "DimmingLight", "Thermoregulator", "Blind", "Door"};
const char* const kRights[] = {"None", "LimitedDetails", "Reviewer", "Editor"};

QByteArray documentOf(const char* member, const QJsonArray& items)
{
    return QJsonDocument(QJsonObject{{QLatin1String(member), items}}).toJson(QJsonDocument::Compact);
}

// The key is derived from the id, so it is repeatable and as unique as the id: 100000 gives a UUID
// starting 000186a0.
QJsonObject entity(const char* type, int id)
{
    return QJsonObject{{"type", type}, {"id", id}, {"key", QUuid(uint(id), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0).toString()}};
}

QSharedDataPointer<Zir::Root> makeProject()
{
    QJsonArray locations, subgineries, engineries;
    for (int l = 1; l <= kLocations; ++l)
        locations.append(QJsonObject{{"id", l}});
    for (int s = 0; s < kSubgineries; ++s) {
        QJsonObject duvovodaz = entity(kDuvovodazTypes[s % 5], 10000 + s);
        // Subgineries go round the locations: s = 0, 200 and 400 land in location 1, s = 199 and
        // 399 in location 200. makeTree relies on this spacing.
        duvovodaz.insert("locationID", 1 + s % kLocations);
        QJsonArray members;
        for (int m = 0; m < kMembers; ++m) {
            // Ids run from 100000 to 109999 without gaps, clear of the subginery ids 10000 to
            // 10499.
            const int id = 100000 + s * kMembers + m;
            members.append(id);
            engineries.append(entity(kEngineryTypes[(s + m) % 5], id));
        }
        duvovodaz.insert("engineries", members);
        subgineries.append(duvovodaz);
    }
    QSharedDataPointer<Zir::Root> root(new Zir::Root);
    root->loadEntity(documentOf("locations", locations), Zir::EntityType::Location);
    root->loadEntity(documentOf("engineries", engineries), Zir::EntityType::Enginery);
    root->loadEntity(documentOf("subgineries", subgineries), Zir::EntityType::Duvovodaz);
    return root;
}

// Every location names every subsystem kind and enginery type, with an id constraint for one
// enginery of each of its subgineries.
QSharedDataPointer<Auth::Root> makeTree()
{
    QJsonArray locations;
    for (int l = 1; l <= kLocations; ++l) {
        QJsonArray kinds;
        for (int d = 0; d < 5; ++d) {
            QJsonArray types;
            for (int e = 0; e < 5; ++e) {
                QJsonArray ids;
                // Walks the subgineries makeProject placed in location l: for l = 1 and e = 2 the
                // ids are 100002, 104002 and 108002. As e stays below kMembers, each id belongs to
                // subginery s and not to the next one.
                for (int s = l - 1; s < kSubgineries; s += kLocations)
                    ids.append(QJsonObject{{"accessRights", kRights[s % 4]}, {"engineryID", 100000 + s * kMembers + e}});
                types.append(QJsonObject{{"accessRights", kRights[(l + e) % 4]}, {"engineryType", kEngineryTypes[e]},
                                         {"constraints", ids}});
            }
            kinds.append(QJsonObject{{"accessRights", kRights[(l + d) % 4]}, {"duvovodazType", kDuvovodazTypes[d]},
                                     {"constraints", types}});
        }
        locations.append(QJsonObject{{"accessRights", kRights[l % 4]}, {"locationID", l}, {"constraints", kinds}});
    }
    QSharedDataPointer<Auth::Root> tree(new Auth::Root);
    tree->fill(QJsonObject{{"hash", "bench"}, {"status", "Calculated"}, {"constraints", locations}});
    return tree;
}

} // namespace

// What a permission update costs on the GUI thread: the index of the tree and the three maps.
static void BM_AccessRightsMaps(benchmark::State& state)
{
    QSharedDataPointer<Zir::Root> project = makeProject();
    const QSharedPointer<Zir::Linker> projectIndex(new Zir::Linker(project));
    const QSharedDataPointer<Auth::Root> tree = makeTree();
    qint64 entries = 0;
    for (auto _ : state) {
        // Built anew each round because indexing the tree is part of the measured cost, while the
        // project's index is made once outside.
        const Auth::Linker linker(tree);
        const auto locations = linker.buildLocAccessRightsMap(tree, project);
        const auto engineries = linker.buildEngAccessRightsMap(tree, project, projectIndex);
        const auto pairs = linker.buildEquAccessRightsMap(tree, project, projectIndex);
        entries = locations.size() + engineries.size() + pairs.size();
        benchmark::DoNotOptimize(entries);
    }
    // Map sizes from the last round; a changed count means the timings cover a different amount of
    // work.
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_AccessRightsMaps)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
