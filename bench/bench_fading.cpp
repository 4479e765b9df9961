// Fifty round buttons fading at once, each on its own 10 ms timer, against the same window idle,
// in one run inside the real application object: the GUI thread's processor time per second and
// the mean frame time while the window draws continuously. The frames need a display: run under
// xvfb-run (the goal is a fading frame time of at most 1.2 times the idle one).
#include "app/OrvelApp.h"
#include "app/settings/CoreOptions.h"
#include "support/LoopbackPort.h"
#include "support/TestHome.h"
#include "ui/shell/controls/FadingControl.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/support/ShellHost.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickWindow>
#include <QSettings>
#include <QTimer>

#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int kButtons = 50;
constexpr int kPhaseMs = 3000;

BelvoShellTest::ShellHost* host()
{
    return BelvoShellTest::ShellHost::instance();
}

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Figures
{
    double cpuMsPerSecond = 0;
    double frameMs = 0;
};

// One phase: the window redraws as soon as a frame is out, for kPhaseMs; during it, `during`
// runs every 400 ms (fades restarted before they end, so the buttons never rest).
template <typename During>
Figures measure(QQuickWindow* window, During during)
{
    int frames = 0;
    const auto redraw = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        ++frames;
        window->update();
    });
    QTimer restart;
    QObject::connect(&restart, &QTimer::timeout, during);
    restart.start(400);
    during();
    window->update();
    // Settle, then count.
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    frames = 0;
    QElapsedTimer wall;
    wall.start();
    const double cpu0 = threadCpuMs();
    QTimer::singleShot(kPhaseMs, &loop, &QEventLoop::quit);
    loop.exec();
    const double cpu = threadCpuMs() - cpu0;
    const double elapsed = double(wall.elapsed());
    QObject::disconnect(redraw);
    restart.stop();
    Figures figures;
    figures.cpuMsPerSecond = cpu * 1000.0 / elapsed;
    figures.frameMs = frames ? elapsed / frames : 0;
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        qWarning("bench_fading needs an X display for its frames: run it under xvfb-run");
        return 0;
    }
    // tools/bench runs every benchmark offscreen, which draws no frames here.
    qputenv("QT_QPA_PLATFORM", "xcb");
    BelvoTest::testHome();
    QCoreApplication::setApplicationName(QStringLiteral("BELVO"));
    QSettings(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat)
        .setValue(QStringLiteral("Logging/HttpServerPort"), BelvoTest::freeLoopbackPort());
    Vesk::Orvel::System::OrvelApp app(argc, argv, [] { return std::make_unique<BelvoShellTest::ShellHost>(); });
    if (!host() || !host()->rootUI() || !host()->window()) {
        qWarning("the main document did not load");
        return 1;
    }
    QQuickWindow* window = host()->window();
    window->show();

    std::vector<std::unique_ptr<QQuickItem>> buttons;
    for (int k = 0; k < kButtons; ++k) {
        std::unique_ptr<QQuickItem> button(
            host()->rootUI()->createItem(QStringLiteral("Classic/Common/Controls/RoundButtons/RoundButton")));
        if (!qobject_cast<Vesk::Orvel::Engine::FadingControl*>(button.get())) {
            qWarning("the round button did not load");
            return 1;
        }
        button->setParentItem(window->contentItem());
        button->setPosition(QPointF(40 + (k % 10) * 180, 40 + (k / 10) * 180));
        buttons.push_back(std::move(button));
    }

    const Figures idle = measure(window, [] {});
    const Figures fading = measure(window, [&] {
        for (const auto& button : buttons)
            QMetaObject::invokeMethod(button.get(), "startFading", Q_ARG(bool, false));
    });

    printf("%d round buttons, %d ms per phase\n", kButtons, kPhaseMs);
    printf("idle:   GUI thread %.1f ms/s, frame %.2f ms\n", idle.cpuMsPerSecond, idle.frameMs);
    printf("fading: GUI thread %.1f ms/s, frame %.2f ms\n", fading.cpuMsPerSecond, fading.frameMs);
    printf("ratio fading/idle: GUI thread %.2f, frame %.2f (goal: frame <= 1.20)\n",
           idle.cpuMsPerSecond > 0 ? fading.cpuMsPerSecond / idle.cpuMsPerSecond : 0.0,
           idle.frameMs > 0 ? fading.frameMs / idle.frameMs : 0.0);
    buttons.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
