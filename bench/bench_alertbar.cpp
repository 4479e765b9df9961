// A thousand raw messages through the events controller into the real events bar against
// appending the same rows to a plain QML ListModel behind the bar's own row delegate, in one run
// inside the application object with the shell's test host. Ten rows are added per turn of the
// event loop, so the window draws between them; the figures are the wall time of the thousand
// and the longest gap between two frames, after a first round that warms the row up. Frames need
// a display: run under xvfb-run (offscreen only the times are meaningful).
#include "app/OrvelApp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/alerts/Alert.h"
#include "entities/core/tiers/EngineryObject.h"
#include "model/Enginery.h"
#include "support/LoopbackPort.h"
#include "support/RecordingNavoManager.h"
#include "support/TestHome.h"
#include "ui/shell/engine/AlertController.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/ShellHost.h"
#include "ui/shell/support/WindowTypes.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSettings>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kRows = 1000;
constexpr int kPerTurn = 10;

struct Figures
{
    double ms = 0;
    double longestGapMs = 0;
    int frames = 0;
};

// Runs add(n) for n = 0 .. kRows - 1, kPerTurn a turn, and watches the window's frames.
Figures run(QQuickWindow* window, const std::function<void(int)>& add)
{
    Figures figures;
    QElapsedTimer clock;
    qint64 lastFrame = -1;
    const auto watch = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (lastFrame >= 0)
            figures.longestGapMs = qMax(figures.longestGapMs, (now - lastFrame) / 1e6);
        lastFrame = now;
        ++figures.frames;
    });
    QEventLoop loop;
    int next = 0;
    std::function<void()> turn = [&] {
        for (int n = 0; n < kPerTurn && next < kRows; ++n)
            add(next++);
        window->update();
        if (next < kRows)
            QTimer::singleShot(0, turn);
        else
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
    };
    clock.start();
    QTimer::singleShot(0, turn);
    loop.exec();
    figures.ms = clock.nsecsElapsed() / 1e6;
    QObject::disconnect(watch);
    return figures;
}

void print(const char* name, const Figures& figures)
{
    std::printf("%-10s %8.1f ms for %d rows, %d frames, longest frame gap %.1f ms\n", name, figures.ms, kRows,
                figures.frames, figures.longestGapMs);
}

} // namespace

int main(int argc, char** argv)
{
    // tools/bench runs every benchmark offscreen, where a window cannot be shown: with a display
    // the window draws its frames, without one only the times are taken.
    const bool display = !qEnvironmentVariableIsEmpty("DISPLAY");
    qputenv("QT_QPA_PLATFORM", display ? "xcb" : "offscreen");
    if (!display)
        qWarning("bench_alertbar draws no frames without an X display: run it under xvfb-run");
    // The notification area is one of the documents the window composes.
    BelvoShellTest::prepareWindow();
    BelvoTest::testHome();
    QCoreApplication::setApplicationName(QStringLiteral("BELVO"));
    QSettings(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat)
        .setValue(QStringLiteral("Logging/HttpServerPort"), BelvoTest::freeLoopbackPort());
    Vesk::Orvel::System::OrvelApp app(argc, argv, [] {
        return std::make_unique<BelvoShellTest::ShellHost>(QUrl(QStringLiteral("qrc:/alertstest/AlertsMain.qml")));
    });
    auto* host = BelvoShellTest::ShellHost::instance();
    QQuickWindow* window = host ? host->window() : nullptr;
    QQuickItem* bar = window ? BelvoShellTest::findItem(window->contentItem(), QStringLiteral("EventsBar")) : nullptr;
    if (!bar) {
        qWarning("the main document did not load");
        return 1;
    }
    if (display)
        window->show();

    BelvoTest::RecordingNavoManager manager;
    Vesk::Orvel::Zir::Enginery record;
    record.fill(QJsonObject{{"id", 7}, {"name", "Fire sensor"}, {"type", "FireSensor"}});
    Vesk::Orvel::Logic::Entities::EngineryObject device(&record, {}, &manager);
    auto* alert = new Vesk::Orvel::Logic::Entities::Alert(&device);
    Vesk::Orvel::Engine::AlertController events(static_cast<VeskAudio*>(nullptr), 0);
    events.setBar(bar);
    alert->setController(&events);
    const QDateTime start = QDateTime::currentDateTime();

    const auto addToBar = [&](int n) {
        alert->addRawMessage(QStringLiteral("k%1").arg(n), n % 2 == 0, QStringLiteral("Smoke"), QDateTime(),
                             start.addSecs(n));
    };
    // A first round pays for compiling the row and drawing its icons; it is not counted.
    run(window, addToBar);
    events.clearMessages();
    const Figures bars = run(window, addToBar);
    events.clearMessages();

    // The bar's own row in a plain list of the same size, where the bar stands.
    QQmlComponent component(host);
    component.setData("import QtQuick 2.15\n"
                      "ListView {\n"
                      "    id: list; clip: true; spacing: ui.i; model: ListModel { id: rows }\n"
                      "    function add(row) { rows.insert(0, row); list.positionViewAtBeginning() }\n"
                      "}\n",
                      QUrl(QStringLiteral("qrc:/bench/PlainList.qml")));
    std::unique_ptr<QObject> made(component.create(QQmlEngine::contextForObject(bar)));
    auto* plain = qobject_cast<QQuickItem*>(made.get());
    if (!plain) {
        qWarning("the plain list did not load: %s", qPrintable(component.errorString()));
        return 1;
    }
    plain->setParentItem(window->contentItem());
    plain->setProperty("delegate", bar->property("delegate"));
    // As high as the bar's body with its three rows.
    const auto* grid = host->grid();
    plain->setSize(QSizeF(bar->width(), 3 * (grid->c() + grid->i())));
    plain->setPosition(bar->mapToScene(QPointF()));
    const Figures list = run(window, [&](int n) {
        QVariantMap row{{"_object", QVariant::fromValue<QObject*>(alert)},
                        {"_funit", QStringLiteral("k%1").arg(n)},
                        {"_isAlarmed", n % 2 == 0},
                        {"_key", QString()},
                        {"_text", QStringLiteral("Smoke")},
                        {"_date", QDateTime()},
                        {"_eventDate", start.addSecs(n)}};
        QMetaObject::invokeMethod(plain, "add", Q_ARG(QVariant, row));
    });
    made.reset();

    print("bar", bars);
    print("ListModel", list);
    std::printf("ratio bar/ListModel: time %.2f, longest gap %.2f\n", list.ms > 0 ? bars.ms / list.ms : 0.0,
                list.longestGapMs > 0 ? bars.longestGapMs / list.longestGapMs : 0.0);
    return 0;
}
