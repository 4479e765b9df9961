// Switching the interface language: the whole setLanguage of a pack three levels deep (the
// Russian pack over English over the base) against creating the base pack alone, in one run.
// Both run with the engine's type cache warm, as every switch after the first does.
#include "model/ZirQml.h"
#include "ui/shell/ShellQml.h"
#include "ui/shell/ShellResources.h"
#include "ui/shell/language/MessageController.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using Vesk::Orvel::Engine::MessageController;

static void BM_SetLanguageRu(benchmark::State& state)
{
    QQmlEngine engine;
    MessageController controller(&engine);
    for (auto _ : state) {
        controller.setLanguage(QStringLiteral("ru"), false);
        benchmark::DoNotOptimize(controller.pack());
    }
    if (controller.langString("applicationModeDemo") == QLatin1String("applicationModeDemo"))
        state.SkipWithError("the Russian pack did not load");
}
BENCHMARK(BM_SetLanguageRu)->Unit(benchmark::kMillisecond);

static void BM_CreateBaseAlone(benchmark::State& state)
{
    QQmlEngine engine;
    for (auto _ : state) {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Classic/Language/Base.qml")));
        std::unique_ptr<QObject> pack(component.create());
        benchmark::DoNotOptimize(pack.get());
        if (!pack)
            state.SkipWithError("the base pack did not load");
    }
}
BENCHMARK(BM_CreateBaseAlone)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    Vesk::Orvel::Zir::registerZirQmlTypes();
    Vesk::Orvel::Engine::registerShellQmlTypes();
    Vesk::Orvel::Engine::initShellResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
