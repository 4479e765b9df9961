// The history table's classes over 100,000 journal records of a generated project (200 devices in
// 20 locations: indicators logging a metric and raising alarms, buttons switched by a user, some
// of them of a custom type), each against the bare work it comes down to, side by side in the same
// rounds:
//  (a) the grid's updateData of the records in pages of 100, as a journal writer reports them,
//      against a bare loop making as many rows with fixed fields;
//  (b) the proxy's filter pass over the 100,000 rows after a location filter is set (no sort
//      column, so that only the filter runs), against std::stable_partition of the rows by the
//      same test; and its TIMESTAMP sort, by turns ascending and descending, against std::sort of
//      the rows' (time, id) pairs by turns the same ways. Target for the sort: at most 3 times;
//  (c) the CSV export of the 100,000 rows in the table's order (newest first) to a file in a
//      temporary directory, against QFile writing the same bytes there (target: at most 2 times),
//      and against a bare loop formatting the same text straight from the rows into one buffer
//      that QFile writes, which is what the export cannot do without.
#include "app/settings/CoreOptions.h"
#include "history/journal/IJournalModel.h"
#include "history/journal/JournalDSrcWriter.h"
#include "model/Linker.h"
#include "model/Root.h"
#include "model/journal/JournalRecord.h"
#include "model/zirproject/ProjectMembers.h"
#include "support/FileDialogAnswer.h"
#include "support/TestHome.h"
#include "ui/shell/grid/GridValuesResolver.h"
#include "ui/views/history/CSVExporter.h"
#include "ui/views/history/HistoryGrid.h"
#include "ui/views/history/HistoryGridSFModel.h"
#include "ui/views/history/HistoryModel.h"

#include "SideBySide.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Vesk::Orvel;
using Engine::CSVExporter;
using Engine::CurrentProject;
using Engine::GridValuesResolver;
using Engine::HistoryGrid;
using Engine::HistoryGridRow;
using Engine::HistoryGridRowPrivate;
using Engine::HistoryGridSFModel;
using Engine::HistoryModel;
using Logic::Entities::JournalDSrcWriter;

namespace {

constexpr int kRecords = 100000;
constexpr int kPage = 100;
constexpr int kLocations = 20;
constexpr int kDevicesPerLocation = 10;
constexpr int kDevices = kLocations * kDevicesPerLocation;
// Buttons of this custom type: the export writes its alias.
constexpr int kCustomType = 200;

int deviceId(int device)
{
    return 1000 + device;
}

bool isIndicator(int device)
{
    return device % 2 == 0;
}

// Location l + 1 places devices l * 10 .. l * 10 + 9; every fourth button is of the custom type.
QSharedDataPointer<Zir::Root> makeProject()
{
    QJsonArray engineries;
    QJsonArray custom;
    for (int d = 0; d < kDevices; ++d) {
        QJsonObject o{{"id", deviceId(d)}, {"key", QStringLiteral("eng-%1").arg(d)}};
        if (isIndicator(d)) {
            o.insert("type", "Indicator");
            o.insert("name", QStringLiteral("Sensor %1").arg(d));
            o.insert("attributes",
                     QJsonObject{{"metrics", QJsonArray{QJsonObject{{"name", "L"}, {"title", "Level"}, {"loggable", true}}}},
                                 {"alarms", QJsonArray{QJsonObject{{"name", "A"}, {"title", "Overheat"}}}}});
        } else {
            o.insert("type", "Button");
            o.insert("name", QStringLiteral("Pump %1").arg(d));
            o.insert("attributes", QJsonObject{{"on", QJsonObject{{"title", "Started"}}}, {"off", QJsonObject{{"title", "Stopped"}}}});
            if (d % 8 == 1)
                custom.append(deviceId(d));
        }
        engineries.append(o);
    }
    QJsonArray locations;
    for (int l = 0; l < kLocations; ++l) {
        QJsonArray controls;
        for (int k = 0; k < kDevicesPerLocation; ++k)
            controls.append(QJsonObject{{"engineryID", deviceId(l * kDevicesPerLocation + k)}});
        locations.append(QJsonObject{{"id", l + 1},
                                     {"name", QStringLiteral("Floor %1").arg(l + 1)},
                                     {"models", QJsonArray{QJsonObject{{"id", 100 + l}, {"controls", controls}}}}});
    }
    const QJsonArray customTypes{QJsonObject{{"id", kCustomType}, {"alias", "Pumps"}, {"engineries", custom}}};
    return BelvoTest::loadProjectLists({{QStringLiteral("engineries.json"), engineries},
                                        {QStringLiteral("locations.json"), locations},
                                        {QStringLiteral("customTypes.json"), customTypes}});
}

const QDateTime kOrigin(QDate(2026, 3, 1), QTime(0, 0), Qt::UTC);

// Record i: four records a second, the devices in turn; an indicator logs its metric or, every
// seventh record, raises its alarm; a button is switched by a user.
JournalDSrcWriter::Record makeRecord(int i)
{
    const int device = i % kDevices;
    QJsonObject data{{"id", qint64(i) + 1}, {"engineryID", deviceId(device)}, {"invalid", false}};
    if (!isIndicator(device)) {
        data.insert("type", -1);
        data.insert("unit", "On");
        data.insert("data", QJsonObject{{"value", i % 3 != 0}});
        data.insert("sender", QJsonObject{{"type", "User"}, {"data", QJsonObject{{"id", 7}, {"displayName", "Operator"}}}});
    } else if (i % 7 == 0) {
        data.insert("type", 2);
        data.insert("unit", "Alarms/A");
        data.insert("data", QJsonObject{{"value", QJsonObject{{"status", "Alarmed"}}}});
    } else {
        data.insert("type", 1);
        data.insert("unit", "Metrics/L");
        data.insert("data", QJsonObject{{"value", 20 + (i % 100) * 0.25}});
    }
    auto* record = new Zir::JournalRecord;
    record->fill(QJsonObject{{"time", kOrigin.addSecs(i / 4).toString(Qt::ISODateWithMs)},
                             {"type", "Equipment"},
                             {"data", data}});
    return JournalDSrcWriter::Record(record);
}

// The journal model of a writer that shows the latest records and never changes.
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

double ratioOf(benchmark::State& state, const std::string& a, const std::string& b)
{
    return state.counters[a + "/" + b].value;
}

struct Bench
{
    QSharedDataPointer<Zir::Root> root;
    std::unique_ptr<Zir::Linker> linker;
    LatestModel journal;
    JournalDSrcWriter* writer = nullptr;
    HistoryModel model;
    // (b), (c): a grid filled once, under the table's proxy.
    HistoryGrid* grid = nullptr;
    HistoryGridSFModel proxy;
    CSVExporter exporter;
    QTemporaryDir dir;
};

Bench* g_bench = nullptr;

// Every row of the writer's records, in pages as the writer reports a period.
void fill(HistoryGrid& grid, JournalDSrcWriter* writer)
{
    for (int first = 0; first < kRecords; first += kPage)
        grid.updateData(writer, first, kPage);
}

int rowsOf(const HistoryGrid& grid)
{
    int made = 0;
    for (int i = 0; i < grid.rowCount(); ++i)
        made += grid.getRow(i) != nullptr;
    return made;
}

void BM_UpdateDataAgainstBareRows(benchmark::State& state)
{
    Bench& b = *g_bench;
    std::unique_ptr<HistoryGrid> grid;
    std::unique_ptr<QObject> bareParent;
    QVector<HistoryGridRow*> bare;
    HistoryGridRowPrivate fixed;
    fixed.id = 1;
    fixed.eventType = 1;
    fixed.timestamp = kOrigin.toLocalTime();
    fixed.unit = QStringLiteral("Level");
    fixed.value = QStringLiteral("21.5");
    fixed.location = QStringLiteral("Floor 1");
    fixed.locationIds = {1};
    fixed.entityName = QStringLiteral("Sensor 0");
    fixed.entityId = deviceId(0);
    fixed.engineryType = Zir::EngineryType::Indicator;
    BelvoBench::sideBySideRounds(state, {{"grid", [&] { grid = std::make_unique<HistoryGrid>(&b.model, nullptr); },
                              [&] { fill(*grid, b.writer); }},
                             {"bare", [&] {
                                  bare.clear();
                                  bareParent = std::make_unique<QObject>();
                              },
                              [&] {
                                  bare.reserve(kRecords);
                                  for (int i = 0; i < kRecords; ++i)
                                      bare.append(new HistoryGridRow(fixed, bareParent.get()));
                                  benchmark::DoNotOptimize(bare.data());
                              }}});
    if (!grid || rowsOf(*grid) != kRecords || bare.size() != kRecords) {
        std::fprintf(stderr, "the grid made %d rows of %d\n", grid ? rowsOf(*grid) : 0, kRecords);
        state.SkipWithError("not every record gave a row");
        return;
    }
    std::printf("(a) updateData of %d records in pages of %d: %.1f ms, a bare loop making as many rows with fixed "
                "fields %.1f ms: ratio %.2f\n",
                kRecords, kPage, state.counters["grid_ms"].value, state.counters["bare_ms"].value,
                ratioOf(state, "grid", "bare"));
    std::fflush(stdout);
}
BENCHMARK(BM_UpdateDataAgainstBareRows)->Unit(benchmark::kMillisecond)->Iterations(8);

// The location test of the proxy: any of the row's locations in the set.
bool placedIn(const HistoryGridRow* row, const QSet<qint32>& locations)
{
    for (int id : row->d.locationIds)
        if (locations.contains(id))
            return true;
    return false;
}

void BM_FilterAgainstPartition(benchmark::State& state)
{
    Bench& b = *g_bench;
    // The filter alone: no sort column.
    b.proxy.doSort(-1, Qt::AscendingOrder);
    b.proxy.setFilterLocations({});
    const QVector<QSet<qint32>> sets{{3}, {12}};
    std::vector<const HistoryGridRow*> all;
    for (int i = 0; i < b.grid->rowCount(); ++i)
        all.push_back(b.grid->getRow(i));
    std::vector<const HistoryGridRow*> rows;
    int proxyTurn = 0;
    int bareTurn = 0;
    int shown = 0;
    long kept = 0;
    BelvoBench::sideBySideRounds(state, {{"proxy", nullptr,
                              [&] {
                                  b.proxy.setFilterLocations(sets[proxyTurn++ % 2]);
                                  shown = b.proxy.rowCount();
                              }},
                             {"partition", [&] { rows = all; },
                              [&] {
                                  const QSet<qint32>& set = sets[bareTurn++ % 2];
                                  const auto end = std::stable_partition(
                                      rows.begin(), rows.end(), [&set](const HistoryGridRow* r) { return placedIn(r, set); });
                                  kept = long(end - rows.begin());
                                  benchmark::DoNotOptimize(rows.data());
                              }}});
    b.proxy.setFilterLocations({});
    if (shown != kept || shown != kRecords / kLocations) {
        std::fprintf(stderr, "the proxy shows %d rows, the partition kept %ld\n", shown, kept);
        state.SkipWithError("the filters disagree");
        return;
    }
    std::printf("(b) the filter pass over %d rows for one location (%d shown): %.2f ms, std::stable_partition %.2f ms: "
                "ratio %.2f\n",
                kRecords, shown, state.counters["proxy_ms"].value, state.counters["partition_ms"].value,
                ratioOf(state, "proxy", "partition"));
    std::fflush(stdout);
}
BENCHMARK(BM_FilterAgainstPartition)->Unit(benchmark::kMillisecond)->Iterations(20);

// Time, then id as the proxy orders ids: a negative id as its complement.
struct TimeId
{
    QDateTime time;
    qint64 id;
};

qint64 idKey(qint64 id)
{
    return id < 0 ? ~id : id;
}

bool timeIdLess(const TimeId& l, const TimeId& r)
{
    if (l.time != r.time)
        return l.time < r.time;
    return idKey(l.id) < idKey(r.id);
}

void BM_TimestampSortAgainstStdSort(benchmark::State& state)
{
    Bench& b = *g_bench;
    b.proxy.setFilterLocations({});
    b.proxy.setSortRoleName(QStringLiteral("TIMESTAMP"));
    b.proxy.doSort(2, Qt::DescendingOrder);
    std::vector<TimeId> pairs;
    for (int r = 0; r < b.proxy.rowCount(); ++r) {
        const HistoryGridRow* row = b.grid->getRow(b.proxy.mapToSource(b.proxy.index(r, 0)).row());
        pairs.push_back({row->d.timestamp, row->d.id});
    }
    bool proxyAscending = true;
    bool bareAscending = true;
    BelvoBench::sideBySideRounds(state, {{"proxy", nullptr,
                              [&] {
                                  b.proxy.doSort(2, proxyAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
                                  proxyAscending = !proxyAscending;
                              }},
                             {"std_sort", nullptr, [&] {
                                  if (bareAscending)
                                      std::sort(pairs.begin(), pairs.end(), timeIdLess);
                                  else
                                      std::sort(pairs.begin(), pairs.end(),
                                                [](const TimeId& l, const TimeId& r) { return timeIdLess(r, l); });
                                  bareAscending = !bareAscending;
                                  benchmark::DoNotOptimize(pairs.data());
                              }}});
    // The table's order again: newest first, the larger id first at equal times.
    b.proxy.doSort(2, Qt::DescendingOrder);
    const auto idAt = [&](int r) { return b.proxy.index(r, 0).data(HistoryGrid::IdRole).toLongLong(); };
    if (b.proxy.rowCount() != kRecords || idAt(0) != kRecords || idAt(1) != kRecords - 1 || idAt(kRecords - 1) != 1) {
        std::fprintf(stderr, "the proxy's order starts %lld, %lld\n", idAt(0), idAt(1));
        state.SkipWithError("the proxy's order is not the table's");
        return;
    }
    const double ratio = ratioOf(state, "proxy", "std_sort");
    std::printf("(b) the TIMESTAMP sort of %d rows: %.1f ms, std::sort of the (time, id) pairs %.1f ms: ratio %.2f "
                "(target <= 3)\n",
                kRecords, state.counters["proxy_ms"].value, state.counters["std_sort_ms"].value, ratio);
    std::fflush(stdout);
}
BENCHMARK(BM_TimestampSortAgainstStdSort)->Unit(benchmark::kMillisecond)->Iterations(10);

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    return written;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The type column's text of each type the rows hold: the custom type's alias, else the enumerator
// name by row kind.
QHash<qint64, QString> typeTexts(const Bench& b, const std::vector<const HistoryGridRow*>& rows)
{
    QHash<qint64, QString> texts;
    for (const HistoryGridRow* row : rows) {
        const bool group = row->d.isDuvovodaz;
        const int type = group ? row->d.duvovodazType : row->d.engineryType;
        const qint64 key = (qint64(group) << 32) | quint32(type);
        if (texts.contains(key))
            continue;
        const int index = b.linker->findCustomTypeIndex(type);
        const auto& custom = b.root->customTypes();
        if (index >= 0 && index < custom.size() && custom[index])
            texts.insert(key, custom[index]->get_alias());
        else
            texts.insert(key, QString::fromLatin1((group ? QMetaEnum::fromType<Zir::DuvovodazType::Enum>()
                                                         : QMetaEnum::fromType<Zir::EngineryType::Enum>())
                                                      .valueToKey(type)));
    }
    return texts;
}

// The file's text formatted straight from the rows in the table's order, for rows whose texts hold
// no quote, into one UTF-8 buffer.
QByteArray formatRows(const std::vector<const HistoryGridRow*>& rows, const QHash<qint64, QString>& types)
{
    QByteArray out = QStringLiteral("№,Тип записи,Дата,Событие,Знач. параметра,Локации,Устройство,Тип устройства, "
                                    "Имя пользователя\n")
                         .toUtf8();
    QString line;
    char stamp[32];
    for (const HistoryGridRow* row : rows) {
        const HistoryGridRowPrivate& d = row->d;
        const QDate date = d.timestamp.date();
        const QTime time = d.timestamp.time();
        std::snprintf(stamp, sizeof stamp, "\"%02d.%02d.%04d:%02d:%02d:%02d.%03d\"", date.day(), date.month(), date.year(),
                      time.hour(), time.minute(), time.second(), time.msec());
        const bool group = d.isDuvovodaz;
        const qint64 key = (qint64(group) << 32) | quint32(group ? d.duvovodazType : d.engineryType);
        line.resize(0);
        line += QString::number(d.id);
        line += QLatin1Char(',');
        line += Engine::journalEventTypeText(d.eventType);
        line += QLatin1Char(',');
        line += QLatin1String(stamp);
        const QString type = types.value(key);
        for (const QString* text : {&d.unit, &d.value, &d.location, &d.entityName, &type, &d.displayName}) {
            // A text the row lacks is one blank.
            if (text->isNull()) {
                line += QLatin1String(", ");
                continue;
            }
            line += QLatin1String(",\"");
            line += *text;
            line += QLatin1Char('"');
        }
        line += QLatin1Char('\n');
        out += line.toUtf8();
    }
    return out;
}

void BM_ExportAgainstQFile(benchmark::State& state)
{
    Bench& b = *g_bench;
    b.proxy.setFilterLocations({});
    b.proxy.doSort(2, Qt::DescendingOrder);
    const QString exported = b.dir.filePath(QStringLiteral("logbook.csv"));
    const QString bare = b.dir.filePath(QStringLiteral("bare.csv"));
    if (!b.exporter.saveToFile(exported)) {
        state.SkipWithError("the export failed");
        return;
    }
    const QByteArray bytes = readFile(exported);
    std::vector<const HistoryGridRow*> ordered;
    for (int r = 0; r < b.proxy.rowCount(); ++r)
        ordered.push_back(b.grid->getRow(b.proxy.mapToSource(b.proxy.index(r, 0)).row()));
    const QHash<qint64, QString> types = typeTexts(b, ordered);
    const QString formatted = b.dir.filePath(QStringLiteral("formatted.csv"));
    bool saved = true;
    bool written = true;
    BelvoBench::sideBySideRounds(state, {{"export", nullptr, [&] { saved = b.exporter.saveToFile(exported) && saved; }},
                             {"qfile", nullptr, [&] { written = writeFile(bare, bytes) && written; }},
                             {"format", nullptr, [&] { written = writeFile(formatted, formatRows(ordered, types)) && written; }}});
    const QByteArray again = readFile(exported);
    if (!saved || !written || again != bytes || readFile(bare) != bytes || readFile(formatted) != bytes ||
        bytes.count('\n') != kRecords + 1) {
        const QByteArray f = readFile(formatted);
        int at = 0;
        while (at < f.size() && at < bytes.size() && f[at] == bytes[at])
            ++at;
        std::fprintf(stderr, "%d lines exported; the formatted text differs at %d: %s | %s\n", int(again.count('\n')), at,
                     bytes.mid(at - 40, 80).constData(), f.mid(at - 40, 80).constData());
        state.SkipWithError("the files differ");
        return;
    }
    const double ratio = ratioOf(state, "export", "qfile");
    std::printf("(c) the CSV export of %d rows (%.1f MB): %.1f ms, QFile writing the same bytes %.1f ms: ratio %.2f "
                "(target <= 2); a bare loop formatting the same text from the rows and writing it with QFile %.1f ms: "
                "ratio %.2f\n",
                kRecords, bytes.size() / 1e6, state.counters["export_ms"].value, state.counters["qfile_ms"].value, ratio,
                state.counters["format_ms"].value, ratioOf(state, "export", "format"));
    std::fflush(stdout);
}
BENCHMARK(BM_ExportAgainstQFile)->Unit(benchmark::kMillisecond)->Iterations(10);

// The records in the writer, the filled grid under the proxy, and the proxy handed to the exporter
// as the tool-bar button does (its save dialog closed unanswered).
bool prepare(Bench& b)
{
    if (!b.dir.isValid())
        return false;
    b.root = makeProject();
    b.linker = std::make_unique<Zir::Linker>(b.root);
    GridValuesResolver::setProjectAccessor([&b] { return CurrentProject{b.root.constData(), b.linker.get()}; });

    JournalDSrcWriter::Records records;
    records.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i)
        records.append(makeRecord(i));
    b.writer = new JournalDSrcWriter(&b.journal, nullptr, QUuid::createUuid());
    b.writer->intervalChanged();
    b.writer->mergeNewRecords(records);
    if (!b.writer->getRecords() || b.writer->getRecords()->size() != kRecords) {
        std::fprintf(stderr, "the writer holds %d records\n", b.writer->getRecords() ? int(b.writer->getRecords()->size()) : 0);
        return false;
    }

    b.grid = new HistoryGrid(&b.model, nullptr);
    fill(*b.grid, b.writer);
    if (rowsOf(*b.grid) != kRecords) {
        std::fprintf(stderr, "%d rows of %d records\n", rowsOf(*b.grid), kRecords);
        return false;
    }
    b.proxy.setSourceModel(b.grid);

    bool closed = false;
    {
        const BelvoTest::FileDialogAnswer answer([](QFileDialog* dialog) { dialog->reject(); });
        b.exporter.doExport(&b.proxy);
        QElapsedTimer waited;
        waited.start();
        while (b.exporter.dialog().isVisible() && waited.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        closed = !b.exporter.dialog().isVisible();
    }
    if (!closed)
        std::fprintf(stderr, "the save dialog stayed open\n");
    return closed;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    BelvoTest::testHome();
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\ndefault.info=false\nbelvo.*.debug=false\nbelvo.*.info=false"));
    int code = 0;
    {
        System::CoreOptions options;
        // A record the project cannot place is dropped, so that every row counted is a full one.
        options.setUnexpectedRowView(UnexpectedRowView::Drop);
        auto bench = std::make_unique<Bench>();
        g_bench = bench.get();
        if (!prepare(*bench)) {
            code = 1;
        } else {
            benchmark::RunSpecifiedBenchmarks();
        }
        g_bench = nullptr;
        bench.reset();
        GridValuesResolver::setProjectAccessor({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    benchmark::Shutdown();
    return code;
}

#include "bench_history.moc"
