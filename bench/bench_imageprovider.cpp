// The image provider's price: reading, recolouring and rendering an icon as QML asks for it,
// against the bare renderer drawing the unmodified file at the same size. Goal: at most 1.5x.
#include "ui/shell/ShellQml.h"
#include "ui/shell/ShellResources.h"
#include "ui/shell/images/OrvelImageProvider.h"
#include "ui/shell/skin/SkinFile.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSvgRenderer>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const QString kIcon = QStringLiteral("Classic/Images/Navigation/Home.svg");
// A navigation button: 54 px asked, the 60 px icon's own size served, its artwork colour
// replaced by a skin colour.
const QString kRequest = kIcon + QStringLiteral("?application.system1=settingsMain");
const QSize kAsked(54, 54);

void providerRequest(benchmark::State& state)
{
    Vesk::Orvel::Engine::OrvelImageProvider provider;
    QSize size;
    for (auto _ : state) {
        QImage image = provider.requestImage(kRequest, &size, kAsked);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["px"] = size.width();
}

void bareRenderer(benchmark::State& state)
{
    QSize size;
    for (auto _ : state) {
        QFile file(QStringLiteral(":/") + kIcon);
        file.open(QIODevice::ReadOnly);
        QSvgRenderer renderer(file.readAll());
        size = renderer.defaultSize();
        QImage image(size, QImage::Format_ARGB32);
        image.fill(0);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["px"] = size.width();
}

} // namespace

BENCHMARK(providerRequest)->Unit(benchmark::kMicrosecond);
BENCHMARK(bareRenderer)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Vesk::Orvel::Engine::registerShellQmlTypes();
    Vesk::Orvel::Engine::initShellResources();
    QQmlEngine engine;
    QString error;
    Vesk::Orvel::Logic::Skin* skin =
        Vesk::Orvel::Engine::createSkin(engine, QStringLiteral("Default"), &engine, &error);
    if (!skin) {
        std::fprintf(stderr, "no skin: %s\n", qPrintable(error));
        return 1;
    }
    Vesk::Orvel::Engine::setSkinSettings(skin);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Vesk::Orvel::Engine::setSkinSettings(nullptr);
    delete skin;
    return 0;
}
