// Parsing a large project archive: the loader (libzip from memory, then the records) against
// bare libzip extraction plus a JSON parse of the same members. Peak memory of each variant is
// the VmHWM of a child process that runs only that variant.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QVector>

#include <zip.h>

#include <cstdio>
#include <cstring>

#include "sync/loader/CvpDataLoader.h"
#include "bench/PeakMemory.h"
#include "bench/SideBySide.h"
#include "support/SyntheticProject.h"
#include "support/ZipArchive.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Synchronizer;

namespace {

const QByteArray& archive()
{
    // Built once, on the first call. The benchmarks fetch it before their loops, so that zipping
    // the project is not timed.
    static const QByteArray bytes = BelvoTest::zipArchive(BelvoTest::syntheticProject());
    return bytes;
}

const FirmwareParts::Flags kAll = FirmwareParts::Equipment | FirmwareParts::Hardware | FirmwareParts::Other;

// Every member extracted to memory and parsed, nothing more.
QVector<QJsonDocument> bareParse(const QByteArray& bytes)
{
    QVector<QJsonDocument> documents;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the caller: libzip reads straight from bytes, which must
    // outlive the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (!zip) {
        // A failed open leaves the source with the caller; after a successful one the archive owns
        // it, and zip_discard releases both.
        zip_source_free(source);
        return documents;
    }
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        zip_stat_index(zip, zip_uint64_t(i), 0, &stat);
        // Left unfilled because zip_fread overwrites it; zeroing first would add work to the bare
        // side's time.
        QByteArray member(int(stat.size), Qt::Uninitialized);
        zip_file_t* file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        zip_fread(file, member.data(), stat.size);
        zip_fclose(file);
        documents.append(QJsonDocument::fromJson(member));
    }
    zip_discard(zip);
    return documents;
}

QSharedDataPointer<Zir::Root> loaderParse(const QByteArray& bytes)
{
    CvpDataLoader loader(nullptr, bytes, kAll, false);
    // The records must be loaded before takeRoot hands them over, since the loader itself ends
    // with this function.
    loader.loadCvp();
    return loader.takeRoot();
}

void BM_BareZipJson(benchmark::State& state)
{
    const QByteArray& bytes = archive();
    for (auto _ : state)
        benchmark::DoNotOptimize(bareParse(bytes));
}

void BM_LoadCvp(benchmark::State& state)
{
    const QByteArray& bytes = archive();
    for (auto _ : state)
        benchmark::DoNotOptimize(loaderParse(bytes));
}

// Both in turn, each result freed inside its own timing, as in the two above.
void BM_LoadCvpAgainstBare(benchmark::State& state)
{
    const QByteArray& bytes = archive();
    BelvoBench::sideBySide(state, {{"loadCvp", [&] { benchmark::DoNotOptimize(loaderParse(bytes)); }},
                                   {"bare", [&] { benchmark::DoNotOptimize(bareParse(bytes)); }}});
}

BENCHMARK(BM_BareZipJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCvp)->Unit(benchmark::kMillisecond);
// A fixed 20 iterations, instead of a count the library picks from the elapsed time.
BENCHMARK(BM_LoadCvpAgainstBare)->Unit(benchmark::kMillisecond)->Iterations(20);

// Runs one variant on the archive file, keeping its result alive until the peak is read.
int runVariant(const QString& variant, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = file.readAll();
    // Both results are declared outside the branches so that whichever is filled still occupies
    // memory when the peak is read. The "bytes" variant matches neither branch and so measures the
    // process with only the file read in.
    QVector<QJsonDocument> documents;
    QSharedDataPointer<Zir::Root> root;
    if (variant == QLatin1String("bare"))
        documents = bareParse(bytes);
    else if (variant == QLatin1String("loader"))
        root = loaderParse(bytes);
    // The bare number is the whole output, because the parent converts all of the child's standard
    // output to a long.
    std::printf("%ld\n", BelvoBench::peakKiB());
    return 0;
}

void reportPeaks(const char* self)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/project.cvp";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(archive());
    // Closing flushes the buffered bytes, so the children find the complete archive on disk.
    file.close();
    // Parsed here only for the counts in the printed line; the peaks come from the children, so
    // this memory does not enter them.
    const QSharedDataPointer<Zir::Root> root = loaderParse(archive());
    std::printf("synthetic archive: %.1f MB, %d engineries, %d providers\n", archive().size() / 1e6,
                int(root->engineries().size()), int(root->providers().size()));

    long peaks[3] = {};
    const char* const variants[] = {"bytes", "bare", "loader"};
    for (int i = 0; i < 3; ++i) {
        QProcess child;
        child.start(QString::fromLocal8Bit(self), {"--variant", variants[i], path});
        // -1 waits without limit; the default gives up after 30 seconds, which a slow parse could
        // exceed.
        child.waitForFinished(-1);
        // A child that could not open the file prints nothing, which converts to 0.
        peaks[i] = child.readAllStandardOutput().trimmed().toLong();
        std::printf("peak memory (VmHWM) %-7s %8ld KiB\n", variants[i], peaks[i]);
    }
    // A zero bare peak would be a division by zero, so no ratio is printed then. The "bytes" peak
    // is not subtracted: with 50000, 200000 and 250000 KiB the line reads 1.25, not 1.33.
    if (peaks[1] > 0)
        std::printf("peak memory loader / bare: %.2f\n", double(peaks[2]) / peaks[1]);
}

} // namespace

int main(int argc, char** argv)
{
    return BelvoBench::benchMain(argc, argv, &runVariant, &reportPeaks);
}
