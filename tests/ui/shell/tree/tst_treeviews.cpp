// The QML trees in a shown window: Tree and Node with their lines, and the older TreeNode with
// its check-box variant.
#include "TreeFixture.h"
#include "support/MessageCapture.h"

#include <QPointer>

using namespace TreeTest;

namespace {

// Calls a QML function that takes no arguments. The success flag of invokeMethod is dropped, so a
// function that is not found leaves result an invalid QVariant, which objectOf then turns into
// null for the caller to check.
QVariant call(QObject* object, const char* function)
{
    QVariant result;
    QMetaObject::invokeMethod(object, function, Q_RETURN_ARG(QVariant, result));
    return result;
}

// addNode of a tree or a node; arguments not given arrive as undefined.
QVariant add(QObject* holder, const QVariant& caption = {}, const QVariant& value = {})
{
    QVariant result;
    // Both arguments are passed as QVariant, the type QML gives to untyped function parameters, so
    // the method is looked up with two QVariant parameters even when the caller gave none.
    QMetaObject::invokeMethod(holder, "addNode", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, caption),
                              Q_ARG(QVariant, value));
    return result;
}

// Gives null for a variant that holds no object, such as the undefined or null a QML function
// returned. The tests rely on this both to check that a node was made and to check that none was.
QObject* objectOf(const QVariant& value)
{
    return value.value<QObject*>();
}

// Counts only the holder's direct entries, not the nodes below them: a tree with two nodes still
// counts 2 after one of them gets a child.
int count(QObject* holder)
{
    return QQmlProperty::read(holder, QStringLiteral("nodes")).value<QQmlListReference>().count();
}

// Ink of the lines' colour in a column of pixels: how far each pixel has come from the black
// ground towards the colour, summed.
double ink(const QImage& image, int x, int top, int bottom)
{
    // valueF is the largest of the three channels on a scale from 0 to 1, so black adds nothing. A
    // one-pixel stroke of #B4BBCC adds 204/255, about 0.8, and two rows at half strength add 0.4
    // each for the same total.
    double sum = 0;
    for (int y = top; y <= bottom; ++y)
        sum += image.pixelColor(x, y).valueF();
    return sum;
}

// What a column of pixels adds up to over the black ground. A one-pixel stroke on a whole pixel
// fills one row where the renderer has no multisampling, and two rows at half strength where it
// has (the lines' layer asks for four samples): either way one pixel's worth of its colour.
QColor columnSum(const QImage& image, int x, int top, int bottom)
{
    // The channels are added as plain integers because several lit rows can pass 255. They are cut
    // to 255 only at the end, since QColor takes no larger value: two full rows of blue 204 make
    // 408 and come out as 255.
    int r = 0, g = 0, b = 0;
    for (int y = top; y <= bottom; ++y) {
        const QColor p = image.pixelColor(x, y);
        r += p.red();
        g += p.green();
        b += p.blue();
    }
    return QColor(qMin(r, 255), qMin(g, 255), qMin(b, 255));
}

// The channels are compared one by one with the tolerance included, so a small difference in one
// cannot hide a large one in another. Alpha is left out.
bool near(const QColor& a, const QColor& b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

// One shown window serves all the tests. Each test, and each row of a data-driven one, builds its
// own QML in m_scene and finds the parts it needs by objectName, so no test depends on what
// another left behind.
class tst_TreeViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { showWindow(); }
    // Qt Test runs this after every test function and every data row, also when a check has failed
    // and returned early, so items of a failed row do not stay in the window to take clicks or
    // show up in pictures.
    void cleanup() { m_scene.clear(); }
    void addNodeDefaults();
    void clearDestroys();
    void iterateOrder();
    void iterateNonFunction_data();
    void iterateNonFunction();
    void nodeOutsideTree();
    void nodeSizes_data();
    void nodeSizes();
    void arrowsAndButton();
    void graphLines();
    void checkStates_data();
    void checkStates();
    void toggleAnnounces();
    void collapseChildrenFirst();
    void treeNodeLayout();

private:
    // The extra text lands inside the Tree's braces, so it may hold properties, functions and
    // handlers of the tree itself. Gives null when the document could not be made, hence the
    // QVERIFY in each caller.
    QQuickItem* tree(const QByteArray& extra = {});
    Scene m_scene;
};

QQuickItem* tst_TreeViews::tree(const QByteArray& extra)
{
    // The ground has to be black: ink and columnSum take anything brighter than black as part of a
    // line.
    QQuickItem* ground = m_scene.item("Rectangle { color: \"black\"; width: 900; height: 900\n"
                                      "    Tree { objectName: \"tree\"; x: 50; y: 50; width: 800; height: 800\n"
                                      + extra + "} }");
    return ground ? findItem(ground, QStringLiteral("tree")) : nullptr;
}

void tst_TreeViews::addNodeDefaults()
{
    QQuickItem* t = tree();
    QVERIFY(t);
    QObject* plain = objectOf(add(t));
    QVERIFY(plain);
    QCOMPARE(plain->property("caption").toString(), QStringLiteral("Tree node"));
    QCOMPARE(plain->property("value").toInt(), 0);
    // A new node starts collapsed, so tests that look at open nodes set collapsed to false
    // themselves.
    QCOMPARE(plain->property("collapsed").toBool(), true);
    QCOMPARE(plain->property("checkState").toInt(), int(Qt::Unchecked));
    QCOMPARE(plain->property("clickable").toBool(), true);
    QObject* named = objectOf(add(t, QStringLiteral("Hall"), 7));
    QVERIFY(named);
    QCOMPARE(named->property("caption").toString(), QStringLiteral("Hall"));
    QCOMPARE(named->property("value").toInt(), 7);
    QCOMPARE(count(t), 2);
    // A child made from the tree's delegate sits in the node's own list.
    QObject* child = objectOf(add(named, QStringLiteral("Corner")));
    QVERIFY(child);
    QCOMPARE(count(named), 1);
    // Only the caption was given here, and the value still falls back to 0: each argument has its
    // default on its own.
    QCOMPARE(child->property("value").toInt(), 0);
    // The child sits one level down, so findTree has to get past the node between them to reach
    // the tree.
    QCOMPARE(objectOf(call(child, "findTree")), t);
    QCOMPARE(count(t), 2);
}

void tst_TreeViews::clearDestroys()
{
    QQuickItem* t = tree();
    QVERIFY(t);
    // QPointer turns null when its object is destroyed, which lets the test watch the deletion. A
    // plain pointer would dangle.
    QPointer<QObject> top = objectOf(add(t, QStringLiteral("a")));
    QPointer<QObject> child = objectOf(add(top, QStringLiteral("a1")));
    add(t, QStringLiteral("b"));
    // Both nodes must exist before the clearing, or the wait for null pointers further down would
    // succeed without anything having been destroyed.
    QVERIFY(top && child);
    // The list must be empty as soon as clear returns, while the objects themselves may go later,
    // from the event loop. That is why the count is compared at once and the pointers are polled.
    call(t, "clear");
    QCOMPARE(count(t), 0);
    QTRY_VERIFY(!top && !child);
    // The tree takes new nodes afterwards.
    QVERIFY(objectOf(add(t)));
    QCOMPARE(count(t), 1);
}

void tst_TreeViews::iterateOrder()
{
    // walk gathers the captions in a local array and assigns it to seen once iterate has finished,
    // so the property receives the complete list.
    QQuickItem* t = tree("property var seen: []\n"
                         "function walk() { seen = []; var s = []; iterate(function(n) { s.push(n.caption) }); seen = s }\n"
                         "Component.onCompleted: {\n"
                         "    var a = addNode(\"a\"); var a1 = a.addNode(\"a1\"); a1.addNode(\"a1x\"); a.addNode(\"a2\")\n"
                         "    addNode(\"b\").addNode(\"b1\")\n"
                         "}\n");
    QVERIFY(t);
    QVERIFY(QMetaObject::invokeMethod(t, "walk"));
    // Each node comes before its children, and a whole branch before the next sibling. Going level
    // by level would give a, b, a1, a2, b1, a1x instead.
    QCOMPARE(t->property("seen").toStringList(), (QStringList{"a", "a1", "a1x", "a2", "b", "b1"}));
}

void tst_TreeViews::iterateNonFunction_data()
{
    QTest::addColumn<QVariant>("action");
    QTest::newRow("number") << QVariant(5);
    // The text equals what typeof gives for a function, so a check that mixes up the value and its
    // type would let it through.
    QTest::newRow("text") << QVariant(QStringLiteral("function"));
    // An object with a member named call, as functions have, but one that cannot be called.
    QTest::newRow("object") << QVariant(QVariantMap{{"call", 1}});
}

void tst_TreeViews::iterateNonFunction()
{
    QFETCH(QVariant, action);
    QQuickItem* t = tree("Component.onCompleted: addNode(\"a\")\n");
    // The tree needs at least one node, otherwise iterate would have nothing to apply the action
    // to and the test would prove nothing.
    QVERIFY(t);
    BelvoTest::MessageCapture capture;
    QVariant result;
    // A true result only says that iterate was found and invoked. An exception thrown inside it
    // would appear as a warning of the QML engine, so the captured messages are compared as well.
    QVERIFY(QMetaObject::invokeMethod(t, "iterate", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, action)));
    QCOMPARE(capture.texts(QtWarningMsg), QStringList{});
    QCOMPARE(count(t), 1);
}

void tst_TreeViews::nodeOutsideTree()
{
    QQuickItem* ground = m_scene.item("Item { Node { objectName: \"lone\"; caption: \"Lone\" } }");
    QVERIFY(ground);
    QQuickItem* lone = findItem(ground, QStringLiteral("lone"));
    QVERIFY(lone);
    QCOMPARE(objectOf(call(lone, "findTree")), nullptr);
    // Children are made from the tree's delegate, so a node without a tree has nothing to make one
    // from and returns no object.
    QCOMPARE(objectOf(add(lone, QStringLiteral("child"))), nullptr);
    QCOMPARE(count(lone), 0);
    // The visual children are checked besides the list, so an item that was created but never
    // entered in nodes would be noticed.
    QCOMPARE(findItem(lone, QStringLiteral("nodes"))->childItems().size(), 0);
}

void tst_TreeViews::nodeSizes_data()
{
    QTest::addColumn<int>("children");
    QTest::addColumn<bool>("open");

    QTest::newRow("leaf") << 0 << false;
    // Opening a node without children leaves it one row high, although its empty column then
    // counts as visible.
    QTest::newRow("leaf asked to open") << 0 << true;
    QTest::newRow("two children, collapsed") << 2 << false;
    QTest::newRow("two children, open") << 2 << true;
    QTest::newRow("three children, open") << 3 << true;
}

void tst_TreeViews::nodeSizes()
{
    QFETCH(int, children);
    QFETCH(bool, open);
    QQuickItem* t = tree();
    QVERIFY(t);
    auto* node = qobject_cast<QQuickItem*>(objectOf(add(t, QStringLiteral("Floor"))));
    QVERIFY(node);
    for (int n = 0; n < children; ++n)
        add(node, QStringLiteral("Room %1").arg(n));
    node->setProperty("collapsed", !open);
    QQuickItem* button = findItem(node, QStringLiteral("expandButton"));
    QQuickItem* box = findItem(node, QStringLiteral("checkBox"));
    QQuickItem* caption = findItem(node, QStringLiteral("caption"));
    QQuickItem* column = findItem(node, QStringLiteral("nodes"));
    QVERIFY(button && box && caption && column);
    QCOMPARE(button->isEnabled(), children > 0);
    QCOMPARE(button->width(), cell());
    // The row runs button, gap, box, gap, caption. The box therefore starts at one cell and one
    // gap, and the caption at two of each; the children's column starts under the box.
    QCOMPARE(box->x(), cell() + gap());
    QCOMPARE(box->width(), cell());
    QCOMPARE(caption->x(), 2 * cell() + 2 * gap());
    QCOMPARE(column->x(), box->x());
    QCOMPARE(column->y(), cell() + gap());
    // The height is the node's own row, a gap, and the children with gaps between them only. With
    // three children that is 1 + 3 cells and 1 + 2 gaps, so four cells and three gaps.
    if (children > 0 && open) {
        // The column places its children when the window polishes it.
        QTRY_COMPARE(node->height(), cell() + gap() + children * cell() + (children - 1) * gap());
        QCOMPARE(node->width(), column->x() + column->width());
        QVERIFY(column->isVisible());
    } else {
        QCOMPARE(node->height(), cell());
        QCOMPARE(node->width(), caption->x() + caption->width());
        // The open leaf also ends up in this branch, so visibility is compared with open and not
        // simply with false.
        QCOMPARE(column->isVisible(), open);
    }
}

void tst_TreeViews::arrowsAndButton()
{
    QQuickItem* t = tree();
    QVERIFY(t);
    auto* node = qobject_cast<QQuickItem*>(objectOf(add(t, QStringLiteral("Floor"))));
    QVERIFY(node);
    // The expand button is enabled only for a node that has children, so without this one the
    // clicks on it would do nothing.
    add(node, QStringLiteral("Room"));
    QQuickItem* button = findItem(node, QStringLiteral("expandButton"));
    QVERIFY(button);
    // Reads the source through the button's img on each call, so the same lambda serves before and
    // after the click.
    const auto arrow = [&] { return QQmlProperty::read(button, QStringLiteral("img.source")).toUrl().toString(); };
    QCOMPARE(arrow(), QStringLiteral("image://orvel/Classic/Images/HistoryBar/arrow_right.svg"));
    QTest::mouseClick(t->window(), Qt::LeftButton, {}, sceneRect(button).center().toPoint());
    QCOMPARE(node->property("collapsed").toBool(), false);
    QCOMPARE(arrow(), QStringLiteral("image://orvel/Classic/Images/HistoryBar/arrow_down.svg"));
    // The caption row announces clicks, and not while it is not clickable.
    QSignalSpy clicked(node, SIGNAL(clicked()));
    QQuickItem* caption = findItem(node, QStringLiteral("caption"));
    QTest::mouseClick(t->window(), Qt::LeftButton, {}, sceneRect(caption).center().toPoint());
    QCOMPARE(clicked.count(), 1);
    node->setProperty("clickable", false);
    QCOMPARE(caption->opacity(), 0.3);
    QTest::mouseClick(t->window(), Qt::LeftButton, {}, sceneRect(caption).center().toPoint());
    QCOMPARE(clicked.count(), 1);
    // A node that is not clickable still opens and closes: clickable governs the caption row and
    // not the expand button.
    QTest::mouseClick(t->window(), Qt::LeftButton, {}, sceneRect(button).center().toPoint());
    QCOMPARE(node->property("collapsed").toBool(), true);
}

void tst_TreeViews::graphLines()
{
    QQuickItem* t = tree();
    QVERIFY(t);
    auto* node = qobject_cast<QQuickItem*>(objectOf(add(t, QStringLiteral("Floor"))));
    QVERIFY(node);
    auto* first = qobject_cast<QQuickItem*>(objectOf(add(node, QStringLiteral("Room 1"))));
    auto* second = qobject_cast<QQuickItem*>(objectOf(add(node, QStringLiteral("Room 2"))));
    QVERIFY(first && second);
    node->setProperty("collapsed", false);
    QQuickItem* column = findItem(node, QStringLiteral("nodes"));
    // The column places its children when the window polishes it.
    QTRY_COMPARE(second->y(), cell() + gap());
    const QRectF nodeRect = sceneRect(node);
    // A column of pixels halfway along the steps across to the children.
    const int x = int(nodeRect.left() + (cell() / 2 + column->x()) / 2);
    // Nine rows around the middle of the child's own row, enough to hold a stroke that spreads
    // over two rows or grows thicker.
    const auto rowBand = [&](QQuickItem* child) {
        const int y = int(sceneRect(child).top() + cell() / 2);
        return std::make_pair(y - 4, y + 4);
    };
    const QImage before = picture(QStringLiteral("tst_treeviews_lines_thin"));
    const QColor thin(0xB4BBCC);
    for (QQuickItem* child : {first, second}) {
        const auto band = rowBand(child);
        const QColor sum = columnSum(before, x, band.first, band.second);
        // A tolerance of 60 accepts red from 120 to 240 around 180. A missing line gives 0 and
        // fails, and two full rows give 360, cut to 255, which is 75 away and fails too.
        QVERIFY2(near(sum, thin, 60), qPrintable(sum.name()));
    }
    const double firstBefore = ink(before, x, rowBand(first).first, rowBand(first).second);
    const double secondBefore = ink(before, x, rowBand(second).first, rowBand(second).second);

    second->setProperty("checkState", int(Qt::Checked));
    const QImage after = picture(QStringLiteral("tst_treeviews_lines_checked"));
    const double firstAfter = ink(after, x, rowBand(first).first, rowBand(first).second);
    const double secondAfter = ink(after, x, rowBand(second).first, rowBand(second).second);
    // A pixel adds at most 1, so a one-pixel stroke that only became brighter could go from about
    // 0.8 to 1.0. Passing 1.5 times the old value, about 1.2, takes a thicker line.
    QVERIFY2(secondAfter > secondBefore * 1.5, qPrintable(QStringLiteral("%1 -> %2").arg(secondBefore).arg(secondAfter)));
    // Checking one child must leave its sibling's line as it was. The 0.2 allowed is about a
    // quarter of a thin line's ink.
    QVERIFY2(qAbs(firstAfter - firstBefore) < 0.2, qPrintable(QStringLiteral("%1 -> %2").arg(firstBefore).arg(firstAfter)));

    // Closed, the node hides its lines.
    node->setProperty("collapsed", true);
    QVERIFY(!findItem(node, QStringLiteral("lines"))->isVisible());
}

void tst_TreeViews::checkStates_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QList<bool>>("children");
    QTest::addColumn<int>("state");

    QTest::newRow("node and all children") << true << QList<bool>{true, true} << int(Qt::Checked);
    // With no children there is none left unselected, so the node's own selection is enough for a
    // full check.
    QTest::newRow("node without children") << true << QList<bool>{} << int(Qt::Checked);
    QTest::newRow("node and some children") << true << QList<bool>{true, false} << int(Qt::PartiallyChecked);
    QTest::newRow("node only") << true << QList<bool>{false} << int(Qt::PartiallyChecked);
    // The node's own selection decides first: while it is not selected, selected children do not
    // even make the box partially checked.
    QTest::newRow("children only") << false << QList<bool>{true, true} << int(Qt::Unchecked);
    QTest::newRow("nothing") << false << QList<bool>{false} << int(Qt::Unchecked);
}

void tst_TreeViews::checkStates()
{
    QFETCH(bool, selected);
    QFETCH(QList<bool>, children);
    QFETCH(int, state);
    QByteArray qml = "Rectangle { color: \"black\"; width: 600; height: 600\n"
                     "    SelectableTreeNode { objectName: \"node\"; x: 20; y: 20; expanded: true\n"
                     "        selected: " + QByteArray(selected ? "true" : "false") + "\n";
    // The children are written inside the outer node's braces, which are closed only after the
    // loop.
    for (bool child : children)
        qml += "        SelectableTreeNode { selected: " + QByteArray(child ? "true" : "false") + " }\n";
    qml += "    }\n}\n";
    QQuickItem* ground = m_scene.item(qml);
    QVERIFY(ground);
    QQuickItem* node = findItem(ground, QStringLiteral("node"));
    QVERIFY(node);
    QQuickItem* box = findItem(node, QStringLiteral("checkBox"));
    QVERIFY(box);
    QCOMPARE(box->property("checkState").toInt(), state);
    QCOMPARE(box->property("text").toString(), QStringLiteral("CheckBox Text!"));
    // This property looks at the children alone, whatever the node's own selection is, and is true
    // for an empty list.
    QCOMPARE(node->property("allChildSelected").toBool(), !children.contains(false));
}

void tst_TreeViews::toggleAnnounces()
{
    QQuickItem* ground = m_scene.item("Rectangle { color: \"black\"; width: 600; height: 600\n"
                                      "    SelectableTreeNode { objectName: \"node\"; x: 20; y: 20; displayText: \"Wing\"\n"
                                      "        SelectableTreeNode { selected: true } } }");
    QVERIFY(ground);
    QQuickItem* node = findItem(ground, QStringLiteral("node"));
    // findItem is called only when the node was found, so the one check of box covers both
    // lookups.
    QQuickItem* box = node ? findItem(node, QStringLiteral("checkBox")) : nullptr;
    QVERIFY(box);
    QSignalSpy toggled(node, SIGNAL(checkboxToggled()));
    QTest::mouseClick(node->window(), Qt::LeftButton, {}, sceneRect(box).center().toPoint());
    QCOMPARE(toggled.count(), 1);
    // The box keeps showing the node, whose owner decides what the toggle selects.
    QCOMPARE(box->property("checkState").toInt(), int(Qt::Unchecked));
    node->setProperty("selected", true);
    // The only child is selected already, so selecting the node takes the box straight to Checked
    // and not to PartiallyChecked.
    QCOMPARE(box->property("checkState").toInt(), int(Qt::Checked));
    QCOMPARE(box->property("text").toString(), QStringLiteral("Wing"));
}

void tst_TreeViews::collapseChildrenFirst()
{
    QQuickItem* ground = m_scene.item(
        "Rectangle { color: \"black\"; width: 600; height: 600\n"
        "    property var order: []\n"
        "    function note(n) { var o = order; o.push(n); order = o }\n"
        "    TreeNode { objectName: \"root\"; expanded: true\n"
        "        TreeNode { expanded: true; onExpandedChanged: note(\"c1\")\n"
        "            TreeNode { expanded: true; onExpandedChanged: note(\"g1\"); TreeNode {} } }\n"
        "        TreeNode { onExpandedChanged: note(\"c2\") }\n"
        "    }\n}\n");
    QVERIFY(ground);
    QQuickItem* root = findItem(ground, QStringLiteral("root"));
    QVERIFY(root);
    QVERIFY(QMetaObject::invokeMethod(root, "collapseChildren"));
    // The grandchild closes before its parent. c2 leaves no entry because its expanded did not
    // change, and the root stays open since only what lies below it is collapsed.
    QCOMPARE(ground->property("order").toStringList(), (QStringList{"g1", "c1"}));
    QCOMPARE(root->property("expanded").toBool(), true);
}

void tst_TreeViews::treeNodeLayout()
{
    QQuickItem* ground = m_scene.item("Rectangle { color: \"black\"; width: 600; height: 600\n"
                                      "    TreeNode { objectName: \"leaf\"; y: 300 }\n"
                                      "    TreeNode { objectName: \"parent\"; expanded: true; TreeNode {} TreeNode {} }\n"
                                      "}\n");
    QVERIFY(ground);
    QQuickItem* leaf = findItem(ground, QStringLiteral("leaf"));
    QQuickItem* parentNode = findItem(ground, QStringLiteral("parent"));
    QVERIFY(leaf && parentNode);
    // A TreeNode row is 1.17 cells high, unlike a Node's row of exactly one cell.
    const qreal row = cell() * 1.17;
    QQuickItem* leafButton = findItem(leaf, QStringLiteral("expandButton"));
    QVERIFY(!leafButton->isVisible());
    // The button of a leaf is hidden, but its place keeps half a row of width.
    QCOMPARE(findItem(leaf, QStringLiteral("buttonPlace"))->width(), row / 2);
    QCOMPARE(findItem(leaf, QStringLiteral("content"))->property("item").value<QObject*>()->property("text").toString(),
             QStringLiteral("Default text"));
    QCOMPARE(leaf->height(), row);
    // As wide as the ground it sits in, and as high as its row and its open children.
    QCOMPARE(leaf->width(), 600.0);
    QVERIFY(findItem(parentNode, QStringLiteral("expandButton"))->isVisible());
    // The parent's own row and two closed children of one row each, with no gaps between them.
    QCOMPARE(parentNode->height(), 3 * row);
    parentNode->setProperty("expanded", false);
    // Compared without waiting: the height has to follow expanded at once, with no polish of the
    // window in between.
    QCOMPARE(parentNode->height(), row);
    QCOMPARE(findItem(parentNode, QStringLiteral("children"))->height(), 0.0);
}

BELVO_SHELL_TEST_MAIN(tst_TreeViews)

#include "tst_treeviews.moc"
