// A centred bar's whole life through the root UI control (created with its options converted,
// placed into the bars container, opened, closed and destroyed) against creating the same file
// with a bare QQmlComponent and deleting it, in one run inside the real application object.
#include "ShellHostBench.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/support/ShellHost.h"
#include "ui/shell/support/WindowTypes.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QSettings>

#include <benchmark/benchmark.h>

#include <memory>

using Vesk::Orvel::Engine::ModalBar;

namespace {

const QString kBar = QStringLiteral("Classic/Common/Bars/ModalBars/Centered/CenterModalBar");

BelvoShellTest::ShellHost* host()
{
    return BelvoShellTest::ShellHost::instance();
}

void flushDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

static void BM_BarCycle(benchmark::State& state)
{
    auto* root = host()->rootUI();
    for (auto _ : state) {
        ModalBar* bar = root->createBar(kBar);
        if (!bar) {
            state.SkipWithError("the bar did not load");
            break;
        }
        bar->open();
        bar->close();
        bar->destroyBar();
        flushDeletions();
    }
}
BENCHMARK(BM_BarCycle)->Unit(benchmark::kMillisecond);

// The same file in the root UI's context, as the root creates it, without the bar's life.
static void BM_ComponentCreate(benchmark::State& state)
{
    const QUrl url(QStringLiteral("qrc:/%1.qml").arg(kBar));
    QQmlContext* context = QQmlEngine::contextForObject(host()->rootUI());
    for (auto _ : state) {
        QQmlComponent component(host(), url);
        std::unique_ptr<QObject> bar(component.create(context));
        if (!bar) {
            state.SkipWithError("the bar did not load");
            break;
        }
        bar.reset();
        flushDeletions();
    }
}
BENCHMARK(BM_ComponentCreate)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Its document holds the bars container, which the window composes with the scene.
    BelvoShellTest::prepareWindow();
    return runShellHostBenchmarks(argc, argv, QUrl(QStringLiteral("qrc:/modaltest/ModalMain.qml")),
                                  [] { return host() && host()->rootUI() && host()->dynBarsContainer(); });
}
