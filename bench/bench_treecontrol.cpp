// A DALI scan of four buses with 64 control gear each shown in the tree control (buildFromJson,
// then the layout) against creating as many bare nodes from the node file with QQmlComponent,
// in one run inside the real application object with the shell's test host.
#include "ShellHostBench.h"
#include "ui/shell/tree/TreeControl.h"

#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <memory>

using Vesk::Orvel::Engine::TreeControl;
using Vesk::Orvel::Engine::TreeItem;

namespace {

constexpr int kBuses = 4;
constexpr int kDevices = 64;

BelvoShellTest::ShellHost* host()
{
    return BelvoShellTest::ShellHost::instance();
}

QJsonArray pairs(int count, int seed)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{"index", i}, {"value", bool((seed + i) & 1)}});
    return list;
}

QJsonObject gear(int address)
{
    return QJsonObject{{"address", address},
                       {"gtin", QStringLiteral("40503000%1").arg(address, 5, 10, QLatin1Char('0'))},
                       {"serial", QStringLiteral("SN-%1").arg(address)},
                       {"firmwareVersion", "2.1"},
                       {"hardwareVersion", "1.0"},
                       {"types", QJsonArray{6}},
                       {"physicalMinLevelRaw", 85},
                       {"minLevelRaw", 90},
                       {"maxLevelRaw", 254},
                       {"powerOnLevelRaw", 254},
                       {"systemFailureLevelRaw", 200},
                       {"fadeTime", "ft7"},
                       {"fadeRate", "fr56"},
                       {"dimmingCurve", "Logarithmic"},
                       {"sceneLevelsRaw", pairs(16, address)},
                       {"groups", pairs(16, address + 1)}};
}

// One bus manager's scan data as the configurator hands it out: its devices under "devices".
QJsonObject busScan(int bus)
{
    QJsonArray devices;
    for (int i = 0; i < kDevices; ++i)
        devices.append(gear(bus * kDevices + i));
    return QJsonObject{{"devices", devices}, {"devices2", QJsonArray()}};
}

const QVector<QJsonObject>& scans()
{
    static const QVector<QJsonObject> all = [] {
        QVector<QJsonObject> list;
        for (int bus = 0; bus < kBuses; ++bus)
            list << QJsonObject{{QStringLiteral("Bus %1").arg(bus + 1), busScan(bus)}};
        return list;
    }();
    return all;
}

int countNodes(const TreeItem* node)
{
    int n = 1;
    for (const TreeItem* child : node->childNodes())
        n += countNodes(child);
    return n;
}

void flushDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QQuickItem* ground()
{
    return host()->window()->contentItem();
}

std::unique_ptr<TreeControl> makeTree()
{
    auto tree = std::make_unique<TreeControl>();
    tree->setParentItem(ground());
    tree->setWidth(800);
    return tree;
}

int nodesOfScan()
{
    static const int count = [] {
        std::unique_ptr<TreeControl> tree = makeTree();
        for (const QJsonObject& scan : scans())
            tree->buildFromJson(scan);
        int n = 0;
        for (const TreeItem* top : tree->topNodes())
            n += countNodes(top);
        return n;
    }();
    return count;
}

} // namespace

// The scan bar's way: each bus appended with buildFromJson, then the whole tree laid out once
// more, as after a click.
static void BM_BuildScanTree(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<TreeControl> tree = makeTree();
        for (const QJsonObject& scan : scans())
            tree->buildFromJson(scan);
        tree->rebuildTree();
        benchmark::DoNotOptimize(tree->height());
        state.PauseTiming();
        tree.reset();
        flushDeletions();
        state.ResumeTiming();
    }
    state.counters["nodes"] = nodesOfScan();
}
BENCHMARK(BM_BuildScanTree)->Unit(benchmark::kMillisecond);

// The yardstick: as many nodes made from the same file with a bare component, unlaid.
static void BM_CreateBareNodes(benchmark::State& state)
{
    const int count = nodesOfScan();
    QQmlComponent component(host(), QUrl(QLatin1String(TreeControl::kDefaultItemUrl)));
    if (!component.isReady()) {
        state.SkipWithError("the node file did not load");
        return;
    }
    for (auto _ : state) {
        auto holder = std::make_unique<QQuickItem>();
        holder->setParentItem(ground());
        for (int i = 0; i < count; ++i) {
            auto* node = qobject_cast<QQuickItem*>(component.create(host()->rootContext()));
            node->setParentItem(holder.get());
            node->setParent(holder.get());
        }
        state.PauseTiming();
        holder.reset();
        flushDeletions();
        state.ResumeTiming();
    }
    state.counters["nodes"] = count;
}
BENCHMARK(BM_CreateBareNodes)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runShellHostBenchmarks(argc, argv, BelvoShellTest::ShellHost::defaultDocument(),
                                  [] { return host() && host()->window(); });
}
