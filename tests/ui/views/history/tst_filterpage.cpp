// The history filter page in a shown 1280 x 800 window (Xvfb with Mesa), over a test-built
// project given to the real root UI, with the real filter data and a period limiter made
// directly: the period text and the interval frame, the location tree, which columns show, Apply,
// Cancel and the layer over what lies behind. A picture of the page is saved in the test's build
// folder.
#include "app/settings/CoreOptions.h"
#include "entities/core/session/EntityCoreQml.h"
#include "entities/core/project/Project.h"
#include "model/Linker.h"
#include "model/Root.h"
#include "model/zirproject/ProjectMembers.h"
#include "ui/shell/grid/GridValuesResolver.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/WindowTypes.h"
#include "ui/views/history/HistoryGridPeriodLimiter.h"
#include "support/Shots.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace Zir = Vesk::Orvel::Zir;
using Vesk::Orvel::DuvovodazColumnView;
using Vesk::Orvel::QDateTimeRange;
using Vesk::Orvel::Logic::Entities::Project;
using E::HistoryGridPeriodLimiter;
using BelvoShellTest::findItem;
using BelvoShellTest::sceneRect;

namespace {

// initTestCase() checks once that the host exists; the other helpers and tests use the pointer
// without asking again.
BelvoShellTest::ShellHost* host()
{
    return BelvoShellTest::ShellHost::instance();
}

QQuickWindow* window()
{
    return host()->window();
}

// The key is derived from the id, "eng-11" for 11, so it is unique as long as the ids are.
QJsonObject enginery(int id, const char* type, const QString& name)
{
    return QJsonObject{{"id", id}, {"type", type}, {"key", QStringLiteral("eng-%1").arg(id)}, {"name", name}};
}

// Gives each location a single model numbered ten times its id, so location 2 has model 20.
// Devices hang on the model as controls, and child locations are transitions that are not on the
// same level; the tree of the tests comes from these.
QJsonObject location(int id, const QString& name, const QList<int>& engineries, const QList<int>& children = {})
{
    QJsonArray controls;
    for (int engineryId : engineries)
        controls.append(QJsonObject{{"engineryID", engineryId}});
    QJsonArray transitions;
    for (int child : children)
        transitions.append(QJsonObject{{"locationID", child}, {"sameLevel", false}});
    return QJsonObject{{"id", id}, {"name", name},
                       {"models", QJsonArray{QJsonObject{{"id", id * 10}, {"transitions", transitions},
                                                         {"controls", controls}}}}};
}

// Turns each entry into an int, so lists that passed through QML are compared by value and not by
// the number type they arrived in. A property that does not exist reads as an empty list too.
QVariantList ints(const QVariant& list)
{
    QVariantList out;
    for (const QVariant& v : list.toList())
        out << v.toInt();
    return out;
}

QStringList strings(const QVariant& list)
{
    QStringList out;
    for (const QVariant& v : list.toList())
        out << v.toString();
    return out;
}

// The text must have this exact shape, milliseconds included; any other gives an invalid date. The
// result is in local time.
QDateTime at(const QString& text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

// Sends a real mouse click to the centre of the item, so whatever lies on top there receives it.
// The item has to be visible and laid out before the call.
void click(QQuickItem* item)
{
    QTest::mouseClick(window(), Qt::LeftButton, {}, sceneRect(item).center().toPoint());
}

// Builds the event by hand and delivers it straight to the window, before the call returns. An
// angle of 120 is one notch of a usual wheel.
void wheel(const QPointF& point)
{
    QWheelEvent event(point, window()->mapToGlobal(point.toPoint()), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(window(), &event);
}

// A node of the location tree: caption, value, depth.
struct Node
{
    QString caption;
    int value = 0;
    int depth = 0;
    // Null if the node is not a visual item. The pointer is good as long as the page lives, so it
    // must not be used after the page has closed.
    QQuickItem* item = nullptr;
};

// Walks the tree depth first, a parent before its children, so the list reads as the tree does
// from top to bottom: Site, Wing, Room, Yard.
void collect(QObject* node, int depth, QList<Node>& nodes)
{
    nodes << Node{node->property("caption").toString(), node->property("value").toInt(), depth,
                  qobject_cast<QQuickItem*>(node)};
    QQmlListReference children = QQmlProperty::read(node, QStringLiteral("nodes")).value<QQmlListReference>();
    for (int i = 0; i < children.count(); ++i)
        collect(children.at(i), depth + 1, nodes);
}

// Reads the tree anew at each call. A view without a tree gives an empty list, which is why the
// tests check the size before they take the first node.
QList<Node> treeNodes(QObject* view)
{
    QList<Node> nodes;
    QObject* tree = QQmlProperty::read(view, QStringLiteral("tree")).value<QObject*>();
    if (!tree)
        return nodes;
    QQmlListReference top = QQmlProperty::read(tree, QStringLiteral("nodes")).value<QQmlListReference>();
    for (int i = 0; i < top.count(); ++i)
        collect(top.at(i), 0, nodes);
    return nodes;
}

// Text for failure messages, two blanks of indent for each level, as in "Site:1:on,   Wing:2:off".
// A state other than fully checked reads as "off".
QString describe(const QList<Node>& nodes)
{
    QStringList out;
    for (const Node& n : nodes)
        out << QStringLiteral("%1%2:%3:%4")
                   .arg(QString(n.depth * 2, QLatin1Char(' ')), n.caption)
                   .arg(n.value)
                   .arg(n.item->property("checkState").toInt() == Qt::Checked ? "on" : "off");
    return out.join(QLatin1String(", "));
}

} // namespace

// The window, the project and the resolver's accessor are set up once for the whole run; the
// filter data, the limiter and the page are renewed for each case. Tests compare what the page's
// columns hold with what the filter data hold to tell a choice being made from one that was
// applied.
class tst_FilterPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void periodText_data();
    void periodText();
    void intervalFrame_data();
    void intervalFrame();
    void locationTree_data();
    void locationTree();
    void columns_data();
    void columns();
    void apply_data();
    void apply();
    void cancelChangesNothing();
    void narrowingDropsHiddenChoices();
    void layerSwallowsInput_data();
    void layerSwallowsInput();
    void picture();

private:
    QQuickItem* openPage();
    QQuickItem* item(const QString& name) const { return findItem(m_page, name); }
    // A column of the open page, by the name of the page's property; its state is what the user is
    // editing. A page must be open.
    QObject* view(const char* name) const { return m_page->property(name).value<QObject*>(); }
    // A part of the filter data behind the page, where Apply puts the choices. It is looked up at
    // each call because init() renews the filter data for every case.
    QObject* data(const char* name) const
    {
        return m_frame->property("filtersData").value<QObject*>()->property(name).value<QObject*>();
    }
    // The check box of a list column's value, found by its text.
    QQuickItem* valueBox(const char* viewName, const QString& text) const;
    // Turns a column on by clicking its header box, so the column has to be off before the call.
    void checkHeader(const char* viewName);

    // The accessor set in initTestCase() holds plain pointers into the root and the linker, so
    // both have to stay until cleanupTestCase() has cleared it.
    QSharedDataPointer<Zir::Root> m_root;
    QSharedPointer<Zir::Linker> m_linker;
    std::unique_ptr<Project> m_project;
    std::unique_ptr<HistoryGridPeriodLimiter> m_limiter;
    QQuickItem* m_frame = nullptr;
    // Becomes null when the page is destroyed, which is how the tests learn that it has closed.
    QPointer<QQuickItem> m_page;
};

// Locations: the site 1 holds a custom-typed light; below it the wing 2 with a light and a
// button, the yard 3 with nothing, and below the wing the room 4 with a second button. Every
// device counts as logged and a device without a custom type offers its own type.
void tst_FilterPage::initTestCase()
{
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    m_frame = findItem(window()->contentItem(), QStringLiteral("frameStandIn"));
    QVERIFY(m_frame);

    const QJsonArray engineries{enginery(11, "SwitchingLight", QStringLiteral("Ceiling")),
                                enginery(12, "DimmingLight", QStringLiteral("Desk")),
                                enginery(21, "Button", QStringLiteral("Door bell")),
                                enginery(41, "Button", QStringLiteral("Lamp"))};
    const QJsonArray locations{location(1, QStringLiteral("Site"), {11}, {2, 3}),
                               location(2, QStringLiteral("Wing"), {12, 21}, {4}),
                               location(3, QStringLiteral("Yard"), {}),
                               location(4, QStringLiteral("Room"), {41})};
    // Device 11 belongs to this custom type, so the type column offers 200 for it and not its own
    // SwitchingLight.
    const QJsonArray customTypes{QJsonObject{{"id", 200}, {"alias", "Spots"}, {"engineries", QJsonArray{11}}}};
    m_root = BelvoTest::loadProjectLists({{QStringLiteral("engineries.json"), engineries},
                                          {QStringLiteral("locations.json"), locations},
                                          {QStringLiteral("customTypes.json"), customTypes}});
    m_linker = QSharedPointer<Zir::Linker>::create(m_root);
    // Location 1 is a child of no other, and the tests count on it being the root.
    QCOMPARE(m_root->rootLocationID(), 1);
    m_project = std::make_unique<Project>(nullptr, true, m_root);
    m_project->updateUserLocations(1, m_root, m_linker);
    // constData() reads the shared root without detaching it, so the accessor hands out the root
    // the linker was made from. The lambda copies the pointers and owns nothing.
    const Zir::Root* root = m_root.constData();
    const Zir::Linker* linker = m_linker.data();
    E::GridValuesResolver::setProjectAccessor([root, linker] { return E::CurrentProject{root, linker}; });
    Vesk::Orvel::GetCoreOptions()->setIgnoreLoggable(true);
    Vesk::Orvel::GetCoreOptions()->setEnableEngineryDefaultType(true);
    Vesk::Orvel::GetCoreOptions()->setDuvovodazColumnView(DuvovodazColumnView::ShowAlways);
    host()->setProject(m_project.get(), 1);
    QCOMPARE(host()->rootUI()->currentLocId(), 1);

    // Mouse events and window pictures need a window that is really on the screen, so the tests
    // wait until it is exposed.
    window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
}

void tst_FilterPage::init()
{
    // Fresh filter data and a fresh limiter for every case, as a new history frame has them.
    QVERIFY(QMetaObject::invokeMethod(m_frame, "resetData"));
    m_limiter = std::make_unique<HistoryGridPeriodLimiter>(nullptr);
    m_frame->setProperty("limiter", QVariant::fromValue(m_limiter.get()));
    m_frame->setProperty("pressesBehind", 0);
    m_frame->setProperty("wheelsBehind", 0);
    m_frame->setProperty("hoversBehind", 0);
    // locationTree() moves to other locations, and the remaining tests expect the tree to start at
    // the site.
    host()->rootUI()->setCurrentLocId(1);
}

void tst_FilterPage::cleanup()
{
    // Deletes a page that a test left open; if it has closed already the pointer is null and
    // nothing happens. The page goes first, then the frame lets go of the limiter, and after that
    // the limiter itself is destroyed.
    delete m_page.data();
    m_frame->setProperty("limiter", QVariant::fromValue<HistoryGridPeriodLimiter*>(nullptr));
    m_limiter.reset();
    // columns() changes this option for the whole process, so it is set back for the cases that
    // follow.
    Vesk::Orvel::GetCoreOptions()->setDuvovodazColumnView(DuvovodazColumnView::ShowAlways);
}

void tst_FilterPage::cleanupTestCase()
{
    // The host and the resolver let go of the project before it is destroyed.
    host()->setProject(nullptr);
    E::GridValuesResolver::setProjectAccessor({});
    m_project.reset();
}

// Opens the page through the frame's own QML function and waits until its columns are laid out.
// Returns null if the function is missing, gives no item or the wait runs out. After a failed wait
// m_page is still set, so cleanup() deletes that page too.
QQuickItem* tst_FilterPage::openPage()
{
    // A function written in QML returns its result as a QVariant, so the call has to ask for that
    // type.
    QVariant made;
    if (!QMetaObject::invokeMethod(m_frame, "openPage", Q_RETURN_ARG(QVariant, made)))
        return nullptr;
    m_page = qobject_cast<QQuickItem*>(made.value<QObject*>());
    if (!m_page)
        return nullptr;
    // The page's own lists come from the project as soon as it exists; the columns are placed
    // once the window has polished them.
    if (!QTest::qWaitFor([this] { return BelvoShellTest::laidOut(item(QStringLiteral("columns"))); }))
        return nullptr;
    return m_page;
}

// Finds a box by the exact text it shows. Null means that the list has no such box at the moment,
// so tests that have just changed a list call this inside QTRY_VERIFY and poll until the box has
// been made.
QQuickItem* tst_FilterPage::valueBox(const char* viewName, const QString& text) const
{
    auto* list = findItem(qobject_cast<QQuickItem*>(view(viewName)), QStringLiteral("list"));
    if (!list)
        return nullptr;
    for (QQuickItem* each : BelvoShellTest::allItems(list)) {
        if (each->objectName().startsWith(QLatin1String("value")) && each->property("text").toString() == text)
            return each;
    }
    return nullptr;
}

void tst_FilterPage::checkHeader(const char* viewName)
{
    auto* box = findItem(qobject_cast<QQuickItem*>(view(viewName)), QStringLiteral("headerBox"));
    QVERIFY(box);
    // The click toggles the box, and the check below then expects the column to be on. A failed
    // check returns from this helper alone; the calling test carries on.
    click(box);
    QVERIFY(view(viewName)->property("enabled").toBool());
}

void tst_FilterPage::periodText_data()
{
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<QString>("text");

    // The header shows whole seconds and cuts the rest: 07.890 is expected as 07, not rounded up
    // to 08.
    const QDateTime from = at("2026-03-04 05:06:07.890");
    const QDateTime to = at("2026-03-05 22:11:12.000");
    QTest::newRow("both bounds") << from << to << "04.03.2026 05:06:07 - 05.03.2026 22:11:12";
    QTest::newRow("no start") << QDateTime() << to << "No date - 05.03.2026 22:11:12";
    QTest::newRow("no end") << from << QDateTime() << "04.03.2026 05:06:07 - No date";
    QTest::newRow("neither") << QDateTime() << QDateTime() << "No date - No date";
}

// The header shows the period as the filter data hold it, and follows it while the page is open.
void tst_FilterPage::periodText()
{
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(QString, text);

    QVERIFY(openPage());
    QQuickItem* shown = item(QStringLiteral("periodText"));
    QVERIFY(shown);
    // A new limiter already has both bounds, so the header must show two dates before the test
    // sets a range of its own.
    const QString fresh = shown->property("text").toString();
    QVERIFY2(fresh.contains(QLatin1String(" - ")) && !fresh.contains(QLatin1String("No date")), qPrintable(fresh));
    m_limiter->setRange(QDateTimeRange(from, to));
    // Compared at once, without waiting: the text has to follow the limiter within the call that
    // changes the range.
    QCOMPARE(shown->property("text").toString(), text);
}

void tst_FilterPage::intervalFrame_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("button"); // of the interval frame; empty: none is opened
    QTest::addColumn<bool>("replaced");

    QTest::newRow("period off: no frame") << false << QString() << false;
    QTest::newRow("apply replaces the range") << true << "showButton" << true;
    QTest::newRow("cancel keeps the range") << true << "closeButton" << false;
}

void tst_FilterPage::intervalFrame()
{
    QFETCH(bool, checked);
    QFETCH(QString, button);
    QFETCH(bool, replaced);

    const QDateTime from = at("2026-03-04 05:06:07.000");
    const QDateTime to = at("2026-03-05 22:11:12.000");
    m_limiter->setRange(QDateTimeRange(from, to));
    // Takes the range over as the applied one, so that the limiter has nothing pending when the
    // page opens.
    m_limiter->apply();
    QVERIFY(openPage());
    if (checked) {
        click(item(QStringLiteral("periodCheck")));
        // Written to the filter data at once, which the frame hands to the limiter; the box's own
        // click opens nothing.
        QVERIFY(data("period")->property("enabled").toBool());
        QVERIFY(m_limiter->isActive());
        QCOMPARE(m_page->property("intervalFrame").value<QQuickItem*>(), nullptr);
    }

    // The text opens the interval frame just while the period is ticked; in the first row the
    // click must do nothing and leave the range as it was.
    click(item(QStringLiteral("periodText")));
    QQuickItem* frame = m_page->property("intervalFrame").value<QQuickItem*>();
    if (button.isEmpty()) {
        QCOMPARE(frame, nullptr);
        QCOMPARE(m_limiter->range(), QDateTimeRange(from, to));
        return;
    }
    QVERIFY(frame);
    // The frame is destroyed once it is answered. The guard notices that, while the plain pointer
    // must not be used from then on.
    QPointer<QQuickItem> guard(frame);
    QCOMPARE(frame->objectName(), QStringLiteral("intervalFrame"));
    QVERIFY(frame->property("customInterval").toBool());
    QCOMPARE(frame->property("startDt").toDateTime(), from);
    QCOMPARE(frame->property("endDt").toDateTime(), to);
    // The frame needs its final place before one of its buttons can be hit by a click.
    QTRY_VERIFY(frame->isVisible() && BelvoShellTest::laidOut(frame));
    // The page's layer keeps the frame's surroundings from being clicked.
    QVERIFY(item(QStringLiteral("intervalLayer"))->isVisible());

    const QDateTime newFrom = at("2026-02-01 08:00:00.000");
    const QDateTime newTo = at("2026-02-02 09:30:15.000");
    // The new bounds are written to the frame's properties and not picked by hand; what is tested
    // is whether the button passes them on.
    frame->setProperty("startDt", newFrom);
    frame->setProperty("endDt", newTo);
    QQuickItem* answer = findItem(frame, button);
    QVERIFY(answer);
    click(answer);

    // The frame does not have to be gone when the click returns, so the test waits for its end.
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(m_page->property("intervalFrame").value<QQuickItem*>(), nullptr);
    QVERIFY(!item(QStringLiteral("intervalLayer"))->isVisible());
    QVERIFY(m_page->isVisible());
    const QDateTimeRange expected = replaced ? QDateTimeRange(newFrom, newTo) : QDateTimeRange(from, to);
    QCOMPARE(m_limiter->from(), expected.from());
    QCOMPARE(m_limiter->to(), expected.to());
    QCOMPARE(data("period")->property("selectedRange").value<QDateTimeRange>(), expected);
    // Pending in both rows that come this far. After Cancel the range is the old one, but ticking
    // the period was a change by itself, and nothing has applied it yet.
    QCOMPARE(m_limiter->isPending(), true);
    QCOMPARE(item(QStringLiteral("periodText"))->property("text").toString(),
             expected.from().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + " - "
                 + expected.to().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
}

void tst_FilterPage::locationTree_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("outline"); // caption:value, indented by depth
    QTest::addColumn<QStringList>("names");   // offered while the whole tree is ticked

    QTest::newRow("site") << 1 << QStringList{"Site:1", "  Wing:2", "    Room:4", "  Yard:3"}
                          << QStringList{"Ceiling", "Desk", "Door bell", "Lamp"};
    // The names come from the whole subtree. For the wing these are its own Desk and Door bell and
    // the Lamp of the room below it; the site's Ceiling is left out.
    QTest::newRow("wing") << 2 << QStringList{"Wing:2", "  Room:4"} << QStringList{"Desk", "Door bell", "Lamp"};
    QTest::newRow("room") << 4 << QStringList{"Room:4"} << QStringList{"Lamp"};
}

// The tree starts at the location shown now; a tick passes to everything below, and the ticked
// ids are the column's selection, which narrows the page's own offer of values.
void tst_FilterPage::locationTree()
{
    QFETCH(int, current);
    QFETCH(QStringList, outline);
    QFETCH(QStringList, names);

    // Set before the page opens, since the tree is to start at the location shown at that time.
    host()->rootUI()->setCurrentLocId(current);
    QCOMPARE(host()->rootUI()->currentLocId(), current);
    QVERIFY(openPage());
    QObject* locations = view("locationView");
    QList<Node> nodes = treeNodes(locations);
    QCOMPARE(nodes.size(), outline.size());
    QStringList seen;
    for (const Node& n : nodes)
        seen << QString(n.depth * 2, QLatin1Char(' ')) + n.caption + QLatin1Char(':') + QString::number(n.value);
    QCOMPARE(seen, outline);
    QCOMPARE(locations->property("title").toString(), QStringLiteral("Location"));
    // The values show only while the column is on.
    QQuickItem* tree = findItem(qobject_cast<QQuickItem*>(locations), QStringLiteral("tree"));
    QVERIFY(!tree->isVisible());
    checkHeader("locationView");
    QVERIFY(tree->isVisible());
    QObject* provider = m_page->findChild<QObject*>(QStringLiteral("provider"));
    QVERIFY(provider);
    QVERIFY(provider->property("locationRestrictionEnabled").toBool());
    // A column that is on with no tick restricts to nothing at all, so no name is offered, not all
    // of them.
    QCOMPARE(strings(provider->property("entityNames")), QStringList());

    // Tick the top node: all of it.
    nodes.first().item->setProperty("collapsed", false);
    QQuickItem* topBox = findItem(nodes.first().item, QStringLiteral("checkBox"));
    click(topBox);
    // Collected in the order of the tree, which the selection must keep: for the site that is 1,
    // 2, 4, 3.
    QVariantList all;
    for (const Node& n : treeNodes(locations)) {
        QVERIFY2(n.item->property("checkState").toInt() == Qt::Checked, qPrintable(describe(treeNodes(locations))));
        all << n.value;
    }
    QCOMPARE(ints(locations->property("selectedValues")), all);
    QCOMPARE(ints(provider->property("selectedLocations")), all);
    QCOMPARE(strings(provider->property("entityNames")), names);

    // The room has no nodes below it, so there is no second one to untick in that row.
    if (nodes.size() > 1) {
        // Untick the second node: it and what lies below it go, the top node stays.
        QQuickItem* second = nodes.at(1).item;
        QTRY_VERIFY(second->isVisible() && BelvoShellTest::laidOut(second));
        // The subtree of the second node. With the site on top it is the wing and its room, 2 and
        // 4, which leaves 1 and 3 selected; with the wing on top it is the room, which leaves 2.
        QList<Node> subtree;
        collect(second, 0, subtree);
        QSet<int> off;
        for (const Node& n : subtree)
            off << n.value;
        click(findItem(second, QStringLiteral("checkBox")));
        QVariantList left;
        for (const Node& n : treeNodes(locations)) {
            QVERIFY2((n.item->property("checkState").toInt() == Qt::Checked) == !off.contains(n.value),
                     qPrintable(describe(treeNodes(locations))));
            if (!off.contains(n.value))
                left << n.value;
        }
        QCOMPARE(ints(locations->property("selectedValues")), left);
    }

    // Untick the top node: nothing is left.
    click(topBox);
    for (const Node& n : treeNodes(locations))
        QCOMPARE(n.item->property("checkState").toInt(), int(Qt::Unchecked));
    QCOMPARE(ints(locations->property("selectedValues")), QVariantList());

    // Switching the column off forgets its ticks.
    click(topBox);
    QVERIFY(!ints(locations->property("selectedValues")).isEmpty());
    // Clicked directly, because checkHeader() expects the column to be on afterwards.
    click(findItem(qobject_cast<QQuickItem*>(locations), QStringLiteral("headerBox")));
    QVERIFY(!locations->property("enabled").toBool());
    QCOMPARE(ints(locations->property("selectedValues")), QVariantList());
    for (const Node& n : treeNodes(locations))
        QCOMPARE(n.item->property("checkState").toInt(), int(Qt::Unchecked));
    QVERIFY(!provider->property("locationRestrictionEnabled").toBool());
}

void tst_FilterPage::columns_data()
{
    QTest::addColumn<int>("columnView");
    QTest::addColumn<bool>("nothingTicked"); // the location column on with no location ticked
    QTest::addColumn<bool>("names");
    QTest::addColumn<bool>("duvovodaz");

    QTest::newRow("values, column always shown") << int(DuvovodazColumnView::ShowAlways) << false << true << true;
    QTest::newRow("values, column always hidden") << int(DuvovodazColumnView::HideAlways) << false << true << false;
    // The project has no subgineries: fewer than two families.
    QTest::newRow("values, single family hidden")
        << int(DuvovodazColumnView::HideIfSingleValue) << false << true << false;
    QTest::newRow("no values") << int(DuvovodazColumnView::ShowAlways) << true << false << false;
}

// The equipment and duvovodaz columns show only with values to offer, the duvovodaz one only
// while the table shows its duvovodaz column; the type texts and colours.
void tst_FilterPage::columns()
{
    QFETCH(int, columnView);
    QFETCH(bool, nothingTicked);
    QFETCH(bool, names);
    QFETCH(bool, duvovodaz);

    // The option is chosen before the page is opened, so the page starts with it.
    Vesk::Orvel::GetCoreOptions()->setDuvovodazColumnView(DuvovodazColumnView::Enum(columnView));
    QVERIFY(openPage());
    // Turning the location column on without a tick leaves the other columns with no values to
    // offer.
    if (nothingTicked)
        checkHeader("locationView");
    auto* nameView = qobject_cast<QQuickItem*>(view("entityNameView"));
    auto* typeView = qobject_cast<QQuickItem*>(view("engineryTypeView"));
    auto* duvovodazView = qobject_cast<QQuickItem*>(view("duvovodazTypeView"));
    QCOMPARE(nameView->isVisible(), names);
    QCOMPARE(duvovodazView->isVisible(), duvovodaz);
    QVERIFY(typeView->isVisible());
    QCOMPARE(nameView->property("title").toString(), QStringLiteral("Device"));
    QCOMPARE(typeView->property("title").toString(), QStringLiteral("Device type"));
    QCOMPARE(duvovodazView->property("title").toString(), QStringLiteral("System"));

    // Four columns of equal width, c apart, each in its own place whether shown or not.
    const qreal c = host()->grid()->c();
    // Hidden columns are measured as well: one that is not shown must keep its width and its
    // place, so the others do not move.
    const QList<QQuickItem*> views{qobject_cast<QQuickItem*>(view("locationView")), nameView, typeView, duvovodazView};
    for (int i = 1; i < views.size(); ++i) {
        QCOMPARE(sceneRect(views.at(i)).width(), sceneRect(views.first()).width());
        QCOMPARE(sceneRect(views.at(i)).left(), sceneRect(views.at(i - 1)).right() + c);
    }
    if (nothingTicked)
        return;

    QCOMPARE(strings(nameView->property("availableValues")), (QStringList{"Ceiling", "Desk", "Door bell", "Lamp"}));
    // Four devices give three types: both buttons share one, and device 11 counts under its custom
    // type 200.
    QCOMPARE(ints(typeView->property("availableValues")), (QVariantList{1, 66, 200}));
    // Set directly, without a click on the header, because here just the lists and their texts
    // matter.
    nameView->setProperty("enabled", true);
    typeView->setProperty("enabled", true);
    // The custom type's name, else the pack's name of the type.
    QTRY_VERIFY(valueBox("engineryTypeView", QStringLiteral("Spots")));
    QVERIFY(valueBox("engineryTypeView", QStringLiteral("Dimming light")));
    QVERIFY(valueBox("engineryTypeView", QStringLiteral("Button")));
    if (!duvovodaz)
        return;
    duvovodazView->setProperty("enabled", true);
    const QVariantList offered = ints(duvovodazView->property("availableValues"));
    QCOMPARE(offered, (QVariantList{int(Zir::DuvovodazType::Lighting), int(Zir::DuvovodazType::Generics)}));
    const QMap<int, QString> texts{{Zir::DuvovodazType::Lighting, QStringLiteral("Lighting")},
                                   {Zir::DuvovodazType::Generics, QStringLiteral("Generics")}};
    for (const QVariant& type : offered) {
        QQuickItem* box = nullptr;
        // The search runs again at each poll and box keeps what the last one found. The inner
        // parentheses mark the assignment as meant, not as a comparison.
        QTRY_VERIFY((box = valueBox("duvovodazTypeView", texts.value(type.toInt()))));
        QCOMPARE(box->property("textColor").value<QColor>(), host()->skin()->getColorByDuvovodaz(type.toInt()));
    }
}

void tst_FilterPage::apply_data()
{
    QTest::addColumn<bool>("periodChanged");

    QTest::newRow("period changed: the journal is asked again") << true;
    QTest::newRow("period as it was: no new query") << false;
}

// Apply asks the limiter first, then copies every column's selection and state into the filter
// data, and closes the page.
void tst_FilterPage::apply()
{
    QFETCH(bool, periodChanged);

    QVERIFY(openPage());
    if (periodChanged)
        click(item(QStringLiteral("periodCheck")));
    // Ticking the period is the one change that makes the limiter pending; without it Apply has
    // nothing to ask for.
    QCOMPARE(m_limiter->isPending(), periodChanged);

    checkHeader("locationView");
    QList<Node> nodes = treeNodes(view("locationView"));
    QCOMPARE(nodes.size(), 4);
    nodes.first().item->setProperty("collapsed", false);
    QTRY_VERIFY(nodes.at(1).item->isVisible() && BelvoShellTest::laidOut(nodes.at(1).item));
    QCOMPARE(nodes.at(1).value, 2);
    // One click on the wing also ticks the room below it, hence the selection 2 and 4.
    click(findItem(nodes.at(1).item, QStringLiteral("checkBox")));
    checkHeader("entityNameView");
    QQuickItem* lamp = nullptr;
    QTRY_VERIFY((lamp = valueBox("entityNameView", QStringLiteral("Lamp"))));
    click(lamp);
    // On, with nothing chosen.
    checkHeader("engineryTypeView");
    QCOMPARE(ints(view("locationView")->property("selectedValues")), (QVariantList{2, 4}));
    QCOMPARE(strings(view("entityNameView")->property("selectedValues")), QStringList{"Lamp"});
    // Nothing reaches the filter data before Apply.
    QCOMPARE(ints(data("locations")->property("selectedValues")), QVariantList());
    QVERIFY(!data("locations")->property("enabled").toBool());

    QVariantList locationsAtQuery;
    int queries = 0;
    // Records what the filter data hold at the moment the limiter announces the new period, so the
    // order of the steps within Apply can be checked.
    connect(m_limiter.get(), &HistoryGridPeriodLimiter::intervalChanged, this, [&] {
        ++queries;
        locationsAtQuery = ints(data("locations")->property("selectedValues"));
    });
    // closed() is found by its name, because the signal is declared in QML and has no C++ member
    // to point to.
    QSignalSpy closed(m_page, SIGNAL(closed()));
    click(item(QStringLiteral("applyButton")));

    QCOMPARE(queries, periodChanged ? 1 : 0);
    // Still empty when the signal came, so the limiter was asked before any selection was copied.
    // In the row without a new period no signal comes and the list just keeps its empty start.
    QCOMPARE(locationsAtQuery, QVariantList());
    QVERIFY(!m_limiter->isPending());
    QCOMPARE(closed.count(), 1);
    QTRY_VERIFY(m_page.isNull());
    QVERIFY(data("locations")->property("enabled").toBool());
    QCOMPARE(ints(data("locations")->property("selectedValues")), (QVariantList{2, 4}));
    QVERIFY(data("entityNames")->property("enabled").toBool());
    QCOMPARE(strings(data("entityNames")->property("selectedValues")), QStringList{"Lamp"});
    // A column on with nothing chosen leaves its filter off.
    QVERIFY(!data("engineryTypes")->property("enabled").toBool());
    QCOMPARE(ints(data("engineryTypes")->property("selectedValues")), QVariantList());
    QVERIFY(!data("duvovodazTypes")->property("enabled").toBool());
    QVERIFY(data("period")->property("enabled").toBool() == periodChanged);
}

// The page starts with the filter data's selections; Cancel closes it and leaves them, while a
// change of the period made in the header stays.
void tst_FilterPage::cancelChangesNothing()
{
    // The room first: the filter data then offer only its device's name.
    QObject* locations = data("locations");
    locations->setProperty("selectedValues", QVariantList{4});
    locations->setProperty("enabled", true);
    QObject* names = data("entityNames");
    names->setProperty("selectedValues", QVariantList{QStringLiteral("Lamp")});
    names->setProperty("enabled", true);
    QVERIFY(openPage());
    QObject* locationView = view("locationView");
    QVERIFY(locationView->property("enabled").toBool());
    QCOMPARE(ints(locationView->property("selectedValues")), QVariantList{4});
    const QList<Node> nodes = treeNodes(locationView);
    QCOMPARE(nodes.size(), 4);
    for (const Node& n : nodes)
        QCOMPARE(n.item->property("checkState").toInt(), int(n.value == 4 ? Qt::Checked : Qt::Unchecked));
    QObject* nameView = view("entityNameView");
    QVERIFY(nameView->property("enabled").toBool());
    QCOMPARE(strings(nameView->property("selectedValues")), QStringList{"Lamp"});
    QCOMPARE(strings(nameView->property("availableValues")), QStringList{"Lamp"});
    QQuickItem* lamp = nullptr;
    QTRY_VERIFY((lamp = valueBox("entityNameView", QStringLiteral("Lamp"))));
    QVERIFY(lamp->property("checked").toBool());

    click(item(QStringLiteral("periodCheck")));
    QVERIFY(m_limiter->isActive());
    // Ticks the whole site, all four locations, which also brings back the names that the room
    // alone did not offer.
    click(findItem(nodes.first().item, QStringLiteral("checkBox")));
    QCOMPARE(ints(locationView->property("selectedValues")).size(), 4);
    QQuickItem* desk = nullptr;
    QTRY_VERIFY((desk = valueBox("entityNameView", QStringLiteral("Desk"))));
    // The list has just grown, so the new box must have its place before it is clicked.
    QTRY_VERIFY(BelvoShellTest::laidOut(desk));
    click(desk);
    // The selection keeps the order in which the names were chosen, not the order of the list.
    QCOMPARE(strings(nameView->property("selectedValues")), (QStringList{"Lamp", "Desk"}));

    // Set up after the period was ticked, so it counts just what Cancel sets off.
    QSignalSpy queries(m_limiter.get(), &HistoryGridPeriodLimiter::intervalChanged);
    click(item(QStringLiteral("cancelButton")));
    QTRY_VERIFY(m_page.isNull());
    QCOMPARE(queries.count(), 0);
    QVERIFY(locations->property("enabled").toBool());
    QCOMPARE(ints(locations->property("selectedValues")), QVariantList{4});
    QVERIFY(names->property("enabled").toBool());
    QCOMPARE(strings(names->property("selectedValues")), QStringList{"Lamp"});
    QVERIFY(data("period")->property("enabled").toBool());
    QVERIFY(m_limiter->isActive());
    // The period's change survives Cancel but has not been applied: the limiter is active and
    // still waits.
    QVERIFY(m_limiter->isPending());
}

// Narrowing the locations drops the chosen names the page no longer offers, so Apply hands the
// filter data only what the user still sees.
void tst_FilterPage::narrowingDropsHiddenChoices()
{
    QVERIFY(openPage());
    checkHeader("entityNameView");
    for (const QString& name : {QStringLiteral("Ceiling"), QStringLiteral("Desk")}) {
        QQuickItem* box = nullptr;
        QTRY_VERIFY((box = valueBox("entityNameView", name)));
        click(box);
    }
    QObject* nameView = view("entityNameView");
    QCOMPARE(strings(nameView->property("selectedValues")), (QStringList{"Ceiling", "Desk"}));

    checkHeader("locationView");
    // Nothing ticked: nothing offered, nothing left chosen.
    QCOMPARE(strings(nameView->property("selectedValues")), QStringList());
    const QList<Node> nodes = treeNodes(view("locationView"));
    QCOMPARE(nodes.size(), 4);
    nodes.first().item->setProperty("collapsed", false);
    QTRY_VERIFY(nodes.at(1).item->isVisible() && BelvoShellTest::laidOut(nodes.at(1).item));
    click(findItem(nodes.first().item, QStringLiteral("checkBox")));
    // All four names are on offer again, but the earlier choice does not come back with them. Were
    // it restored, the clicks below would untick the names and the comparison after them would
    // fail.
    QTRY_VERIFY(nameView->property("availableValues").toList().size() == 4);
    for (const QString& name : {QStringLiteral("Ceiling"), QStringLiteral("Desk")}) {
        QQuickItem* box = nullptr;
        QTRY_VERIFY((box = valueBox("entityNameView", name)) && BelvoShellTest::laidOut(box));
        click(box);
    }
    QCOMPARE(strings(nameView->property("selectedValues")), (QStringList{"Ceiling", "Desk"}));
    // Without the wing and its room the desk is no longer offered.
    click(findItem(nodes.at(1).item, QStringLiteral("checkBox")));
    // Unticking the wing takes its room along, so 2 and 4 go. The site and the yard remain, and
    // the only device there is Ceiling.
    QCOMPARE(ints(view("locationView")->property("selectedValues")), (QVariantList{1, 3}));
    QCOMPARE(strings(nameView->property("availableValues")), QStringList{"Ceiling"});
    QCOMPARE(strings(nameView->property("selectedValues")), QStringList{"Ceiling"});

    click(item(QStringLiteral("applyButton")));
    QTRY_VERIFY(m_page.isNull());
    QCOMPARE(strings(data("entityNames")->property("selectedValues")), QStringList{"Ceiling"});
    QVERIFY(data("entityNames")->property("enabled").toBool());
}

void tst_FilterPage::layerSwallowsInput_data()
{
    QTest::addColumn<QString>("where"); // "shade": beside the panel; "panel": on its bare background
    QTest::addColumn<QString>("input");

    // Combines two places with three kinds of input into six rows, with tags such as "shade,
    // wheel".
    for (const char* where : {"shade", "panel"}) {
        for (const char* input : {"press", "wheel", "hover"})
            QTest::newRow(QByteArray(where) + ", " + input) << where << input;
    }
}

// Nothing behind the page hears a press, a wheel turn or a hover while it is open; the same
// input reaches it once the page is gone.
void tst_FilterPage::layerSwallowsInput()
{
    QFETCH(QString, where);
    QFETCH(QString, input);

    QVERIFY(openPage());
    QQuickItem* shade = item(QStringLiteral("shade"));
    QVERIFY(shade);
    // The colour is written with its alpha first: 0x40 is 64 of 255, about a quarter black over
    // what lies behind.
    QCOMPARE(shade->property("color").value<QColor>(), QColor(QStringLiteral("#40000000")));
    const QRectF panel = sceneRect(item(QStringLiteral("panel")));
    const qreal c = host()->grid()->c();
    // Half a step c outside the panel's left edge or half a step inside it, at mid height, where
    // the point misses the columns.
    const QPointF point = where == QLatin1String("shade") ? QPointF(panel.left() - c / 2, panel.center().y())
                                                          : QPointF(panel.left() + c / 2, panel.center().y());
    QVERIFY(window()->contentItem()->childAt(point.x(), point.y()));

    const auto send = [&](const QPointF& p) {
        if (input == QLatin1String("press"))
            QTest::mouseClick(window(), Qt::LeftButton, {}, p.toPoint());
        else if (input == QLatin1String("wheel"))
            wheel(p);
        else
            QTest::mouseMove(window(), p.toPoint());
    };
    // Picks the frame's counter that belongs to the input being sent.
    const char* counter = input == QLatin1String("press")   ? "pressesBehind"
                          : input == QLatin1String("wheel") ? "wheelsBehind"
                                                            : "hoversBehind";
    send(point);
    // Each send goes to a slightly different point, so that a hover is a real movement of the
    // pointer.
    send(point + QPointF(1, 1));
    QCOMPARE(m_frame->property(counter).toInt(), 0);

    click(item(QStringLiteral("cancelButton")));
    QTRY_VERIFY(m_page.isNull());
    // The same input near the same point must now arrive. Without this part, a zero above could
    // also mean that the point had nothing behind it that counts.
    send(point + QPointF(2, 2));
    send(point + QPointF(3, 3));
    // More than zero is enough, because the number of events that one movement causes is not what
    // is tested.
    QVERIFY(m_frame->property(counter).toInt() > 0);
}

// The page with every column on, some values chosen, and again with the interval frame open.
void tst_FilterPage::picture()
{
    // Switched on before the page opens, so that a click on the period text opens the interval
    // frame for the second picture.
    m_limiter->setIsActive(true);
    QObject* names = data("entityNames");
    names->setProperty("selectedValues", QVariantList{QStringLiteral("Desk")});
    names->setProperty("enabled", true);
    QVERIFY(openPage());
    checkHeader("locationView");
    QVERIFY(!treeNodes(view("locationView")).isEmpty());
    click(findItem(treeNodes(view("locationView")).first().item, QStringLiteral("checkBox")));
    checkHeader("engineryTypeView");
    checkHeader("duvovodazTypeView");
    // The boxes of a column that was just turned on take a moment to appear, and the picture
    // should show them.
    QTRY_VERIFY(valueBox("duvovodazTypeView", QStringLiteral("Lighting")));
    // Gives the window time to draw its last changes before it is grabbed.
    QTest::qWait(50);
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("filterpage.png")));

    click(item(QStringLiteral("periodText")));
    QQuickItem* frame = m_page->property("intervalFrame").value<QQuickItem*>();
    QVERIFY(frame);
    QTRY_VERIFY(BelvoShellTest::laidOut(frame));
    QTest::qWait(50);
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("filterpage_interval.png")));
}

// The window is prepared and the entity types are registered before runShellTest() gets the QML
// page to load. The test object is passed as a function that makes it, so it comes into being when
// the runner asks for it.
int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    BelvoShellTest::prepareWindow();
    // The tree reads the root UI's project, a type of the entity core.
    Vesk::Orvel::Logic::Entities::registerEntityCoreQmlTypes();
    return BelvoShellTest::runShellTest(
        argc, argv, [] { return std::unique_ptr<QObject>(new tst_FilterPage); },
        QUrl(QStringLiteral("qrc:/filterpagetest/FilterPageMain.qml")));
}

#include "tst_filterpage.moc"
