// The breadcrumb's drop-down of a 500-location project, refilled as on a change of path, against a
// ListView making delegates for the same 500 captions, in one run inside the real application
// object with the shell's test host.
#include "ShellHostBench.h"

#include "entities/core/session/EntityCoreQml.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "model/Linker.h"
#include "model/Root.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <memory>

namespace Zir = Vesk::Orvel::Zir;
using Vesk::Orvel::Logic::Entities::Project;

namespace {

constexpr int kLocations = 500;

BelvoShellTest::ShellHost* host()
{
    return BelvoShellTest::ShellHost::instance();
}

// Locations 1..500 in a binary tree: n holds 2n and 2n + 1. The drop-down of 2 holds 2 and its
// sibling 3 with everything below both: every location but the top.
QSharedDataPointer<Zir::Root> binaryTree()
{
    QJsonArray locations;
    for (int id = 1; id <= kLocations; ++id) {
        QJsonArray below;
        for (int child : {2 * id, 2 * id + 1}) {
            if (child <= kLocations)
                below.append(QJsonObject{{"locationID", child}, {"sameLevel", false}});
        }
        locations.append(QJsonObject{{"id", id},
                                     {"name", QStringLiteral("Room %1").arg(id)},
                                     {"models", QJsonArray{QJsonObject{{"id", id}, {"transitions", below}}}}});
    }
    QSharedDataPointer<Zir::Root> root(new Zir::Root);
    root->loadEntity(QJsonDocument(QJsonObject{{"locations", locations}}).toJson(QJsonDocument::Compact),
                     Zir::EntityType::Location);
    return root;
}

struct Fixture
{
    QSharedDataPointer<Zir::Root> root = binaryTree();
    std::unique_ptr<Project> project;

    Fixture()
    {
        project = std::make_unique<Project>(nullptr, true, root);
        project->updateUserLocations(1, root, QSharedPointer<Zir::Linker>::create(root));
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

QQuickItem* ground()
{
    return host()->window()->contentItem();
}

void settle(QQuickItem* item)
{
    // Lays the items out as a frame would, without drawing.
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(item->height());
}

void flushDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::unique_ptr<QQuickItem> create(const QByteArray& qml)
{
    QQmlComponent component(host());
    component.setData(qml, QUrl(QStringLiteral("qrc:/Classic/Common/Bars/Navigation/bench.qml")));
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create(host()->rootContext())));
    if (item)
        item->setParentItem(ground());
    else
        qWarning("%s", qPrintable(component.errorString()));
    return item;
}

} // namespace

// The open drop-down of location 2, made anew for each path change: the walk, the nodes, the
// layout of the open tree.
static void BM_DropDownPerPathChange(benchmark::State& state)
{
    Project* project = fixture().project.get();
    std::unique_ptr<QQuickItem> tree = create("import QtQuick 2.15\nLocationsTree { width: 800; height: 600; open: true }");
    if (!tree) {
        state.SkipWithError("the drop-down did not load");
        return;
    }
    tree->setProperty("project", QVariant::fromValue<QObject*>(project));
    int shown = 0;
    for (auto _ : state) {
        // A path change: another location, then back, each refilling the tree.
        for (int locId : {3, 2}) {
            tree->setProperty("siblings", QVariantList{locId == 2 ? 3 : 2});
            tree->setProperty("locId", locId);
            settle(tree.get());
        }
        shown = tree->property("shown").toList().size();
        state.PauseTiming();
        flushDeletions();
        state.ResumeTiming();
    }
    state.counters["nodes"] = shown;
    state.counters["fills"] = benchmark::Counter(2, benchmark::Counter::kIsIterationInvariant);
}
BENCHMARK(BM_DropDownPerPathChange)->Unit(benchmark::kMillisecond);

// The yardstick: a ListView tall enough to make a delegate for each of the same captions, made
// twice, as the drop-down is filled twice above.
static void BM_ListViewOfCaptions(benchmark::State& state)
{
    QStringList captions;
    for (int id = 2; id <= kLocations; ++id)
        captions << QStringLiteral("Room %1").arg(id);
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            std::unique_ptr<QQuickItem> list = create(
                "import QtQuick 2.15\nListView { width: 800; height: 100000; cacheBuffer: 0\n"
                "    delegate: Text { height: ui.c; text: modelData; textFormat: Text.PlainText; font.pixelSize: ui.fsn } }");
            if (!list) {
                state.SkipWithError("the list did not load");
                return;
            }
            list->setProperty("model", captions);
            settle(list.get());
            benchmark::DoNotOptimize(list->property("count").toInt());
            state.PauseTiming();
            list.reset();
            flushDeletions();
            state.ResumeTiming();
        }
    }
    state.counters["captions"] = captions.size();
}
BENCHMARK(BM_ListViewOfCaptions)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    Vesk::Orvel::Logic::Entities::registerEntityCoreQmlTypes();
    return runShellHostBenchmarks(argc, argv, BelvoShellTest::ShellHost::defaultDocument(),
                                  [] { return host() && host()->window() && fixture().project; });
}
