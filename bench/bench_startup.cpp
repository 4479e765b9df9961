// The program's start as it ships: the `belvo` executable started on the built-in demo project,
// each sample a process of its own in a new home (a first start of its user), timed from the
// process start by the arrival of its log lines: the main window's first frame on screen,
// "UISession start", the session's handshake done ("NAVO3 state: 2"), "project load finished" and
// the building's first frame on screen. Alternating with it in the same run, the floor: an empty
// Qt Quick window of 1280 x 800 started the same way, to its first frame. Both draw on an X server
// this bench starts at 1280 x 800 (the program's window fills its screen), through the same GL; a
// second after the last frame each one's resident memory is read. Two series, each after one start
// of each not counted: started again (the caches of compiled QML, shaders and the GStreamer
// registry kept from the start before, as a station keeps them) and a first start (no caches).
// With --introduction-closed each home holds the introduction closed for good, as on a station's
// later starts, where no introduction covers the loading screen.
#include "support/LoopbackPort.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <cstdio>
#include <vector>

namespace {

// Samples per series; --samples asks for more on a machine others load.
int sampleCount = 5;
// Each sample's user has closed the introduction and asked not to see it at start again.
bool introductionClosed = false;
const int kSampleTimeoutMs = 90000;
// Resident memory is read this long after the last frame a sample waits for.
const int kSettleMs = 1000;
// The fixed delays of the loader jobs, each ahead of the work it holds back: the gateway's parse
// (500 ms) and registry build (100 ms), then the UI session's parse (500 ms) and registry build
// (100 ms), one after the other on the way to the building.
const double kLoaderDelaysMs = 500 + 100 + 500 + 100;

struct Marker
{
    const char* name;
    QByteArray line;
};

const std::array<Marker, 5> kMarkers{{
    {"main window's first frame", "the main window's first frame is on screen"},
    {"UISession start", " UISession start"},
    {"session ready (handshake done)", " NAVO3 state: 2"},
    {"project load finished", "(II) project load finished"},
    {"building's first frame", "the building's first frame is on screen"},
}};
const char kEmptyFrame[] = "empty window: first frame";

// An application of the program's class with nothing but an empty Qt Quick window of the
// program's size, with its GL attributes.
int emptyWindow(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QQuickWindow window;
    window.resize(1280, 800);
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [] {
            static bool told = false;
            if (!std::exchange(told, true)) {
                std::printf("%s\n", kEmptyFrame);
                std::fflush(stdout);
            }
        },
        Qt::DirectConnection);
    window.show();
    return app.exec();
}

long residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// One start: the times (ms from the process start) at which each awaited line arrived, -1 for
// one that never did, and the resident memory a moment after the last.
struct Sample
{
    std::vector<double> ms;
    long kib = -1;
    bool complete() const
    {
        return kib > 0 && std::all_of(ms.begin(), ms.end(), [](double v) { return v >= 0; });
    }
};

Sample start(const QString& program, const QStringList& args, const std::vector<QByteArray>& awaited,
             const QString& display, const QString& cache)
{
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home.path() + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir(home.path()).mkpath(QStringLiteral("config"));
    // The log web server on a port of the sample's own; everything else at its default.
    QSettings settings(home.path() + QStringLiteral("/config/belvo.conf"), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Logging/HttpServerPort"), BelvoTest::freeLoopbackPort());
    if (introductionClosed)
        settings.setValue(QStringLiteral("ShowIntro"), false);
    settings.sync();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("/runtime"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("QT_LOGGING_RULES"));

    Sample sample;
    sample.ms.assign(awaited.size(), -1);
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardErrorFile(QProcess::nullDevice());
    QEventLoop loop;
    QElapsedTimer clock;
    QByteArray pending;
    size_t seen = 0;
    QObject::connect(&child, &QProcess::readyReadStandardOutput, &loop, [&] {
        const double now = clock.nsecsElapsed() / 1e6;
        pending += child.readAllStandardOutput();
        int end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            for (size_t k = 0; k < awaited.size(); ++k) {
                if (sample.ms[k] < 0 && line.contains(awaited[k])) {
                    sample.ms[k] = now;
                    if (++seen == awaited.size())
                        QTimer::singleShot(kSettleMs, &loop, [&] {
                            sample.kib = residentKiB(child.processId());
                            loop.quit();
                        });
                }
            }
        }
    });
    QObject::connect(&child, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &loop, &QEventLoop::quit);
    QTimer::singleShot(kSampleTimeoutMs, &loop, &QEventLoop::quit);
    clock.start();
    child.start(program, args);
    loop.exec();
    child.terminate();
    if (!child.waitForFinished(10000)) {
        child.kill();
        child.waitForFinished(10000);
    }
    return sample;
}

struct Spread
{
    double min, median, max;
};

Spread spread(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

// An X server of this bench's own at the program's window size, which ends with the bench.
class XServer
{
public:
    bool start()
    {
        m_server.setProcessChannelMode(QProcess::SeparateChannels);
        m_server.setStandardErrorFile(QProcess::nullDevice());
        m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                                QStringLiteral("0"), QStringLiteral("1280x800x24"),
                                                QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!m_server.waitForStarted(10000))
            return false;
        QElapsedTimer waited;
        waited.start();
        while (!m_server.canReadLine() && waited.elapsed() < 30000)
            m_server.waitForReadyRead(1000);
        const QByteArray number = m_server.readLine().trimmed();
        if (number.isEmpty())
            return false;
        m_display = QLatin1Char(':') + QString::fromLatin1(number);
        return true;
    }
    ~XServer()
    {
        m_server.terminate();
        m_server.waitForFinished(10000);
    }
    const QString& display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

// The starts of one kind: per program its lines' times and resident memory, and the empty window's.
struct Program
{
    explicit Program(QString executable)
        : path(std::move(executable))
    {
    }

    QString path;
    std::vector<std::vector<double>> phases = std::vector<std::vector<double>>(kMarkers.size());
    std::vector<double> kib;
};

struct Series
{
    std::vector<Program> programs;
    std::vector<double> emptyMs, emptyKiB;
};

// Rounds of one start of each program and one of the empty window, after one round not counted;
// `freshCaches` gives each start caches of its own, as on a station's very first start, otherwise
// each program keeps its caches from one start to the next.
bool runSeries(Series& series, const QString& display, bool freshCaches)
{
    std::vector<QByteArray> programLines;
    for (const Marker& m : kMarkers)
        programLines.push_back(m.line);
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<std::unique_ptr<QTemporaryDir>> kept;
    for (size_t k = 0; k <= series.programs.size(); ++k)
        kept.push_back(std::make_unique<QTemporaryDir>());
    for (int n = -1; n < sampleCount; ++n) {
        for (size_t k = 0; k <= series.programs.size(); ++k) {
            QTemporaryDir own;
            const QString cache = freshCaches ? own.path() : kept[k]->path();
            const bool empty = k == series.programs.size();
            const Sample sample = empty ? start(self, {QStringLiteral("empty")}, {kEmptyFrame}, display, cache)
                                        : start(series.programs[k].path, {}, programLines, display, cache);
            if (!sample.complete()) {
                std::fprintf(stderr, "a start did not reach its last frame\n");
                return false;
            }
            if (n < 0)
                continue;
            if (empty) {
                series.emptyMs.push_back(sample.ms[0]);
                series.emptyKiB.push_back(double(sample.kib));
                continue;
            }
            for (size_t m = 0; m < kMarkers.size(); ++m)
                series.programs[k].phases[m].push_back(sample.ms[m]);
            series.programs[k].kib.push_back(double(sample.kib));
        }
    }
    return true;
}

void report(const char* title, const Series& series)
{
    std::printf("%s%s, %d samples: ms from the process start (min / median / max), then the median's step from the "
                "line before and its share of the building's first frame\n",
                title, introductionClosed ? ", the introduction closed" : "", sampleCount);
    const Spread empty = spread(series.emptyMs);
    const double eKiB = spread(series.emptyKiB).median;
    for (const Program& program : series.programs) {
        std::printf(" %s\n", qPrintable(program.path));
        std::vector<std::pair<double, size_t>> order;
        for (size_t k = 0; k < kMarkers.size(); ++k)
            order.emplace_back(spread(program.phases[k]).median, k);
        std::sort(order.begin(), order.end());
        const double total = spread(program.phases.back()).median;
        double before = 0;
        for (const auto& [median, k] : order) {
            const Spread s = spread(program.phases[k]);
            std::printf("  %-32s %8.1f %8.1f %8.1f   step %7.1f  %5.1f %%\n", kMarkers[k].name, s.min, s.median, s.max,
                        median - before, 100.0 * (median - before) / total);
            before = median;
        }
        const double beyond = total - kLoaderDelaysMs;
        std::printf("  the loaders' start delays: %.0f ms (%.1f %% of the building's first frame); beyond them %.1f ms "
                    "(target <= 1500), %.2fx the empty window's first frame (target <= 3)\n",
                    kLoaderDelaysMs, 100.0 * kLoaderDelaysMs / total, beyond, beyond / empty.median);
        const double pKiB = spread(program.kib).median;
        std::printf("  resident memory %d ms after the last frame, median: %.0f KiB, %.2fx the empty window's\n", kSettleMs,
                    pKiB, pKiB / eKiB);
    }
    std::printf("  %-32s %8.1f %8.1f %8.1f   resident %.0f KiB\n", "empty window's first frame", empty.min, empty.median,
                empty.max, eKiB);
}

} // namespace

// bench_startup [--before <executable>]... [--samples <n>] [--introduction-closed]: the executable
// the build made, and beside it, start for start in the same rounds, the older builds named.
int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "empty") == 0)
        return emptyWindow(argc, argv);

    QCoreApplication app(argc, argv);
    std::vector<Program> programs;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--introduction-closed") == 0)
            introductionClosed = true;
        else if (i + 1 == argc)
            break;
        else if (qstrcmp(argv[i], "--before") == 0)
            programs.emplace_back(QString::fromLocal8Bit(argv[++i]));
        else if (qstrcmp(argv[i], "--samples") == 0)
            sampleCount = std::max(1, QByteArray(argv[++i]).toInt());
    }
    programs.emplace_back(QStringLiteral(BELVO_EXECUTABLE));
    XServer x;
    if (!x.start()) {
        std::fprintf(stderr, "the X server did not start\n");
        return 1;
    }
    std::printf("on %s (1280 x 800)\n", qPrintable(x.display()));
    Series again{programs, {}, {}}, first{programs, {}, {}};
    if (!runSeries(again, x.display(), false) || !runSeries(first, x.display(), true))
        return 1;
    report("started again (caches kept: QML, shaders, GStreamer registry)", again);
    report("first start (no caches)", first);
    return 0;
}
