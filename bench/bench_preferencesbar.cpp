// The preferences bar from createPreferencesBar to `opened`, once per page, with a hundred
// meeting-room accounts in the settings, against an empty self-destroying bar made and opened the
// same way, in one run inside the application object with the shell's test host. Both open with
// the same fade, so the difference is what the preferences bar and its page cost. The figure of
// each is the median of several rounds after a first round that compiles the documents.
#include "app/OrvelApp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/project/Project.h"
#include "model/Root.h"
#include "support/LoopbackPort.h"
#include "support/TestHome.h"
#include "ui/registration/OrvelModule.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/support/ShellHost.h"
#include "ui/shell/support/WindowTypes.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using Vesk::Orvel::Engine::ModalBar;

namespace {

constexpr int kRounds = 7;
constexpr int kEntries = 100;

// Milliseconds from make() to the bar's opened(); the bar is destroyed afterwards.
double timeToOpened(const std::function<ModalBar*()>& make)
{
    QElapsedTimer clock;
    clock.start();
    QPointer<ModalBar> bar = make();
    if (!bar)
        return -1;
    QEventLoop loop;
    QObject::connect(bar, &ModalBar::opened, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    bar->open();
    loop.exec();
    const double ms = clock.nsecsElapsed() / 1e6;
    bar->destroyBar();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

double median(const std::function<ModalBar*()>& make)
{
    timeToOpened(make);
    std::vector<double> times;
    for (int i = 0; i < kRounds; ++i)
        times.push_back(timeToOpened(make));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const bool display = !qEnvironmentVariableIsEmpty("DISPLAY");
    qputenv("QT_QPA_PLATFORM", display ? "xcb" : "offscreen");
    // The pages read the program's enumerations, registered with the rest of its module.
    qml_register_types_Orvel();
    // Its document holds the bars container, which the window composes with the scene.
    BelvoShellTest::prepareWindow();
    BelvoTest::testHome();
    QCoreApplication::setApplicationName(QStringLiteral("BELVO"));
    QSettings(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat)
        .setValue(QStringLiteral("Logging/HttpServerPort"), BelvoTest::freeLoopbackPort());
    Vesk::Orvel::System::OrvelApp app(argc, argv, [] {
        return std::make_unique<BelvoShellTest::ShellHost>(QUrl(QStringLiteral("qrc:/modaltest/ModalMain.qml")));
    });
    auto* host = BelvoShellTest::ShellHost::instance();
    QQuickWindow* window = host ? host->window() : nullptr;
    if (!window || !host->rootUI() || !host->dynBarsContainer()) {
        qWarning("the main document did not load");
        return 1;
    }
    if (display)
        window->show();

    auto* options = qobject_cast<Vesk::Orvel::System::CoreOptions*>(
        qvariant_cast<QObject*>(host->rootContext()->contextProperty(QStringLiteral("ClientSettings"))));
    for (int n = 0; n < kEntries; ++n)
        options->addEWSAccount(QStringLiteral("room%1").arg(n), QStringLiteral("pw"), n % 2 == 0,
                               QStringLiteral("mail.local"), QStringLiteral("corp"));
    options->setEwsCurrentAccount(QStringLiteral("room50@corp"));

    // The commissioning page opens only on a project whose PIN was typed.
    QSharedDataPointer<Vesk::Orvel::Zir::Root> root(new Vesk::Orvel::Zir::Root);
    root->loadHeader(R"({"header":{"project":{"id":1,"name":"B","pin":"1234"}}})");
    Vesk::Orvel::Logic::Entities::Project project(nullptr, false, root);
    host->setProject(&project);
    Vesk::Orvel::Logic::ZirConfigurator zir;
    zir.setLogged(true);
    host->setContextProperty(QStringLiteral("zirCfgManager"), QVariant::fromValue<QObject*>(&zir));

    auto* rootUI = host->rootUI();
    const double empty = median([&] {
        return rootUI->createBar(QStringLiteral("Classic/Common/Bars/ModalBars/Centered/SelfDestructiveModalBar"));
    });
    std::printf("%-28s %8.1f ms\n", "empty bar", empty);
    double worst = 0;
    for (const char* page : {"LanguageTab", "ProjectTab", "SkinTab", "GraphicsTab", "NetworkTab", "EngineryTab", "AboutTab"}) {
        const double ms = median([&] { return rootUI->createPreferencesBar(QLatin1String(page)); });
        worst = std::max(worst, ms - empty);
        std::printf("preferences, %-15s %8.1f ms (%+.1f ms)\n", page, ms, ms - empty);
    }
    std::printf("most over the empty bar: %.1f ms\n", worst);

    host->setContextProperty(QStringLiteral("zirCfgManager"), QVariant::fromValue<QObject*>(nullptr));
    host->setProject(nullptr);
    return 0;
}
