// Loading a large project: the bare JSON parse of its members against filling the records from
// them, and building the index the GUI thread waits for. Peak memory of each variant is the
// VmHWM of a child process that runs only that variant.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QVector>

#include <cstdio>
#include <cstring>

#include "model/Linker.h"
#include "model/Root.h"
#include "model/zirproject/ProjectMembers.h"
#include "bench/PeakMemory.h"
#include "bench/SideBySide.h"
#include "support/SyntheticProject.h"

using namespace Vesk::Orvel::Zir;

namespace {

// Generated on first use and kept until exit. The benchmarks call it before their timed loops, so
// generation is not part of a figure.
const QMap<QString, QByteArray>& project()
{
    static const QMap<QString, QByteArray> members = BelvoTest::syntheticProject();
    return members;
}

// Keeps every parsed document in the result, so the peak of the "json" variant includes all of
// them at once and can be compared with a full set of records.
QVector<QJsonDocument> parseAll(const QMap<QString, QByteArray>& members)
{
    QVector<QJsonDocument> documents;
    documents.reserve(members.size());
    for (const QByteArray& bytes : members)
        documents.append(QJsonDocument::fromJson(bytes));
    return documents;
}

QSharedDataPointer<Root> load(const QMap<QString, QByteArray>& members)
{
    return BelvoTest::loadProjectMembers(members);
}

void BM_BareJson(benchmark::State& state)
{
    const auto& members = project();
    // The temporary result is destroyed within the iteration, so freeing it is timed here, as it
    // is in BM_LoadRecords.
    for (auto _ : state)
        benchmark::DoNotOptimize(parseAll(members));
}

void BM_LoadRecords(benchmark::State& state)
{
    const auto& members = project();
    for (auto _ : state)
        benchmark::DoNotOptimize(load(members));
}

void BM_BuildLinker(benchmark::State& state)
{
    // The records are loaded once outside the loop. An iteration then covers building the index,
    // one lookup that uses it, and destroying it.
    QSharedDataPointer<Root> root = load(project());
    for (auto _ : state) {
        const Linker linker(root);
        benchmark::DoNotOptimize(linker.findEngineryIndex(1));
    }
}

void BM_RecordsAgainstJson(benchmark::State& state)
{
    const auto& members = project();
    BelvoBench::sideBySide(state, {{"records", [&] { benchmark::DoNotOptimize(load(members)); }},
                                   {"json", [&] { benchmark::DoNotOptimize(parseAll(members)); }}});
}

BENCHMARK(BM_BareJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildLinker)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsAgainstJson)->Unit(benchmark::kMillisecond)->Iterations(20);

// Runs one variant on the members written to dir, keeping its result alive until the peak is
// read, and prints that peak in KiB.
int runVariant(const QString& variant, const QString& dir)
{
    // Read from files instead of calling project(), because VmHWM never falls: generating the
    // project here would leave its own peak in every variant's figure.
    QMap<QString, QByteArray> members;
    for (const QString& name : QDir(dir).entryList(QDir::Files)) {
        QFile file(dir + "/" + name);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        members.insert(name, file.readAll());
    }
    QVector<QJsonDocument> documents;
    QSharedDataPointer<Root> root;
    // "files" matches no branch, so it prints the peak with just the raw bytes loaded, the
    // baseline for the others.
    if (variant == QLatin1String("json")) {
        documents = parseAll(members);
    } else if (variant == QLatin1String("records")) {
        root = load(members);
    } else if (variant == QLatin1String("linker")) {
        root = load(members);
        const Linker linker(root);
        // Printed inside the branch because the linker is local to it and would be gone at the
        // common print below.
        std::printf("%ld\n", BelvoBench::peakKiB());
        return 0;
    }
    std::printf("%ld\n", BelvoBench::peakKiB());
    return 0;
}

void reportPeaks(const char* self)
{
    QTemporaryDir dir;
    for (auto it = project().begin(); it != project().end(); ++it) {
        // The file is closed at the end of each pass, so its contents are on disk before a child
        // reads them.
        QFile file(dir.path() + "/" + it.key());
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(it.value());
    }
    long bytes = 0;
    for (const QByteArray& member : project())
        bytes += member.size();
    std::printf("synthetic project: %.1f MB of JSON in %d members\n", bytes / 1e6, int(project().size()));

    long peaks[4] = {};
    // The order fixes the indices used for the ratio below: 1 is the bare JSON, 2 the records.
    const char* const variants[] = {"files", "json", "records", "linker"};
    for (int i = 0; i < 4; ++i) {
        // One child at a time, each a fresh process with its own high-water mark. A child that
        // fails prints nothing, which toLong turns into 0; the check before the ratio then avoids
        // dividing by it.
        QProcess child;
        child.start(QString::fromLocal8Bit(self), {"--variant", variants[i], dir.path()});
        child.waitForFinished(-1);
        peaks[i] = child.readAllStandardOutput().trimmed().toLong();
        std::printf("peak memory (VmHWM) %-8s %8ld KiB\n", variants[i], peaks[i]);
    }
    if (peaks[1] > 0)
        std::printf("peak memory records / bare json: %.2f (target at most 2)\n", double(peaks[2]) / peaks[1]);
}

} // namespace

int main(int argc, char** argv)
{
    return BelvoBench::benchMain(argc, argv, &runVariant, &reportPeaks);
}
