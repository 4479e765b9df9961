// The entity inspector: (a) its tree of 4 servers, 40 managers, 2,000 providers and 3,000
// engineries, grouped by type and subsystem, against adding as many tree nodes ungrouped under
// one root; (b) a page's save with 30 changed views through the item builders and the rights
// gate against the same 30 items made by prepareAtom alone and sent. Each pair runs side by side
// in one run, inside the real application object with the shell's test host.
#include "RegistryBuilds.h"
#include "ShellHostBench.h"
#include "SideBySide.h"

#include "app/channels/StoredChannel.h"
#include "entities/core/tiers/EngineryObject.h"
#include "packets/items/ItemBuilders.h"
#include "ui/inspector/InspectorQml.h"
#include "ui/inspector/bar/EntityInspector.h"
#include "ui/inspector/base/EntityCtrl.h"
#include "ui/inspector/builders/InspectorBuilders.h"
#include "ui/shell/channels/StoredChannelView.h"
#include "ui/shell/tree/TreeControl.h"
#include "ui/shell/tree/TreeItem.h"

#include <QQmlComponent>
#include <QQuickWindow>

#include <memory>

namespace R = Vesk::Orvel::Rozodu;
using Vesk::Orvel::Engine::StoredChannelView;
using Vesk::Orvel::Engine::TreeControl;
using Vesk::Orvel::Engine::TreeItem;
using Vesk::Orvel::Logic::Bars::EntityInspector;

namespace {

// Ids are handed out in separate ranges: servers 1 to 4, managers 100 to 139, providers 1000 to
// 2999, engineries 10000 to 12999. Raising a count past its gap makes ids of two kinds overlap.
constexpr int kServers = 4;
constexpr int kManagers = 40;
constexpr int kProviders = 2000;
constexpr int kEngineries = 3000;
// Sets both the page's views and the bare loop's items, so the two sides of the save pair stay
// equal in number.
constexpr int kViews = 30;

BelvoShellTest::ShellHost* host()
{
    return BelvoShellTest::ShellHost::instance();
}

// Objects released with deleteLater() wait for the event loop, which does not run between the
// steps of a benchmark body. Sending the deferred deletes here, for all receivers, puts their cost
// in the sample that caused them and keeps them from piling up over the iterations.
void flushDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct Project
{
    // Declared before the registry that is built on it, so in a destruction the registry's
    // reference would go first.
    BelvoTest::RecordingNavoManager manager;
    QSharedPointer<BelvoBench::E::OVLEntities> registry;
};

Project& project()
{
    // Built on the first call and shared by both benchmarks; it is never deleted. Each benchmark
    // calls project() before its measured bodies, which keeps the build out of the samples.
    static Project* made = [] {
        auto* p = new Project;
        RegistryTest::ProjectJson records;
        const char* providerTypes[] = {"DaliDimmer", "DaliRelay", "DaliTunableWhite", "DaliLightSensor", "KnxRelay"};
        const char* engineryTypes[] = {"DimmingLight", "SwitchingLight", "Thermoregulator", "Button", "FireSensor"};
        for (int s = 0; s < kServers; ++s)
            records.server(1 + s, "Sopra");
        // Four servers and alternating types give each server ten managers of one type: m = 5 is
        // manager 105, "Dali", on server 2.
        for (int m = 0; m < kManagers; ++m)
            records.manager(100 + m, m % 2 ? "Dali" : "Knx", 1 + m % kServers);
        // Each manager gets 50 providers, all of one type because 5 divides 40: i = 7 and i = 47
        // are both "DaliTunableWhite" under manager 107. The 5 in the index must match the length
        // of the type arrays.
        for (int i = 0; i < kProviders; ++i)
            records.provider(1000 + i, providerTypes[i % 5], 100 + i % kManagers);
        // The modulo wraps after 2,000, so providers 1000 to 1999 serve two engineries and the
        // rest one: i = 500 and i = 2500 both name provider 1500.
        for (int i = 0; i < kEngineries; ++i)
            records.enginery(10000 + i, engineryTypes[i % 5], {1000 + i % kProviders});
        p->registry = BelvoBench::buildOnLoader(records.root(), p->manager, nullptr, BelvoBench::genericFactory());
        return p;
    }();
    return *made;
}

int entityCount()
{
    // Counted from the built registry, not from the constants, so the ungrouped tree gets as many
    // nodes as the inspector has entities to show.
    const auto& r = *project().registry;
    return int(r.servers().size() + r.managers().size() + r.providers().size() + r.engineries().size());
}

std::unique_ptr<EntityInspector> makeInspector()
{
    // The component is made once, owned by the host, and later calls only instantiate it, so the
    // QML text is not compiled again for each inspector.
    static QQmlComponent* component = [] {
        auto* c = new QQmlComponent(host());
        c->setData("import QtQuick 2.15\nimport Orvel 1.0\n"
                   "EntityInspector { property string selectedCaption: \"\"; width: 800\n"
                   "  TreeControl { objectName: \"treeView\"; width: 800 } }\n",
                   QUrl("qrc:/bench/inspector.qml"));
        return c;
    }();
    auto item = std::unique_ptr<EntityInspector>(qobject_cast<EntityInspector*>(component->create()));
    // This sets the visual parent only; the returned pointer still owns the item, and its reset()
    // is what destroys it.
    if (item)
        item->setParentItem(host()->window()->contentItem());
    return item;
}

// A page with 30 views bound to channels, each holding an edit; its save builds an item for each
// through the builders and sends them through the gate.
class SavingPage : public Vesk::Orvel::Logic::HardwareControls::EntityCtrl
{
public:
    SavingPage(BelvoBench::E::EngineryObject* target) : m_target(target)
    {
        // Channel i holds i and its view is then set to i + 1, so every view differs from its
        // channel: the first holds 1 over 0, the last 30 over 29. The channel must have its data
        // and be bound before the edit is made.
        for (int i = 0; i < kViews; ++i) {
            m_channels.emplace_back(std::make_unique<Vesk::Orvel::StoredChannel<int>>());
            m_channels.back()->setData<int>(QUuid::createUuid(), QDateTime::currentDateTime(), i, false, false, false);
            m_views.emplace_back(std::make_unique<StoredChannelView>());
            m_views.back()->setChannel(m_channels.back().get());
            m_views.back()->setValue(i + 1);
        }
    }
    void save() { set(); }

protected:
    // Reads the views without altering them, so the same 30 edits are there for each save. The
    // values 1 to 30 fit the unsigned char they are cast to.
    void set() override
    {
        QVector<R::SynItem*> items;
        for (const auto& view : m_views)
            Vesk::Orvel::Logic::_prepare_Atom<unsigned char>(static_cast<unsigned char>(view->current().toInt()), view.get(),
                                                             "value", items,
                                                             m_target->makeAddress(R::ClassId::DimmingLight_BrightnessLevel, true));
        sendItems(m_target, items);
        // Answered at once, so the next save finds the page usable.
        setIsActionPending(false);
    }

private:
    // Not owned; the registry keeps the enginery alive and must outlast the page.
    BelvoBench::E::EngineryObject* m_target;
    // Views hold plain pointers to these channels. Members are destroyed in reverse order, so the
    // views go first, and the unique_ptr elements keep each channel's address fixed while the
    // vector grows.
    std::vector<std::unique_ptr<Vesk::Orvel::StoredChannel<int>>> m_channels;
    std::vector<std::unique_ptr<StoredChannelView>> m_views;
};

} // namespace

// (a) The inspector's grouped tree against the same number of nodes under one root.
static void BM_InspectorTree(benchmark::State& state)
{
    Project& p = project();
    const int count = entityCount();
    BelvoBench::sideBySide(state, {{"inspector", [&] {
                                        auto item = makeInspector();
                                        item->fill(p.registry, true);
                                        benchmark::DoNotOptimize(item->tree()->topNodes().size());
                                        // Teardown is part of the sample on both sides, and the
                                        // next inspector starts with no leftovers of this one.
                                        item.reset();
                                        flushDeletions();
                                    }},
                                   {"ungrouped", [&] {
                                        auto item = makeInspector();
                                        TreeControl* tree = item->tree();
                                        TreeItem* root = tree->createItem(QStringLiteral("Project"));
                                        // The root comes on top of these, so this tree holds count
                                        // + 1 nodes.
                                        for (int i = 0; i < count; ++i) {
                                            TreeItem* node = tree->createItem(QStringLiteral("node %1").arg(i));
                                            node->setData(QJsonObject{{"type", "enginery"}, {"id", i}});
                                            root->addItem(node);
                                        }
                                        tree->setRoot(root);
                                        tree->selectItem(root);
                                        benchmark::DoNotOptimize(tree->topNodes().size());
                                        item.reset();
                                        flushDeletions();
                                    }}});
    state.counters["entities"] = count;
}
BENCHMARK(BM_InspectorTree)->Unit(benchmark::kMillisecond)->Iterations(5);

// (b) A save of 30 changed views against the same 30 items from prepareAtom alone.
static void BM_InspectorSave(benchmark::State& state)
{
    Project& p = project();
    BelvoBench::E::EngineryObject* target = p.registry->engineries().front().data();
    target->invalidateAccessRights(true);
    SavingPage page(target);
    BelvoBench::sideBySide(state, {{"save", [&] {
                                        page.save();
                                        // The manager lives as long as the process, so its
                                        // recorded bundles would otherwise grow through all the
                                        // iterations. Both sides clear them inside the body and so
                                        // bear the same cost.
                                        p.manager.synBundles.clear();
                                    }},
                                   {"prepareAtom", [&] {
                                        QVector<R::SynItem*> items;
                                        // Same values, 1 to 30, and same address as the page's
                                        // items, but with no views, builders or page in between.
                                        for (int i = 0; i < kViews; ++i)
                                            items.append(R::prepareAtom<unsigned char>(
                                                static_cast<unsigned char>(i + 1),
                                                target->makeAddress(R::ClassId::DimmingLight_BrightnessLevel, true)));
                                        target->sendBundle(items);
                                        p.manager.synBundles.clear();
                                    }}});
}
BENCHMARK(BM_InspectorSave)->Unit(benchmark::kMicrosecond)->Iterations(2000);

int main(int argc, char** argv)
{
    // The setup step registers the inspector's types before any benchmark compiles QML that uses
    // them. It returns false without a host or window, since makeInspector() uses both unchecked.
    return runShellHostBenchmarks(argc, argv, BelvoShellTest::ShellHost::defaultDocument(), [] {
        Vesk::Orvel::Engine::registerInspectorQmlTypes();
        return host() != nullptr && host()->window() != nullptr;
    });
}
