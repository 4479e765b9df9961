// The program's start on the built-in demo project, from the application object's construction to
// the UI session's Active with the program's main window, against an application object showing
// an empty Qt Quick window until its first frame. The fixed start delays of the loader jobs
// (500 ms in the gateway, 100 ms in the session) are taken off the program's figure. Each sample
// is the first start of its own process, alternating the two; the medians of the time and of the
// resident memory at the end of each start are printed with their ratios. Both need an X display
// (the main window is a real window).
#include "bench/PeakMemory.h"

#include "app/OrvelApp.h"
#include "entities/core/session/LNavoUISession.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/support/VeskRun.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const int kSamples = 5;
const double kLoaderDelaysMs = 500 + 100;

// One start: the clock runs from before the application object to the end, when the resident
// memory is read too.
struct Start
{
    Start() { clock.start(); }

    void end(double lessMs)
    {
        if (ms >= 0)
            return;
        ms = clock.nsecsElapsed() / 1e6 - lessMs;
        kib = BelvoBench::statusKiB("VmRSS");
        QCoreApplication::exit(0);
    }

    // Runs the application's loop, then prints "<ms> <KiB>"; a start that never ends prints nothing.
    int run()
    {
        QTimer::singleShot(120000, [] { QCoreApplication::exit(1); });
        if (QCoreApplication::exec() != 0 || ms < 0)
            return 1;
        std::printf("%.3f %ld\n", ms, kib);
        std::fflush(stdout);
        return 0;
    }

    QElapsedTimer clock;
    double ms = -1;
    long kib = -1;
};

int programSample(int argc, char** argv)
{
    namespace E = Vesk::Orvel::Engine;
    namespace L = Vesk::Orvel::Logic;
    BelvoShellTest::prepareVeskRun({});
    Start start;
    Vesk::Orvel::System::OrvelApp app(argc, argv, [&] {
        auto view = std::make_unique<E::VeskView>();
        QObject::connect(view->logic(), &L::LNavoUISession::projectStatusChanged, [&](L::ProjectStatus::Enum status) {
            if (status == L::ProjectStatus::Active)
                start.end(kLoaderDelaysMs);
        });
        return view;
    });
    return start.run();
}

// An application with nothing but an empty Qt Quick window, to its first frame.
int emptySample(int argc, char** argv)
{
    Start start;
    QApplication app(argc, argv);
    QQuickWindow window;
    window.resize(1280, 800);
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { start.end(0); });
    window.show();
    return start.run();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && (qstrcmp(argv[1], "program") == 0 || qstrcmp(argv[1], "empty") == 0))
        return qstrcmp(argv[1], "program") == 0 ? programSample(argc, argv) : emptySample(argc, argv);

    QCoreApplication app(argc, argv);
    std::vector<double> programMs, emptyMs, programKiB, emptyKiB;
    for (int n = 0; n < 2 * kSamples; ++n) {
        const bool ofProgram = n % 2 == 0;
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QLatin1String(ofProgram ? "program" : "empty")});
        if (!child.waitForFinished(180000) || child.exitCode() != 0) {
            std::fprintf(stderr, "a sample did not finish\n");
            return 1;
        }
        const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
        if (fields.size() != 2) {
            std::fprintf(stderr, "a sample printed no figures\n");
            return 1;
        }
        (ofProgram ? programMs : emptyMs).push_back(fields[0].toDouble());
        (ofProgram ? programKiB : emptyKiB).push_back(fields[1].toDouble());
    }
    const double pMs = median(programMs), eMs = median(emptyMs);
    const double pKiB = median(programKiB), eKiB = median(emptyKiB);
    std::printf("demo start to Active, minus %.0f ms of loader delays (%d samples): %.1f ms, %.0f KiB resident\n",
                kLoaderDelaysMs, kSamples, pMs, pKiB);
    std::printf("empty Qt Quick window to its first frame (%d samples): %.1f ms, %.0f KiB resident\n", kSamples, eMs, eKiB);
    std::printf("ratios: time %.2f (target <= 3), resident memory %.2f (target <= 2.5)\n", pMs / eMs, pKiB / eKiB);
    return 0;
}
