// The journal writer's merge against the bare vector operation it comes down to: a page of 100
// records into held lists of three sizes, in the middle and at the end; single live records
// appended to a long list; and the memory a held record costs beside the same records in a bare
// vector.
#include "history/journal/IJournalModel.h"
#include "history/journal/JournalDSrcWriter.h"

#include "bench/PeakMemory.h"

#include <QCoreApplication>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Vesk::Orvel;
using Logic::Entities::JournalDSrcWriter;
using Record = JournalDSrcWriter::Record;
using Records = JournalDSrcWriter::Records;

namespace {

constexpr int kPage = 100;

// A model that shows the latest records and never changes.
class LatestModel : public QObject, public Logic::Entities::IJournalModel
{
    Q_OBJECT
public:
    QDateTime from() const override { return QDateTime(); }
    QDateTime to() const override { return QDateTime(); }
    bool isActive() const override { return false; }
    void clear() override {}
Q_SIGNALS:
    void intervalChanged();
};

const QDateTime kOrigin(QDate(2026, 3, 1), QTime(0, 0), Qt::UTC);

QJsonObject recordText(qint64 id, int seconds)
{
    return {{"time", kOrigin.addSecs(seconds).toString(Qt::ISODateWithMs)},
            {"type", "Equipment"},
            {"data", QJsonObject{{"id", id},
                                 {"type", -1},
                                 {"engineryID", 12},
                                 {"locationID", 3},
                                 {"unit", "state"},
                                 {"data", QJsonObject{{"value", true}}},
                                 {"invalid", false}}}};
}

Record makeRecord(qint64 id, int seconds)
{
    auto* record = new Zir::JournalRecord;
    record->fill(recordText(id, seconds));
    return Record(record);
}

// Records 0..count-1, one a second.
Records makeRecords(int count, int first = 0)
{
    Records records;
    records.reserve(count);
    for (int i = first; i < first + count; ++i)
        records.append(makeRecord(i, i));
    return records;
}

// A writer on the latest records holding `held`.
struct Held
{
    LatestModel model;
    JournalDSrcWriter* writer;

    explicit Held(const Records& held) : writer(new JournalDSrcWriter(&model, nullptr, QUuid::createUuid()))
    {
        writer->intervalChanged();
        Records copy = held;
        writer->mergeNewRecords(copy);
    }
};

// The page that the list holds already from `at` on: the same entries again, as a page asked
// twice brings them, so every held record of the range meets its counterpart and the size stays.
int pageStart(int held, bool middle)
{
    return middle ? held / 2 : held - kPage;
}

void BM_MergePage(benchmark::State& state)
{
    const int size = int(state.range(0));
    const bool middle = state.range(1) != 0;
    const Records held = makeRecords(size);
    Held h(held);
    const int at = pageStart(size, middle);
    const Records page = makeRecords(kPage, at);
    for (auto _ : state) {
        Records incoming = page;
        h.writer->mergeNewRecords(incoming);
    }
    if (h.writer->getRecords()->size() != size)
        state.SkipWithError("the list changed size");
}

// What the merge amounts to at its core: the covered block out and the page in, at one index.
void BM_BareBlockInsert(benchmark::State& state)
{
    const int size = int(state.range(0));
    const bool middle = state.range(1) != 0;
    Records list = makeRecords(size);
    const int at = pageStart(size, middle);
    const Records page = makeRecords(kPage, at);
    for (auto _ : state) {
        Records incoming = page;
        list.remove(at, kPage);
        list.insert(at, kPage, Record());
        std::copy(incoming.cbegin(), incoming.cend(), list.begin() + at);
        benchmark::DoNotOptimize(list.data());
    }
}

void mergeArgs(benchmark::internal::Benchmark* b)
{
    for (int size : {1000, 10000, 100000})
        for (int middle : {1, 0})
            b->Args({size, middle});
    b->ArgNames({"held", "middle"})->Unit(benchmark::kMicrosecond);
}

constexpr int kHeldBeforeLive = 50000;
constexpr int kLive = 10000;

void BM_LiveRecords(benchmark::State& state)
{
    const Records live = makeRecords(kLive, kHeldBeforeLive);
    for (auto _ : state) {
        state.PauseTiming();
        auto h = std::make_unique<Held>(makeRecords(kHeldBeforeLive));
        state.ResumeTiming();
        for (const Record& record : live) {
            Records page{record};
            h->writer->mergeNewRecords(page);
        }
        state.PauseTiming();
        h.reset();
        state.ResumeTiming();
    }
    state.counters["per_record"] =
        benchmark::Counter(kLive, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BareLiveAppend(benchmark::State& state)
{
    const Records live = makeRecords(kLive, kHeldBeforeLive);
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<Records>(makeRecords(kHeldBeforeLive));
        state.ResumeTiming();
        for (const Record& record : live)
            list->append(record);
        benchmark::DoNotOptimize(list->data());
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.counters["per_record"] =
        benchmark::Counter(kLive, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

constexpr int kMemoryRecords = 100000;

// Resident memory per record: live records through the writer (read from their text as they
// come), then the same records read into a bare vector, the writer's list still held.
void reportMemory(const char*)
{
    const long start = BelvoBench::statusKiB("VmRSS");
    LatestModel model;
    auto* writer = new JournalDSrcWriter(&model, nullptr, QUuid::createUuid());
    writer->intervalChanged();
    for (int i = 0; i < kMemoryRecords; ++i)
        writer->append(recordText(~qint64(i), i));
    const long afterWriter = BelvoBench::statusKiB("VmRSS");
    Records bare;
    for (int i = 0; i < kMemoryRecords; ++i) {
        auto* record = new Zir::JournalRecord;
        record->fill(recordText(~qint64(i), i));
        bare.append(Record(record));
    }
    const long afterBare = BelvoBench::statusKiB("VmRSS");
    std::printf("resident memory per held record after %d live records: writer %.0f B, bare vector %.0f B "
                "(%d and %d held)\n",
                kMemoryRecords, (afterWriter - start) * 1024.0 / kMemoryRecords,
                (afterBare - afterWriter) * 1024.0 / kMemoryRecords, int(writer->getRecords()->size()),
                int(bare.size()));
}

int noVariant(const QString&, const QString&)
{
    return 1;
}

} // namespace

BENCHMARK(BM_MergePage)->Apply(mergeArgs);
BENCHMARK(BM_BareBlockInsert)->Apply(mergeArgs);
BENCHMARK(BM_LiveRecords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareLiveAppend)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    return BelvoBench::benchMain(argc, argv, noVariant, reportMemory);
}

#include "bench_journal.moc"
