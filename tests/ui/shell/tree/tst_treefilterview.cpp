// The location filter over the real UI session's demo project in the program's own engine host,
// and over a project whose locations repeat and lead back up.
#include "../../../entities/registry/RegistryProject.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/session/LNavoUISession.h"
#include "model/Linker.h"
#include "support/MessageCapture.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/VeskRun.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
using L::Entities::Project;

namespace {

E::VeskView* host()
{
    return BelvoShellTest::veskView();
}

// Gives null when the host has no main window yet or the window is not a Quick window.
// initTestCase checks for that once, so later callers use the result unchecked.
QQuickWindow* mainWindow()
{
    return qobject_cast<QQuickWindow*>(host()->mainWindow());
}

// Builds one transition entry. With sameLevel false, the target turns up in childrenLocations of
// the location that holds the entry, as repeatingAndCyclicLocations checks.
QJsonObject down(int id)
{
    return QJsonObject{{"locationID", id}, {"sameLevel", false}};
}

// Gives the location a single model that carries all its transitions. The model's id is ten times
// the location's, so location 2 gets model 20 and the ids stay distinct.
QJsonObject location(int id, const QString& name, const QJsonArray& transitions)
{
    return QJsonObject{{"id", id},
                       {"name", name},
                       {"models", QJsonArray{QJsonObject{{"id", id * 10}, {"transitions", transitions}, {"controls", QJsonArray()}}}}};
}

// A node of the filter's tree as the test reads it: caption, value, depth and state.
struct Row
{
    QString caption;
    int value = 0;
    int depth = 0;
    // Borrowed from the view's tree, not owned. It must not be used once the view is destroyed.
    QObject* node = nullptr;
};

// Walks parent first, so a node's row comes directly before the rows of its subtree. The order of
// the availableValues and defaultValues comparisons rests on this. Recursion ends at a node whose
// list is empty.
void collect(QObject* node, int depth, QList<Row>& rows)
{
    rows << Row{node->property("caption").toString(), node->property("value").toInt(), depth, node};
    QQmlListReference children = QQmlProperty::read(node, QStringLiteral("nodes")).value<QQmlListReference>();
    for (int i = 0; i < children.count(); ++i)
        collect(children.at(i), depth + 1, rows);
}

// Reads the live tree anew on each call, so call it again after a change to the view. The list is
// empty when the view has no tree.
QList<Row> rows(QQuickItem* view)
{
    QList<Row> found;
    QObject* tree = QQmlProperty::read(view, QStringLiteral("tree")).value<QObject*>();
    if (!tree)
        return found;
    QQmlListReference top = QQmlProperty::read(tree, QStringLiteral("nodes")).value<QQmlListReference>();
    for (int i = 0; i < top.count(); ++i)
        collect(top.at(i), 0, found);
    return found;
}

// Turns each element into an int variant, so that a comparison with a list of ints does not depend
// on the number type the property holds.
QVariantList ints(const QVariant& list)
{
    QVariantList out;
    for (const QVariant& v : list.toList())
        out << v.toInt();
    return out;
}

} // namespace

// The cases share one host, one main window and the loaded demo project, while each builds its own
// filter view. If initTestCase fails, Qt Test runs none of them.
class tst_TreeFilterView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs after each test function. Every view is placed at the same spot in the same window, so
    // a leftover one could lie over the next and take its clicks.
    void cleanup() { m_views.clear(); }
    void demoBuilding();
    void defaultsFollowTicks();
    void repeatingAndCyclicLocations();

private:
    QQuickItem* filter(const QByteArray& extra = {});
    int locationByName(const QString& name) const;

    // Sole owner of the created views. The window's content item is only their visual parent and
    // does not delete them.
    std::vector<std::unique_ptr<QObject>> m_views;
};

void tst_TreeFilterView::initTestCase()
{
    QVERIFY(host());
    QVERIFY(mainWindow());
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    // The stored source of a fresh home, the demo project, loads once the application starts.
    QTRY_VERIFY_WITH_TIMEOUT(host()->logic()->projectStatus() == L::ProjectStatus::Active
                                 && !host()->logic()->isDispatching(),
                             30000);
    QVERIFY(E::getRootUI());
    // Polled separately, since an active project status alone does not prove that the root UI
    // already holds its project.
    QTRY_VERIFY(E::getRootUI()->project());
}

// Returns the id of the first location with this exact name, or -1 if there is none.
int tst_TreeFilterView::locationByName(const QString& name) const
{
    Project* project = E::getRootUI()->project();
    for (int id : project->locationIds()) {
        if (project->location(id)->name() == name)
            return id;
    }
    return -1;
}

// Compiles a small QML document around the filter and shows it in the main window. The extra text
// goes inside the object's braces, so it must be whole property lines. Returns null after printing
// the QML errors if creation fails. The view stays owned by m_views, and callers must not delete
// it.
QQuickItem* tst_TreeFilterView::filter(const QByteArray& extra)
{
    QQmlComponent component(host());
    component.setData("import QtQuick 2.15\n"
                      "import \"qrc:/Classic/Common/Controls/Filters\"\n"
                      "TreeFilterView { x: 20; y: 20; width: 600; height: 560; title: \"Location\"; enabled: true\n"
                          + extra + "}\n",
                      QUrl(QStringLiteral("qrc:/filtertest/View%1.qml").arg(m_views.size())));
    auto* view = qobject_cast<QQuickItem*>(component.create(host()->rootContext()));
    if (!view) {
        qWarning("%s", qPrintable(component.errorString()));
        return nullptr;
    }
    view->setParentItem(mainWindow()->contentItem());
    m_views.emplace_back(view);
    return view;
}

void tst_TreeFilterView::demoBuilding()
{
    const int building = locationByName(QStringLiteral("Demo building"));
    QVERIFY(building >= 0);
    // The QML text names neither a project nor a location, so the current location is set before
    // the view is built and the tree is expected to start there.
    E::getRootUI()->setCurrentLocId(building);
    QQuickItem* view = filter();
    QVERIFY(view);

    const QList<Row> found = rows(view);
    QStringList outline;
    QList<int> values;
    int deepest = 0;
    for (const Row& row : found) {
        outline << QString(row.depth * 2, QLatin1Char(' ')) + row.caption;
        values << row.value;
        deepest = qMax(deepest, row.depth);
    }
    QCOMPARE(found.size(), 4);
    QCOMPARE(deepest, 2);
    QCOMPARE(found.first().caption, QStringLiteral("Demo building"));
    // Sorted copy, because the test fixes which ids appear but not which location has which id.
    QList<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(sorted, (QList<int>{1, 2, 3, 4}));
    // Compared with the unsorted values: the property has to list the ids in tree order, parent
    // before children.
    QCOMPARE(ints(view->property("availableValues")), (QVariantList{values.at(0), values.at(1), values.at(2), values.at(3)}));
    // Every caption is the location's own name.
    for (const Row& row : found)
        QCOMPARE(row.caption, E::getRootUI()->project()->location(row.value)->name());

    // A tick on the ground floor ticks both offices below it, and only them.
    const auto floor = std::find_if(found.cbegin(), found.cend(), [](const Row& r) { return r.caption == "Ground floor"; });
    QVERIFY2(floor != found.cend(), qPrintable(outline.join(QLatin1Char('\n'))));
    QCOMPARE(floor->depth, 1);
    auto* floorNode = qobject_cast<QQuickItem*>(floor->node);
    // Both the building and the floor are opened, so that the floor's row is on screen to be
    // clicked and its offices are unfolded.
    found.first().node->setProperty("collapsed", false);
    floorNode->setProperty("collapsed", false);
    QQuickItem* box = BelvoShellTest::findItem(floorNode, QStringLiteral("checkBox"));
    QVERIFY(box);
    // The columns place the nodes when the window polishes them.
    QTRY_VERIFY(floorNode->isVisible());
    QQuickItem* buildingRow = BelvoShellTest::findItem(qobject_cast<QQuickItem*>(found.first().node), QStringLiteral("checkBox"));
    // Until layout has run, the two boxes may overlap, and a click at the centre of the floor's
    // box could land on the building's.
    QTRY_VERIFY(BelvoShellTest::sceneRect(box).top() > BelvoShellTest::sceneRect(buildingRow).bottom());
    QTest::mouseClick(mainWindow(), Qt::LeftButton, {}, BelvoShellTest::sceneRect(box).center().toPoint());
    QVariantList ticked;
    QStringList states;
    // Gathers every state before any check, so a failure message shows the whole tree and not just
    // the first wrong row.
    for (const Row& row : rows(view))
        states << QStringLiteral("%1:%2").arg(row.caption).arg(row.node->property("checkState").toInt());
    for (const Row& row : rows(view)) {
        const bool below = row.depth == 2;
        const bool on = row.node->property("checkState").toInt() == Qt::Checked;
        // Comparing node pointers requires the click to keep the same node objects. Testing depth
        // 2 is enough for "below the floor" because the floor is the only parent at depth 1.
        QVERIFY2(on == (row.node == floor->node || below), qPrintable(states.join(QLatin1String(", "))));
        if (on)
            ticked << row.value;
    }
    // The floor and its two offices; the building above stays unticked.
    QCOMPARE(ticked.size(), 3);
    QCOMPARE(ints(view->property("defaultValues")), ticked);
}

void tst_TreeFilterView::defaultsFollowTicks()
{
    const int building = locationByName(QStringLiteral("Demo building"));
    E::getRootUI()->setCurrentLocId(building);
    // For an id of 1 the added line reads defaultValues: [1]. The newline ends it before the
    // closing brace.
    QQuickItem* view = filter("defaultValues: [" + QByteArray::number(building) + "]\n");
    QVERIFY(view);
    QList<Row> found = rows(view);
    QCOMPARE(found.size(), 4);
    // Only the building is ticked: a default set by value does not spread to the children, unlike
    // a click.
    for (const Row& row : found)
        QCOMPARE(row.node->property("checkState").toInt(), int(row.value == building ? Qt::Checked : Qt::Unchecked));

    // Untick the building: its whole tree goes, and the defaults with it.
    QQuickItem* box = BelvoShellTest::findItem(qobject_cast<QQuickItem*>(found.first().node), QStringLiteral("checkBox"));
    QTest::mouseClick(mainWindow(), Qt::LeftButton, {}, BelvoShellTest::sceneRect(box).center().toPoint());
    QCOMPARE(ints(view->property("defaultValues")), QVariantList{});
    QTest::mouseClick(mainWindow(), Qt::LeftButton, {}, BelvoShellTest::sceneRect(box).center().toPoint());
    // Ticking the building again spreads downwards, so all four locations become defaults although
    // only one was at the start.
    QCOMPARE(ints(view->property("defaultValues")).size(), 4);

    // Defaults written from outside are shown; the header's reset copies them to the selection.
    view->setProperty("defaultValues", QVariantList{found.at(1).value});
    // The rows are read again, and only the plain id is taken from the old list, so this holds
    // even if the nodes were replaced.
    for (const Row& row : rows(view))
        QCOMPARE(row.node->property("checkState").toInt(), int(row.value == found.at(1).value ? Qt::Checked : Qt::Unchecked));
    QVERIFY(QMetaObject::invokeMethod(view, "resetSelected"));
    QCOMPARE(ints(view->property("selectedValues")), QVariantList{found.at(1).value});
}

void tst_TreeFilterView::repeatingAndCyclicLocations()
{
    BelvoTest::MessageCapture capture;
    // 2 is the user's: it repeats 3, leads back up to 1 and names 88, which does not exist;
    // 3 leads back to 2, and 4 to itself and to 5, which lies outside the user's part.
    auto root = RegistryTest::ProjectJson()
                          .location(location(1, "Site", {down(2), down(5)}))
                          .location(location(2, "Wing", {down(3), down(3), down(1), down(88)}))
                          .location(location(3, "Hall", {down(4), down(2)}))
                          .location(location(4, "Room", {down(4), down(5)}))
                          .location(location(5, "Yard", {}))
                          .root();
    // Lives on the stack, while the view lives on in m_views until cleanup, which runs after this
    // function returns. That is why the view's project is set to null at the end.
    Project project(nullptr, true, root);
    project.updateUserLocations(2, root, QSharedPointer<Vesk::Orvel::Zir::Linker>::create(root));
    QVERIFY(project.location(2) && !project.location(1) && !project.location(5));
    // The project keeps the raw list, with the repeat, the way up and the unknown id, so leaving
    // these out is up to the filter.
    QCOMPARE(project.location(2)->childrenLocations(), (std::vector<qint32>{3, 3, 1, 88}));

    QQuickItem* view = filter();
    QVERIFY(view);
    QQmlProperty::write(view, QStringLiteral("project"), QVariant::fromValue(&project));
    QQmlProperty::write(view, QStringLiteral("locationId"), 2);
    QStringList outline;
    for (const Row& row : rows(view))
        outline << QStringLiteral("%1%2=%3").arg(QString(row.depth * 2, QLatin1Char(' ')), row.caption).arg(row.value);
    // From 2, the first 3 is taken, the second is a repeat, and 1 and 88 are not in the project.
    // From 3, 4 is taken and 2 is already above. From 4, 4 is itself and 5 is outside. Three rows
    // remain.
    QCOMPARE(outline, (QStringList{"Wing=2", "  Hall=3", "    Room=4"}));
    QCOMPARE(ints(view->property("availableValues")), (QVariantList{2, 3, 4}));

    // A location that is none of the user's gives an empty tree.
    QQmlProperty::write(view, QStringLiteral("locationId"), 5);
    QCOMPARE(rows(view).size(), 0);
    // The view lets go of the project before it goes.
    QQmlProperty::write(view, QStringLiteral("project"), QVariant::fromValue<QObject*>(nullptr));
    QCOMPARE(rows(view).size(), 0);
}

namespace {

BelvoShellTest::VeskRunSetup setup()
{
    BelvoShellTest::VeskRunSetup s;
    s.documents = {{QUrl(QStringLiteral("qrc:/Classic/main.qml")), QUrl(QStringLiteral("qrc:/filtertest/FilterMain.qml"))}};
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    // QTEST_MAIN would normally do this. With a handwritten main it is needed so that Qt Test
    // knows the source directory when looking up test data.
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoShellTest::runVeskTest(argc, argv, [] { return std::make_unique<tst_TreeFilterView>(); }, setup());
}

#include "tst_treefilterview.moc"
