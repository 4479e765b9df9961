// The engine host's start, from its construction to startListen with the program's main window,
// against a bare QQmlApplicationEngine loading a file of one window. Either is the first QML
// engine of its process: the benchmark runs itself once per sample, alternating the two, each
// time inside the same application object, and prints the medians and their ratio.
#include "app/OrvelApp.h"
#include "support/TestHome.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/support/VeskRun.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QQmlApplicationEngine>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const int kSamples = 7;

const char kOneWindow[] =
    "import QtQuick 2.15\n"
    "import QtQuick.Window 2.15\n"
    "Window { width: 1280; height: 800; visible: true }\n";

// One sample: "host" or "bare", printed in milliseconds; negative when the engine showed no window.
int sample(int argc, char** argv, bool host)
{
    BelvoShellTest::prepareVeskRun({});
    const QString oneWindow = BelvoTest::testHome().path() + QStringLiteral("/OneWindow.qml");
    QFile file(oneWindow);
    if (!file.open(QIODevice::WriteOnly) || file.write(kOneWindow) < 0)
        return 2;
    file.close();

    double ms = -1;
    // The host announces its start after the factory has returned, from the application's load.
    QElapsedTimer clock;
    Vesk::Orvel::System::OrvelApp app(argc, argv, [&] {
        if (!host) {
            clock.start();
            QQmlApplicationEngine bare;
            QObject::connect(&bare, &QQmlApplicationEngine::objectCreated, [&](QObject* object) {
                if (object)
                    ms = clock.nsecsElapsed() / 1e6;
            });
            bare.load(QUrl::fromLocalFile(oneWindow));
        }
        clock.start();
        auto view = std::make_unique<Vesk::Orvel::Engine::VeskView>();
        if (host) {
            QObject::connect(view.get(), &Vesk::Orvel::Engine::VeskView::startListen,
                             [&] { ms = clock.nsecsElapsed() / 1e6; });
        }
        return view;
    });
    std::printf("%.3f\n", ms);
    std::fflush(stdout);
    return 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && (qstrcmp(argv[1], "host") == 0 || qstrcmp(argv[1], "bare") == 0))
        return sample(argc, argv, qstrcmp(argv[1], "host") == 0);

    QCoreApplication app(argc, argv);
    std::vector<double> host;
    std::vector<double> bare;
    for (int n = 0; n < 2 * kSamples; ++n) {
        const bool ofHost = n % 2 == 0;
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QLatin1String(ofHost ? "host" : "bare")});
        if (!child.waitForFinished(120000) || child.exitCode() != 0) {
            std::fprintf(stderr, "a sample did not finish\n");
            return 1;
        }
        const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
        bool ok = false;
        const double ms = lines.isEmpty() ? -1 : lines.last().toDouble(&ok);
        if (!ok || ms < 0) {
            std::fprintf(stderr, "a sample showed no main window\n");
            return 1;
        }
        (ofHost ? host : bare).push_back(ms);
    }
    const double hostMs = median(host);
    const double bareMs = median(bare);
    std::printf("engine host, construction to startListen (main window, %d samples): %.1f ms (%.1f .. %.1f)\n",
                kSamples, hostMs, *std::min_element(host.begin(), host.end()),
                *std::max_element(host.begin(), host.end()));
    std::printf("bare engine loading one window (%d samples): %.1f ms (%.1f .. %.1f)\n", kSamples, bareMs,
                *std::min_element(bare.begin(), bare.end()), *std::max_element(bare.begin(), bare.end()));
    std::printf("ratio: %.2f\n", hostMs / bareMs);
    return 0;
}
