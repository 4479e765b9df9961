#pragma once

#include "app/OrvelApp.h"
#include "app/settings/CoreOptions.h"
#include "support/LoopbackPort.h"
#include "support/TestHome.h"
#include "ui/shell/support/ShellHost.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

// Runs the registered benchmarks inside the real application object with the shell's test host
// on `document`, offscreen unless a platform is chosen, in a temporary home whose log web server
// listens on a loopback port of its own. `ready` tells whether the document gave the run what
// it needs; when it did not, nothing is measured and the exit code is 1.
inline int runShellHostBenchmarks(int argc, char** argv, const QUrl& document, const std::function<bool()>& ready)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    BelvoTest::testHome();
    QCoreApplication::setApplicationName(QStringLiteral("BELVO"));
    QSettings(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat)
        .setValue(QStringLiteral("Logging/HttpServerPort"), BelvoTest::freeLoopbackPort());
    Vesk::Orvel::System::OrvelApp app(argc, argv,
                                      [document] { return std::make_unique<BelvoShellTest::ShellHost>(document); });
    if (!ready()) {
        qWarning("the main document did not load");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

// A document made from `qml` in the running shell host's root context, as if it were the file at
// `url` (so its siblings there are found), in the host's window; null, with the engine's reason
// as a warning, when it did not load.
inline std::unique_ptr<QQuickItem> createInShellHost(const QByteArray& qml, const QUrl& url)
{
    BelvoShellTest::ShellHost* host = BelvoShellTest::ShellHost::instance();
    QQmlComponent component(host);
    component.setData(qml, url);
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create(host->rootContext())));
    if (item)
        item->setParentItem(host->window()->contentItem());
    else
        qWarning("%s", qPrintable(component.errorString()));
    return item;
}

// Lays the items out as a frame would, without drawing.
inline void settleWithoutDrawing(QQuickItem* item)
{
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(item->childrenRect());
}
