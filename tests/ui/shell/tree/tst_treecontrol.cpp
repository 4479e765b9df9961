// The tree control and its nodes from the real TItem.qml in a shown window: layout, hit test,
// clicks, search, JSON captions and the node's pictures.
#include "TreeFixture.h"
#include "support/MessageCapture.h"
#include "ui/shell/tree/TreeControl.h"
#include "ui/shell/tree/TreeItem.h"

#include <QJsonDocument>
#include <QSignalSpy>

using namespace TreeTest;
using Vesk::Orvel::Engine::TreeControl;
using Vesk::Orvel::Engine::TreeItem;

namespace {

// Nodes by name, made under their parents in the order given: "A1<A" puts A1 under A.
const QStringList kShape{"A", "A1<A", "A1a<A1", "A1ax<A1a", "A2<A", "B"};

using Nodes = QHash<QString, TreeItem*>;

// A node's rows in depth-first order, each caption indented by two spaces per level.
void outline(const TreeItem* node, int depth, QStringList& lines)
{
    // A caption with a line break stays one entry, so the two-line row of sixteen flags still
    // counts as one row.
    lines << QString(depth * 2, QLatin1Char(' ')) + node->caption();
    for (const TreeItem* child : node->childNodes())
        outline(child, depth + 1, lines);
}

QStringList outline(const TreeControl* tree)
{
    QStringList lines;
    // Top nodes start at depth 0 and follow each other in the control's own order.
    for (const TreeItem* node : tree->topNodes())
        outline(node, 0, lines);
    return lines;
}

QStringList expandedNames(const Nodes& nodes)
{
    QStringList names;
    for (auto it = nodes.cbegin(); it != nodes.cend(); ++it) {
        if (!it.value()->collapsed())
            names << it.key();
    }
    // QHash has no fixed order, so the names are sorted; expected lists have to be written in
    // sorted order too (A, A1, A1a, A1ax, A2, B).
    names.sort();
    return names;
}

QString nameOf(const Nodes& nodes, const TreeItem* node)
{
    // No node gives an empty name, which compares equal to "" in the data tables. A node outside
    // the map shows up as "?" in a failure instead of passing for none.
    return node ? nodes.key(const_cast<TreeItem*>(node), QStringLiteral("?")) : QString();
}

} // namespace

// Tests that need the control make it afresh, through build() or from a shorter scene of their
// own, and cleanup() removes it after each test function and each data row. The name map holds
// plain pointers, so it is good only as long as that scene. Sizes are worked out from cell() and
// gap() rather than written as pixels; the examples below take them as 40 and 4.
class tst_TreeControl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void nodeDefaults();
    void layout_data();
    void layout();
    void hitTest_data();
    void hitTest();
    void hiddenChildrenNotHit();
    void clicks();
    void currentSignals();
    void collapseCascades();
    void selectByData_data();
    void selectByData();
    void collapseToSelected_data();
    void collapseToSelected();
    void itemUrl();
    void captions_data();
    void captions();
    void buildAppends();
    void settersNotifyOnChange_data();
    void settersNotifyOnChange();
    void itemPictures();

private:
    // The control in the window with the nodes of kShape (data {"type": "node", "id": n} by
    // position), all collapsed.
    TreeControl* build(Nodes& nodes);
    // Root item of the current scene, from which findItem() starts; set by build() or by the test,
    // and null between tests.
    QQuickItem* m_scene = nullptr;

    Scene m_scene_objects;
};

void tst_TreeControl::initTestCase()
{
    showWindow();
}

void tst_TreeControl::cleanup()
{
    // A failed check returns from the test function at once, so the scene is cleared here, where
    // it happens on failure as well.
    m_scene_objects.clear();
    m_scene = nullptr;
}

// Returns null when the scene, the control or a node cannot be made, which is why callers check
// the result first. Entries are handled in the order of kShape, so a parent has to stand before
// its children: looking up a name not yet inserted would give a null parent.
TreeControl* tst_TreeControl::build(Nodes& nodes)
{
    // The MouseArea has the control's origin and width, so a click position in it is already in
    // the control's coordinates. Its height of 800 reaches past the last node, which lets a click
    // on empty space arrive at tree.clicked() as well.
    m_scene = m_scene_objects.item("Rectangle {\n"
                                   "    color: \"black\"; width: 800; height: 900\n"
                                   "    TreeControl { id: tree; objectName: \"tree\"; x: 100; y: 50; width: 600 }\n"
                                   "    MouseArea {\n"
                                   "        objectName: \"area\"; x: tree.x; y: tree.y; width: tree.width; height: 800\n"
                                   "        onClicked: tree.clicked(mouse.x, mouse.y)\n"
                                   "    }\n"
                                   "}\n");
    if (!m_scene)
        return nullptr;
    auto* tree = qobject_cast<TreeControl*>(findItem(m_scene, QStringLiteral("tree")));
    if (!tree)
        return nullptr;
    int id = 0;
    for (const QString& entry : kShape) {
        // "A1<A" splits into "A1" and "A", and the node goes under A. "A" alone gives one part and
        // becomes a top node through setRoot(), which adds to the top level: B joins A there.
        const QStringList parts = entry.split(QLatin1Char('<'));
        TreeItem* node = tree->createItem(parts.at(0));
        if (!node)
            return nullptr;
        // The id is raised before it is stored, so the first node gets 1.
        node->setData(QJsonObject{{"type", "node"}, {"id", ++id}});
        nodes.insert(parts.at(0), node);
        if (parts.size() > 1)
            nodes.value(parts.at(1))->addItem(node);
        else
            tree->setRoot(node);
    }
    // One layout after the whole shape is in place; the tests read positions and heights right
    // after build().
    tree->rebuildTree();
    return tree;
}

void tst_TreeControl::nodeDefaults()
{
    Nodes nodes;
    TreeControl* tree = build(nodes);
    QVERIFY(tree);
    QCOMPARE(tree->itemUrl(), QUrl(QStringLiteral("qrc:/Classic/Common/Tree/TItem.qml")));
    TreeItem* fresh = tree->createItem(QStringLiteral("fresh"));
    QVERIFY(fresh);
    // The node is not put into the tree, so the test takes it over and deletes it on leaving, also
    // after a failed check.
    std::unique_ptr<TreeItem> owner(fresh);
    QCOMPARE(fresh->caption(), QStringLiteral("fresh"));
    QVERIFY(fresh->collapsed());
    QVERIFY(!fresh->selected());
    QVERIFY(fresh->isLeaf());
    QCOMPARE(fresh->parentItem(), nullptr);
    QCOMPARE(fresh->height(), cell());
    // Four cells and the three gaps between them: 4 * 40 + 3 * 4 = 172.
    QCOMPARE(fresh->width(), cell() * 4 + gap() * 3);
    QVERIFY(fresh->container());
    QCOMPARE(fresh->container()->x(), gap());
    // Even a leaf has a container; it is hidden while the node is collapsed.
    QVERIFY(!fresh->container()->isVisible());
    // A node with a child is no leaf; the top level is the control's.
    QVERIFY(!nodes.value("A")->isLeaf());
    QVERIFY(nodes.value("B")->isLeaf());
    // A top node belongs to the control itself. A nested node has its parent's container both as
    // visual parent and as QObject parent, so it moves, hides and is deleted with that container.
    QCOMPARE(nodes.value("A")->parent(), tree);
    QCOMPARE(nodes.value("A1")->parentItem(), nodes.value("A")->container());
    QCOMPARE(nodes.value("A1")->parent(), nodes.value("A")->container());
    QCOMPARE(tree->topNodes(), (QVector<TreeItem*>{nodes.value("A"), nodes.value("B")}));
}

void tst_TreeControl::layout_data()
{
    QTest::addColumn<QStringList>("open");
    // layout() reads this text by prefix and substring: a leading "A" means A is open, "A1"
    // anywhere means A1 is open too, and "closed" matches neither.
    QTest::addColumn<QString>("shape");   // which of A and A1 end up open

    QTest::newRow("all collapsed") << QStringList{} << "closed";
    QTest::newRow("top open") << QStringList{"A"} << "A";
    QTest::newRow("two levels open") << QStringList{"A", "A1"} << "A,A1";
    // A1 is open here, but its closed parent hides it, so every expected size is that of the fully
    // closed tree.
    QTest::newRow("inner open under a closed top") << QStringList{"A1"} << "closed";
}

void tst_TreeControl::layout()
{
    QFETCH(QStringList, open);
    QFETCH(QString, shape);
    Nodes nodes;
    TreeControl* tree = build(nodes);
    QVERIFY(tree);
    // The inner node is opened first: opening never opens children, closing closes them.
    for (auto it = open.crbegin(); it != open.crend(); ++it)
        nodes.value(*it)->setCollapsed(false);
    // setCollapsed() alone is not relied on for positions; the sizes below are read after this
    // layout.
    tree->rebuildTree();

    // Totals are cut to whole pixels, so the expected values go through int() at the same steps.
    // With both levels open: closed = 44, A1 = 40 + 44 + 4 = 88, A = 40 + 88 + 44 + 4 = 176.
    const int closed = int(cell() + gap());   // a collapsed node's totalHeight
    int aTotal = closed;
    // A1 holds A1a only; A holds A1 and A2.
    const int a1Total = shape.contains("A1") ? int(cell() + closed + gap()) : closed;
    if (shape.startsWith("A"))
        aTotal = int(cell() + a1Total + closed + gap());
    TreeItem* a = nodes.value("A");
    TreeItem* b = nodes.value("B");
    QCOMPARE(a->totalHeight(), aTotal);
    QCOMPARE(a->y(), 0.0);
    // B starts where A's total height ends, at 176 with both levels open and at 44 with A closed.
    QCOMPARE(b->y(), qreal(aTotal));
    QCOMPARE(b->totalHeight(), closed);
    // The height is the sum of the top nodes' totals (176 + 44 = 220), while the width stays the
    // 600 set in the scene.
    QCOMPARE(tree->height(), qreal(aTotal + closed));
    QCOMPARE(tree->width(), 600.0);
    for (TreeItem* top : {a, b}) {
        QCOMPARE(top->width(), 600.0);
        QCOMPARE(top->container()->x(), gap());
        // The container starts one gap in and is narrower by the same gap, so nested rows keep the
        // right edge of their parent.
        QCOMPARE(top->container()->width(), 600.0 - gap());
    }
    if (shape.startsWith("A")) {
        // The container covers the children without A's own row and closing gap: 88 + 44 = 132,
        // which with 40 and 4 makes the total of 176.
        QCOMPARE(a->container()->height(), qreal(a1Total + closed));
        QVERIFY(a->container()->isVisible());
        QCOMPARE(nodes.value("A1")->y(), 0.0);
        QCOMPARE(nodes.value("A2")->y(), qreal(a1Total));
        // Each level loses one gap of width, 596 for A1 under the 600 of A.
        QCOMPARE(nodes.value("A1")->width(), 600.0 - gap());
    } else {
        // A closed container shrinks to nothing as well as being hidden.
        QCOMPARE(a->container()->height(), 0.0);
        QVERIFY(!a->container()->isVisible());
    }
}

void tst_TreeControl::hitTest_data()
{
    QTest::addColumn<QString>("row");      // the row the point lies on, or "below", "top edge"
    QTest::addColumn<QString>("column");   // "inside", "left edge" (x = 0), "right edge" (x = width)
    QTest::addColumn<QString>("hit");
    QTest::addColumn<QStringList>("openAfter");

    // Open before: A and A1.
    const QStringList open{"A", "A1"};
    // A is open before the hit, so the hit closes it, and closing takes A1 along: nothing stays
    // open.
    QTest::newRow("row with children toggles") << "A" << "inside" << "A" << QStringList{};
    // Only A1 closes; its parent keeps its state.
    QTest::newRow("expanded child's row") << "A1" << "inside" << "A1" << QStringList{"A"};
    // A1a starts closed and has the child A1ax, so the hit opens it.
    QTest::newRow("third level row") << "A1a" << "inside" << "A1a" << QStringList{"A", "A1", "A1a"};
    // A leaf is found and returned, but has nothing to toggle.
    QTest::newRow("second level leaf") << "A2" << "inside" << "A2" << open;
    QTest::newRow("leaf at the top level") << "B" << "inside" << "B" << open;
    QTest::newRow("below every node") << "below" << "inside" << "" << open;
    QTest::newRow("left bound is exclusive") << "A" << "left edge" << "" << open;
    QTest::newRow("right bound is exclusive") << "A" << "right edge" << "" << open;
    QTest::newRow("top bound is exclusive") << "top edge" << "inside" << "" << open;
}

void tst_TreeControl::hitTest()
{
    QFETCH(QString, row);
    QFETCH(QString, column);
    QFETCH(QString, hit);
    QFETCH(QStringList, openAfter);
    Nodes nodes;
    TreeControl* tree = build(nodes);
    QVERIFY(tree);
    nodes.value("A")->setCollapsed(false);
    nodes.value("A1")->setCollapsed(false);
    tree->rebuildTree();
    QCOMPARE(expandedNames(nodes), (QStringList{"A", "A1"}));

    const qreal c = cell();
    // The middle of each row, measured from the control's top: A 20, A1 60, A1a 100, A2 40 + 88 +
    // 20 = 148, B 176 + 20 = 196. "below" is one cell past the last node, 220 + 40 = 260. The
    // totals are read from the nodes, so they have to be laid out first.
    const QHash<QString, qreal> rowY{{"A", c / 2},
                                     {"A1", c + c / 2},
                                     {"A1a", 2 * c + c / 2},
                                     {"A2", c + nodes.value("A1")->totalHeight() + c / 2},
                                     {"B", nodes.value("A")->totalHeight() + c / 2},
                                     {"below", tree->height() + c},
                                     {"top edge", 0}};
    // 0 and the full width lie exactly on the edges, which belong to no node; the inside column is
    // three cells in, at 120.
    const QHash<QString, qreal> columnX{{"inside", 3 * c}, {"left edge", 0}, {"right edge", tree->width()}};

    // select() both finds the node and toggles it. Making it current is left to clicked(), as the
    // last check here and the clicks test show together.
    TreeItem* found = tree->select(columnX.value(column), rowY.value(row));
    QCOMPARE(nameOf(nodes, found), hit);
    QCOMPARE(expandedNames(nodes), openAfter);
    // Hitting changes no selection by itself.
    QCOMPARE(tree->current(), nullptr);
}

// A collapsed top-level node keeps its children where they were laid out; the gap below its
// row lies inside its height, but must not reach them.
void tst_TreeControl::hiddenChildrenNotHit()
{
    Nodes nodes;
    TreeControl* tree = build(nodes);
    QVERIFY(tree);
    // A is opened and laid out once first, so that its children have real positions when it closes
    // again.
    nodes.value("A")->setCollapsed(false);
    tree->rebuildTree();
    nodes.value("A")->setCollapsed(true);
    tree->rebuildTree();
    // With a smaller gap, half of it would no longer give a point clearly between the row's lower
    // edge and the end of the node.
    QVERIFY(gap() >= 2);
    // y = 40 + 2 = 42 lies in A's gap, from 40 to 44, where A1's row began while A was open. A hit
    // there must find nothing and open nothing.
    QCOMPARE(tree->select(3 * cell(), cell() + gap() / 2), nullptr);
    QCOMPARE(expandedNames(nodes), QStringList{});
}

void tst_TreeControl::clicks()
{
    Nodes nodes;
    TreeControl* tree = build(nodes);
    QVERIFY(tree);
    // The counts below run on through the whole test: each step adds to what the steps before it
    // announced.
    QSignalSpy selected(tree, &TreeControl::itemSelected);
    QQuickItem* area = findItem(m_scene, QStringLiteral("area"));
    QVERIFY(area);
    // Clicks go to the window, so positions in the control are shifted by the area's place in the
    // scene.
    const QPointF origin = sceneRect(area).topLeft();
    auto clickAt = [&](qreal x, qreal y) {
        QTest::mouseClick(tree->window(), Qt::LeftButton, {}, (origin + QPointF(x, y)).toPoint());
    };

    // An empty click with nothing current announces nothing.
    clickAt(300, 700);
    QCOMPARE(selected.count(), 0);

    // The row of a node with children: opened, laid out and made current.
    clickAt(cell(), cell() / 2);
    QVERIFY(!nodes.value("A")->collapsed());
    QCOMPARE(tree->current(), nodes.value("A"));
    QVERIFY(nodes.value("A")->selected());
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.last().at(0).value<TreeItem*>(), nodes.value("A"));
    // A2 lies below the collapsed A1, at 44 inside A's container. build() left A closed, so this
    // position shows that the click laid the tree out again.
    QCOMPARE(nodes.value("A2")->y(), qreal(int(cell() + gap())));

    // A leaf: only selected; the old current node is deselected.
    const qreal a2 = cell() + nodes.value("A2")->y() + cell() / 2;
    // The point adds A's row, A2's place in the container and half a row: 40 + 44 + 20 = 104.
    clickAt(cell() * 2, a2);
    QCOMPARE(tree->current(), nodes.value("A2"));
    QVERIFY(nodes.value("A2")->selected());
    QVERIFY(!nodes.value("A")->selected());
    // A click does not expand a leaf, unlike selectByData() on a leaf at the top level.
    QVERIFY(nodes.value("A2")->collapsed());
    QCOMPARE(selected.count(), 2);

    // Empty space: the current node goes, with one announcement.
    clickAt(300, 700);
    QCOMPARE(tree->current(), nullptr);
    QVERIFY(!nodes.value("A2")->selected());
    QCOMPARE(selected.count(), 3);
    // The signal still carries its argument, a null node, so that listeners learn the selection is
    // gone.
    QCOMPARE(selected.last().at(0).value<TreeItem*>(), nullptr);
    clickAt(300, 700);
    // With nothing current any more, a further empty click stays silent.
    QCOMPARE(selected.count(), 3);

    // The open node clicked again closes and becomes current; once more, it opens and stays
    // current without a new announcement.
    clickAt(cell(), cell() / 2);
    QVERIFY(nodes.value("A")->collapsed());
    QCOMPARE(tree->current(), nodes.value("A"));
    QCOMPARE(selected.count(), 4);
    // Both top nodes are closed again, 2 * 44 = 88; the click laid the tree out without a call
    // from the test.
    QCOMPARE(tree->height(), qreal(2 * int(cell() + gap())));
    clickAt(cell(), cell() / 2);
    QVERIFY(!nodes.value("A")->collapsed());
    QCOMPARE(selected.count(), 4);
}

void tst_TreeControl::currentSignals()
{
    Nodes nodes;
    TreeControl* tree = build(nodes);
    QVERIFY(tree);
    QSignalSpy selected(tree, &TreeControl::itemSelected);
    TreeItem* b = nodes.value("B");

    QVERIFY(tree->setProperty("current", QVariant::fromValue(b)));
    QCOMPARE(tree->current(), b);
    // A change through the property announces once; writing the same node again, or selecting it
    // with selectItem(), adds nothing to the count.
    QCOMPARE(selected.count(), 1);
    QVERIFY(tree->setProperty("current", QVariant::fromValue(b)));
    tree->selectItem(b);
    QCOMPARE(selected.count(), 1);
    tree->setCurrent(b);
    // setCurrent() announces even when the node is already current, which sets it apart from the
    // two ways tried above.
    QCOMPARE(selected.count(), 2);
    QVERIFY(b->selected());
    QCOMPARE(tree->property("current").value<TreeItem*>(), b);

    // A current node destroyed by its owner reads as none.
    delete nodes.take("B");
    // The control must not keep a pointer to the deleted node. take() also removed it from the
    // map, so no dead entry is left there.
    QCOMPARE(tree->current(), nullptr);
    tree->setCurrent(nullptr);
    // setCurrent(nullptr) announces although nothing was current any more.
    QCOMPARE(selected.count(), 3);
}

void tst_TreeControl::collapseCascades()
{
    Nodes nodes;
    TreeControl* tree = build(nodes);
    QVERIFY(tree);
    // Opened from the inside out, which leaves all three open: opening a parent does not touch the
    // state of its children.
    for (const char* name : {"A1a", "A1", "A"})
        nodes.value(name)->setCollapsed(false);
    QCOMPARE(expandedNames(nodes), (QStringList{"A", "A1", "A1a"}));
    nodes.value("A")->setCollapsed(true);
    // Closing A closes A1 and A1a below it, not just the view of them.
    QCOMPARE(expandedNames(nodes), QStringList{});
    nodes.value("A")->setCollapsed(false);
    // The children's earlier state is not restored: A opens with A1 closed.
    QCOMPARE(expandedNames(nodes), QStringList{"A"});
    tree->rebuildTree();
    // A1 shows as a row of the open A, while its own container stays hidden.
    QVERIFY(nodes.value("A1")->isVisible());
    QVERIFY(!nodes.value("A1")->container()->isVisible());
    tree->collapse();
    QCOMPARE(expandedNames(nodes), QStringList{});
}

void tst_TreeControl::selectByData_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("open");

    // Ids by position in kShape: A 1, A1 2, A1a 3, A1ax 4, A2 5, B 6.
    QTest::newRow("third level") << "node" << 3 << "A1a" << QStringList{"A", "A1"};
    // The ancestors of the found node are opened so that it can be seen; the node itself stays
    // closed, so A1ax is not in the list.
    QTest::newRow("fourth level") << "node" << 4 << "A1ax" << QStringList{"A", "A1", "A1a"};
    // A node found at the top level is the one opened there, even a leaf.
    QTest::newRow("top level leaf") << "node" << 6 << "B" << QStringList{"B"};
    // Type and id both have to match. On a miss nothing opens, nothing becomes current and nothing
    // is announced.
    QTest::newRow("unknown id") << "node" << 9 << "" << QStringList{};
    QTest::newRow("other type") << "manager" << 3 << "" << QStringList{};
}

void tst_TreeControl::selectByData()
{
    QFETCH(QString, type);
    QFETCH(int, id);
    QFETCH(QString, current);
    QFETCH(QStringList, open);
    Nodes nodes;
    TreeControl* tree = build(nodes);
    QVERIFY(tree);
    // Height of the closed tree, against which the opened one is compared.
    const qreal before = tree->height();
    QSignalSpy selected(tree, &TreeControl::itemSelected);
    tree->selectByData(type, id);
    QCOMPARE(nameOf(nodes, tree->current()), current);
    QCOMPARE(expandedNames(nodes), open);
    QCOMPARE(selected.count(), current.isEmpty() ? 0 : 1);
    // A miss must leave the height as it was, and opening A must make the tree taller without a
    // rebuildTree() from the test. The row for B opens a leaf without children, so no height is
    // checked for it.
    if (current.isEmpty())
        QCOMPARE(tree->height(), before);
    else if (open.contains(QStringLiteral("A")))
        QVERIFY(tree->height() > before);
}

void tst_TreeControl::collapseToSelected_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("open");

    QTest::newRow("third level") << "A1a" << QStringList{"A", "A1"};
    QTest::newRow("fourth level") << "A1ax" << QStringList{"A", "A1", "A1a"};
    // A top node has no ancestors to keep open, so it ends closed itself and stays current.
    QTest::newRow("top level") << "A" << QStringList{};
    // Without a current node everything closes.
    QTest::newRow("none") << "" << QStringList{};
}

void tst_TreeControl::collapseToSelected()
{
    QFETCH(QString, current);
    QFETCH(QStringList, open);
    Nodes nodes;
    TreeControl* tree = build(nodes);
    QVERIFY(tree);
    // The loop runs over the hash's values in no fixed order, which does no harm here because
    // opening one node leaves the others alone.
    for (TreeItem* node : nodes)
        node->setCollapsed(false);
    if (!current.isEmpty())
        tree->selectItem(nodes.value(current));
    tree->collapseToSelected();
    // Only the ancestors of the current node stay open. For A1a that is A and A1; A1a itself
    // closes, though it was open before.
    QCOMPARE(expandedNames(nodes), open);
    QCOMPARE(nameOf(nodes, tree->current()), current);
    // The height already fits the new totals, so collapseToSelected() lays the tree out itself.
    if (!current.isEmpty())
        QCOMPARE(tree->height(), qreal(nodes.value("A")->totalHeight() + nodes.value("B")->totalHeight()));
}

void tst_TreeControl::itemUrl()
{
    Nodes nodes;
    TreeControl* tree = build(nodes);
    QVERIFY(tree);
    QSignalSpy changed(tree, &TreeControl::itemUrlChanged);
    tree->setItemUrl(tree->itemUrl());
    // Setting the address already in use is no change and announces nothing.
    QCOMPARE(changed.count(), 0);

    const QUrl tall(QStringLiteral("qrc:/treetest/TallItem.qml"));
    tree->setItemUrl(tall);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(tree->itemUrl(), tall);
    // The new document is used for nodes made from now on. This one is not added to the tree, so
    // the test deletes it.
    std::unique_ptr<TreeItem> node(tree->createItem(QStringLiteral("tall")));
    QVERIFY(node);
    // Two cells instead of the default one show that the node really came from the other document.
    QCOMPARE(node->height(), cell() * 2);
    QCOMPARE(node->caption(), QStringLiteral("tall"));

    // In place before the loads that fail, and until the end of the function, so that it covers
    // their messages.
    BelvoTest::MessageCapture capture;
    tree->setItemUrl(QUrl(QStringLiteral("qrc:/treetest/Missing.qml")));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(tree->createItem(QStringLiteral("none")), nullptr);
    const int tops = tree->topNodes().size();
    tree->buildFromJson(QJsonObject{{"k", 1}});
    // Where no node can be made, buildFromJson() adds none: A and B remain the two top nodes.
    QCOMPARE(tree->topNodes().size(), tops);
    // A document that is no tree node makes no node either.
    tree->setItemUrl(QUrl(QStringLiteral("qrc:/treetest/NotANode.qml")));
    QCOMPARE(tree->createItem(QStringLiteral("none")), nullptr);
}

void tst_TreeControl::captions_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("rows");

    // Builds sixteen entries with index 0 to 15, of which 0 to 8 are true; the comma goes before
    // each entry but the first.
    QByteArray sixteen = "{\"groups\": [";
    for (int i = 0; i < 16; ++i)
        sixteen += QByteArray(i ? "," : "") + "{\"index\":" + QByteArray::number(i) + ",\"value\":" + (i <= 8 ? "true" : "false") + "}";
    sixteen += "]}";
    // The line breaks after the ninth flag, so 0 to 8 stand on the first line and 9 to 15 on the
    // second, with no comma at the break. The key "groups" is shown as "Groups"; the other special
    // arrays keep their key as written.
    QTest::newRow("sixteen flags on two lines")
        << sixteen
        << QStringList{"Groups [0:True,1:True,2:True,3:True,4:True,5:True,6:True,7:True,8:True\n"
                       "9:False,10:False,11:False,12:False,13:False,14:False,15:False]"};
    QTest::newRow("scene levels") << QByteArray(R"({"sceneLevels": [{"index": 2, "value": true}]})")
                                  << QStringList{"sceneLevels [2:True]"};
    QTest::newRow("raw scene levels") << QByteArray(R"({"sceneLevelsRaw": [{"index": 0, "value": false}, {"index": 1, "value": true}]})")
                                      << QStringList{"sceneLevelsRaw [0:False,1:True]"};
    QTest::newRow("empty groups") << QByteArray(R"({"groups": []})") << QStringList{"Groups []"};
    // An empty special array still gives one row with empty brackets and has no child rows.
    QTest::newRow("empty types") << QByteArray(R"({"types": []})") << QStringList{"types []"};
    QTest::newRow("types") << QByteArray(R"({"types": [1, 2, 3]})") << QStringList{"types [1,2,3]"};
    // A missing index reads as 0 and a missing value as false, so {} becomes 0:False and {"value":
    // true} becomes 0:True.
    QTest::newRow("missing index and value") << QByteArray(R"({"groups": [{}, {"index": 3}, {"value": true}]})")
                                             << QStringList{"Groups [0:False,3:False,0:True]"};
    // An array under any other key becomes a node with one child per element, named by its
    // position. A scalar stands on the same row, [0]:5, and a nested array gets rows of its own
    // one level deeper.
    QTest::newRow("another array") << QByteArray(R"({"list": [5, "x", [true]]})")
                                   << QStringList{"list", "  [0]:5", "  [1]:x", "  [2]", "    [0]:True"};
    // The special caption for groups also applies deep inside the tree, here within an object in
    // an array.
    QTest::newRow("objects in an array") << QByteArray(R"({"devices": [{"address": 1, "groups": []}]})")
                                         << QStringList{"devices", "  [0]", "    address:1", "    Groups []"};
    // The rows come out in key order, not in the order of the text, because QJsonObject keeps its
    // keys sorted. Numbers have six significant digits, so 1234567 turns into 1.23457e+06.
    QTest::newRow("scalars") << QByteArray(R"({"k": 1234567, "n": null, "t": true, "f": false, "s": "text", "h": 0.5})")
                             << QStringList{"f:False", "h:0.5", "k:1.23457e+06", "n:Null", "s:text", "t:True"};
    QTest::newRow("six digits stay fixed") << QByteArray(R"({"k": 123456})") << QStringList{"k:123456"};
    // Sorting holds at each level: a before b at the top, and a before z inside b.
    QTest::newRow("nested objects in key order") << QByteArray(R"({"b": {"z": 1, "a": {"y": 2}}, "a": 3})")
                                                 << QStringList{"a:3", "b", "  a", "    y:2", "  z:1"};
    QTest::newRow("markup stays text") << QByteArray(R"({"name": "<b>bold</b>"})") << QStringList{"name:<b>bold</b>"};
}

void tst_TreeControl::captions()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, rows);
    // A bare control without nodes or mouse area, so that every row in the outline comes from the
    // JSON.
    m_scene = m_scene_objects.item("Rectangle { color: \"black\"; width: 800; height: 900\n"
                                   "    TreeControl { objectName: \"tree\"; width: 600 } }");
    QVERIFY(m_scene);
    auto* tree = qobject_cast<TreeControl*>(findItem(m_scene, QStringLiteral("tree")));
    QVERIFY(tree);
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(json, &error).object();
    // Text that does not parse would give an empty object and a misleading outline, so a mistake
    // in the data table is caught here first.
    QCOMPARE(error.error, QJsonParseError::NoError);
    tree->buildFromJson(object);
    // Compares captions, nesting and order in one go.
    QCOMPARE(outline(tree), rows);
    // Only nodes with children are no leaves; the tree is laid out at once.
    for (TreeItem* top : tree->topNodes())
        QCOMPARE(top->isLeaf(), top->childNodes().isEmpty());
    // Adds up the top nodes' heights, so that a two-line caption may make its node taller and the
    // sum still has to match the control.
    int total = 0;
    for (TreeItem* top : tree->topNodes()) {
        // A one-line caption leaves a collapsed node one row and a gap high.
        if (!top->caption().contains(QLatin1Char('\n')))
            QCOMPARE(top->totalHeight(), int(cell() + gap()));
        total += top->totalHeight();
    }
    QCOMPARE(tree->height(), qreal(total));
    // Captions reach the row as plain text.
    TreeItem* first = tree->topNodes().first();
    QQuickItem* caption = findItem(first, QStringLiteral("caption"));
    QVERIFY(caption);
    // The row shows the caption unchanged, and the plain text format makes it display tags such as
    // <b> as written.
    QCOMPARE(caption->property("text").toString(), first->caption());
    QCOMPARE(caption->property("textFormat").toInt(), int(Qt::PlainText));
}

void tst_TreeControl::buildAppends()
{
    m_scene = m_scene_objects.item("Rectangle { color: \"black\"; width: 800; height: 900\n"
                                   "    TreeControl { objectName: \"tree\"; width: 600 } }");
    QVERIFY(m_scene);
    auto* tree = qobject_cast<TreeControl*>(findItem(m_scene, QStringLiteral("tree")));
    QVERIFY(tree);
    // The keys are sorted, so "a" comes out before "b" although it is written second.
    tree->buildFromJson(QJsonObject{{"b", 1}, {"a", 2}});
    tree->buildFromJson(QJsonObject{{"a", 3}});
    // The second build adds its node after the existing ones instead of replacing them, even for a
    // key that is already there.
    QCOMPARE(outline(tree), (QStringList{"a:2", "b:1", "a:3"}));
    const QVector<TreeItem*> tops = tree->topNodes();
    // The third node lies below two closed ones, at 2 * 44 = 88, and the tree is 3 * 44 = 132
    // high.
    QCOMPARE(tops.at(2)->y(), qreal(2 * int(cell() + gap())));
    QCOMPARE(tree->height(), qreal(3 * int(cell() + gap())));
}

void tst_TreeControl::settersNotifyOnChange_data()
{
    QTest::addColumn<QString>("property");
    // The value a node made directly in C++ starts with; the test checks it before changing
    // anything.
    QTest::addColumn<QVariant>("initial");
    QTest::addColumn<QVariant>("other");

    QTest::newRow("caption") << "caption" << QVariant(QStringLiteral("caption")) << QVariant(QStringLiteral("x"));
    QTest::newRow("collapsed") << "collapsed" << QVariant(true) << QVariant(false);
    QTest::newRow("selected") << "selected" << QVariant(false) << QVariant(true);
    QTest::newRow("isLeaf") << "isLeaf" << QVariant(true) << QVariant(false);
}

void tst_TreeControl::settersNotifyOnChange()
{
    QFETCH(QString, property);
    QFETCH(QVariant, initial);
    QFETCH(QVariant, other);
    // Made without a QML document, so that its starting values and signals are those of the class
    // alone.
    TreeItem node;
    // Calls the C++ setters, since the properties cannot be written through the meta-object, as
    // checked below. A property name other than the first three ends up at setIsLeaf().
    const auto set = [&](const QVariant& value) {
        if (property == QLatin1String("caption"))
            node.setCaption(value.toString());
        else if (property == QLatin1String("collapsed"))
            node.setCollapsed(value.toBool());
        else if (property == QLatin1String("selected"))
            node.setSelected(value.toBool());
        else
            node.setIsLeaf(value.toBool());
    };
    const QMetaProperty meta = node.metaObject()->property(node.metaObject()->indexOfProperty(property.toLatin1()));
    QVERIFY(meta.hasNotifySignal());
    QVERIFY(!meta.isWritable());
    // Taking the signal from the property's own description proves that it is the one QML bindings
    // listen to.
    QSignalSpy spy(&node, meta.notifySignal());
    QCOMPARE(node.property(property.toLatin1()), initial);
    set(initial);
    // The sequence is same value, other value, other value again, back to the first. Only the two
    // real changes may announce, so the count goes 0, 1, 1, 2.
    QCOMPARE(spy.count(), 0);
    set(other);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(node.property(property.toLatin1()), other);
    set(other);
    QCOMPARE(spy.count(), 1);
    set(initial);
    QCOMPARE(spy.count(), 2);
}

void tst_TreeControl::itemPictures()
{
    Nodes nodes;
    TreeControl* tree = build(nodes);
    QVERIFY(tree);
    // Puts both forms into one picture: A open with its bracket, A1 collapsed with its chevron,
    // and A2 current for the caption colour.
    nodes.value("A")->setCollapsed(false);
    tree->rebuildTree();
    tree->selectItem(nodes.value("A2"));
    const QColor line = skinColour("settingsMain");
    const QColor chosen = skinColour("commonBar.preferencesBarSelectedTabName");
    QVERIFY(line.isValid() && chosen.isValid());
    // The pixel counts below accept colours up to 40 away, so the two skin colours have to lie
    // well apart or one could be taken for the other.
    QVERIFY2(!BelvoShellTest::near(line, chosen, 60), qPrintable(BelvoShellTest::describe(line, chosen)));
    const QImage image = picture(QStringLiteral("tst_treecontrol_items"));

    const qreal s = cell() / 2;
    const qreal i = gap();
    // Expected thickness of a line: a quarter of the gap, at least one pixel.
    const int thick = qMax(1, int(i / 4));
    // The chevron of the collapsed A1 at the middle of its first stroke.
    const QRectF a1 = sceneRect(nodes.value("A1"));
    // With s = 20 and i = 4 this is the point (9, 14) from the node's corner.
    const QPointF chevron = a1.topLeft() + QPointF(i + s / 4, i + s / 2);
    // Searches five by five pixels around the point, so that rounding and smoothed edges do not
    // make it miss the stroke.
    QVERIFY2(pixelsNear(image, QRect(chevron.toPoint() - QPoint(2, 2), QSize(5, 5)), line) > 0, "no chevron on A1");
    // The open A: no chevron, but the bracket down its left side and across below its children.
    const QRectF a = sceneRect(nodes.value("A"));
    const QPointF noChevron = a.topLeft() + QPointF(i + s / 4, i + s / 2);
    // The square is smaller here, three by three, so that the search for an absent chevron does
    // not reach other lines nearby.
    QCOMPARE(pixelsNear(image, QRect(noChevron.toPoint() - QPoint(1, 1), QSize(3, 3)), line), 0);
    const QRectF container = sceneRect(nodes.value("A")->container());
    const int bottom = int(container.bottom());
    // Starts below A's own row and runs down half the container's height; one extra pixel of width
    // allows for rounding.
    QVERIFY2(pixelsNear(image, QRect(int(a.left()), int(a.top() + cell()), thick + 1, int(container.height() / 2)), line) > 0,
             "no bracket side");
    // The foot is looked for halfway across the node, away from the side line, in a band of four
    // pixels around the container's lower edge.
    QVERIFY2(pixelsNear(image, QRect(int(a.left() + a.width() / 2), bottom - 2, 20, 4), line) > 0, "no bracket foot");
    // A leaf draws no line at all left of its caption.
    const QRectF b = sceneRect(nodes.value("B"));
    // The strip is half a cell wide and one row high, and not a single pixel in it may have the
    // line colour.
    QCOMPARE(pixelsNear(image, QRect(int(b.left()), int(b.top()), int(s), int(cell())), line), 0);
    // Captions: the current node in the selected colour, the others in the line colour.
    const auto captionRect = [&](const char* name) { return sceneRect(findItem(nodes.value(name), "caption")).toAlignedRect(); };
    // Glyph edges are blended with the black ground, so a few pixels near the colour are enough to
    // prove it. The search for the wrong colour uses the tighter 20, so that blended pixels are
    // less likely to count.
    QVERIFY(pixelsNear(image, captionRect("A2"), chosen, 30) > 0);
    QCOMPARE(pixelsNear(image, captionRect("A2"), line, 20), 0);
    QVERIFY(pixelsNear(image, captionRect("B"), line, 30) > 0);
    QCOMPARE(pixelsNear(image, captionRect("B"), chosen, 20), 0);
}

// Defines main(), which runs the class through runShellTest() in the default document's window.
BELVO_SHELL_TEST_MAIN(tst_TreeControl)

#include "tst_treecontrol.moc"
