/*
 * Builds bounding volume hierarchies from generated triangle soups and checks which triangles are
 * listed, how the boxes split and what rays hit. Most tests turn corners into a DadodSurface with
 * surfaceOf(), build a BVH from it and then look at the nodes or query it. walk() checks the whole
 * tree recursively, and intersect() is compared with a plain loop over the same triangles. Random
 * input comes from fixed seeds, so a failure repeats on the next run.
 */
#include <QRandomGenerator>
#include <QVector3D>

#include <cmath>
#include <functional>
#include <limits>

#include "support/TestMain.h"
#include "ui/scene/picking/BVH.h"
#include "ui/scene/surfaces/DadodSurface.h"
#include "ui/shell/grid/EngineGeometry.h"

using namespace Vesk::Orvel::Engine;

namespace {

using Corners = QVector<QVector3D>; // three per triangle

// Every corner becomes a vertex of its own, even where triangles share a point, so the indices
// simply count up: two triangles give 0 to 5.
DadodSurface surfaceOf(const Corners& corners, const QColor& color)
{
    DadodSurface surface;
    surface.fillColor = color;
    for (const QVector3D& p : corners) {
        // The index is taken before the vertex is appended, when size() is still the position the
        // vertex will get.
        surface.triangles.append(quint32(surface.vertices.size()));
        surface.vertices.append(Vertex(p, QVector3D(0, 0, 1)));
    }
    return surface;
}

// Small triangles spread over a box of the given size, the two extreme corners included so that
// the root box is exactly that box.
Corners spread(int count, const QVector3D& size)
{
    // A count of 0 gives no corners and a count of 1 only the triangle at the origin, so the box
    // has its full size from two triangles on.
    Corners corners;
    const QVector3D d(0.01f, 0.01f, 0.01f);
    if (count >= 1)
        corners << QVector3D() << QVector3D(d.x(), 0, 0) << QVector3D(0, d.y(), 0);
    if (count >= 2)
        corners << size << size - QVector3D(d.x(), 0, 0) << size - QVector3D(0, d.y(), 0);
    QRandomGenerator random(7);
    while (corners.size() < 3 * count) {
        // Base points stay below 0.9 of each extent, which leaves room for the 0.01 added to them:
        // with an extent of 10 the furthest corner is near 9.01, and the root box does not grow.
        const QVector3D p(float(random.bounded(size.x() * 0.9)), float(random.bounded(size.y() * 0.9)),
                          float(random.bounded(size.z() * 0.9)));
        corners << p << p + QVector3D(d.x(), 0, 0) << p + QVector3D(0, 0, d.z());
    }
    return corners;
}

float at(const QVector4D& v, int axis)
{
    return axis == 0 ? v.x() : axis == 1 ? v.y() : v.z();
}

// A missing node counts 0 and a lone leaf 1.
int depth(const BVHNode* node)
{
    if (!node)
        return 0;
    return 1 + std::max(depth(node->left.get()), depth(node->right.get()));
}

// Accepts null, so walk() can ask for a child's size without checking that the child exists.
quint32 subtreeSize(const BVHNode* node)
{
    return node ? node->count + subtreeSize(node->left.get()) + subtreeSize(node->right.get()) : 0;
}

int splitAxisOf(const AABB& box)
{
    const QVector4D e = box.max() - box.min();
    // Ties go to the earlier axis: extents (30, 40, 40) fail both tests for x, then y >= z holds
    // and the answer is 1.
    return e.x() >= e.y() && e.x() >= e.z() ? 0 : e.y() >= e.z() ? 1 : 2;
}

// Checks the tree's invariants below a node that covers [s, s + n); returns the first fault.
QString walk(const BVH& tree, const BVHNode* node, quint32 s, quint32 n)
{
    // With s = 0, n = 501 and children of 300 and 200 triangles, the left one owns [0, 300), the
    // right one [300, 500), and the node itself must start at 500 with a count of 1. The node must
    // not be null.
    const quint32 i = subtreeSize(node->left.get()), j = subtreeSize(node->right.get());
    // Left, then right, then the node's own triangles, covering the range exactly.
    if (node->start != s + i + j || node->start + node->count != s + n)
        return QStringLiteral("the ranges do not partition the node's range");
    const int axis = splitAxisOf(node->box);
    const float lo = at(node->box.min(), axis);
    // The boxes are compared below with exact equality, so the middle has to be computed with the
    // same rounding as in the build. Another formula for it, such as half the sum of both ends,
    // could differ in the last bit and report a fault in a sound tree.
    const float mid = lo + at(node->box.max() - node->box.min(), axis) * 0.5f;
    // More than kLeafSize triangles may stay in a leaf only when the middle is not strictly inside
    // the box. That happens with a zero extent, where mid equals lo, and between neighbouring
    // floats, where mid rounds to one of the ends.
    if (!node->left && !node->right && n > BVH::kLeafSize && mid > lo && mid < at(node->box.max(), axis))
        return QStringLiteral("a leaf over the size whose box could be halved");
    // The whole range is checked, the children's triangles included, so a triangle filed in the
    // wrong half is found at the child's box.
    for (quint32 k = s; k < s + n; ++k)
        if (!node->box.contains(tree.triangles()[k]))
            return QStringLiteral("a triangle outside its subtree's box");
    // Children are the geometric halves, never shrunk to their triangles.
    for (int a = 0; a < 3; ++a) {
        // Only the split axis is cut at mid; on the other two the child keeps the parent's limits.
        // A missing child is allowed, since all triangles may fall into one half.
        if (node->left
            && (at(node->left->box.min(), a) != at(node->box.min(), a)
                || at(node->left->box.max(), a) != (a == axis ? mid : at(node->box.max(), a))))
            return QStringLiteral("a left box that is not the lower half");
        if (node->right
            && (at(node->right->box.min(), a) != (a == axis ? mid : at(node->box.min(), a))
                || at(node->right->box.max(), a) != at(node->box.max(), a)))
            return QStringLiteral("a right box that is not the upper half");
    }
    if (node->left) {
        const QString fault = walk(tree, node->left.get(), s, i);
        if (!fault.isEmpty())
            return fault;
    }
    // An empty string means no fault, here and for the caller. The right child's range begins
    // where the left one's ends.
    return node->right ? walk(tree, node->right.get(), s + i, j) : QString();
}

} // namespace

class tst_BVH : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Only constructions with alpha 255 or no colour are expected in the list, and a root only
    // from three listed triangles on. The counts of several constructions add up.
    void buffers_data()
    {
        QTest::addColumn<QVector<int>>("triangleCounts");
        QTest::addColumn<QVector<int>>("alphas"); // -1: no colour
        QTest::addColumn<int>("listed");
        QTest::addColumn<bool>("tree");
        QTest::addColumn<bool>("split");

        QTest::newRow("no constructions") << QVector<int>{} << QVector<int>{} << 0 << false << false;
        QTest::newRow("all translucent") << QVector<int>{5, 5} << QVector<int>{254, 0} << 0 << false << false;
        QTest::newRow("one opaque triangle") << QVector<int>{1, 9} << QVector<int>{255, 128} << 1 << false << false;
        QTest::newRow("two opaque triangles") << QVector<int>{1, 1} << QVector<int>{255, 255} << 2 << false << false;
        QTest::newRow("three make a root leaf") << QVector<int>{2, 1} << QVector<int>{255, 255} << 3 << true << false;
        QTest::newRow("no colour counts as opaque") << QVector<int>{3} << QVector<int>{-1} << 3 << true << false;
        QTest::newRow("500 stay a leaf") << QVector<int>{500} << QVector<int>{255} << 500 << true << false;
        // The opaque triangles make 250 + 251 = 501, one more than the leaf of the row before; the
        // 40 with alpha 200 are left out.
        QTest::newRow("501 split") << QVector<int>{250, 251, 40} << QVector<int>{255, 255, 200} << 501 << true << true;
    }

    void buffers()
    {
        QFETCH(QVector<int>, triangleCounts);
        QFETCH(QVector<int>, alphas);
        QFETCH(int, listed);
        QFETCH(bool, tree);
        QFETCH(bool, split);

        QVector<DadodSurface> constructions;
        for (int k = 0; k < triangleCounts.size(); ++k) {
            QColor color(Qt::gray);
            // A default-made QColor is invalid, which is how a construction without a colour looks
            // to the build.
            if (alphas[k] < 0)
                color = QColor();
            else
                color.setAlpha(alphas[k]);
            constructions << surfaceOf(spread(triangleCounts[k], QVector3D(100, 50, 30)), color);
        }
        BVH bvh;
        bvh.build(constructions);
        QCOMPARE(int(bvh.triangles().size()), listed);
        QCOMPARE(bvh.root() != nullptr, tree);
        if (tree) {
            QCOMPARE(bvh.root()->left || bvh.root()->right, split);
            // The root's own triangles close the list, so start plus count gives the total whether
            // or not the root was split.
            QCOMPARE(bvh.root()->start + bvh.root()->count, quint32(listed));
            if (!split)
                QCOMPARE(bvh.root()->count, quint32(listed));
        }
        // A ray through the middle of the whole soup's box.
        const SelectionRay ray(QVector3D(-10, 25, 15), QVector3D(110, 25, 15));
        // With one or two triangles listed there is still no root, and the query must answer false
        // without one. Rows that have a tree are not queried here.
        if (!tree)
            QVERIFY(!bvh.intersect(ray));
    }

    void splitAxis_data()
    {
        QTest::addColumn<QVector3D>("size");
        QTest::addColumn<int>("axis");

        QTest::newRow("equal extents: x") << QVector3D(40, 40, 40) << 0;
        QTest::newRow("y and z equal, x shorter: y") << QVector3D(30, 40, 40) << 1;
        QTest::newRow("x and y equal, z shorter: x") << QVector3D(40, 40, 10) << 0;
        QTest::newRow("z longest") << QVector3D(40, 30, 50) << 2;
        QTest::newRow("y longest") << QVector3D(10, 60, 50) << 1;
    }

    void splitAxis()
    {
        QFETCH(QVector3D, size);
        QFETCH(int, axis);
        BVH bvh;
        // 501 triangles are the fewest that make the root split.
        bvh.build({surfaceOf(spread(501, size), Qt::gray)});
        // Both halves are sure to hold something: spread() puts one triangle at the origin and one
        // at the far corner.
        QVERIFY(bvh.root() && bvh.root()->left && bvh.root()->right);
        const AABB& lower = bvh.root()->left->box;
        const AABB& upper = bvh.root()->right->box;
        for (int a = 0; a < 3; ++a) {
            // For (30, 40, 40) the split is on y, so the lower box must end at (30, 20, 40) and
            // the upper one begin at (0, 20, 0).
            const float half = a == axis ? size[a] * 0.5f : size[a];
            QCOMPARE(at(lower.max(), a), half);
            QCOMPARE(at(upper.min(), a), a == axis ? half : 0.0f);
        }
    }

    // With the soup over x 0..100, the split plane is x = 50.
    void planeAndStraddlers()
    {
        // 499 triangles and the two special ones make 501, enough for one split. None of the 499
        // may cross x = 50, or the root would keep more than the straddler; the fixed seed in
        // spread() keeps that stable.
        Corners corners = spread(499, QVector3D(100, 10, 10));
        const Corners inPlane{{50, 1, 1}, {50, 2, 1}, {50, 1, 2}};
        const Corners straddler{{49, 5, 5}, {51, 5, 5}, {50, 6, 5}};
        corners << straddler << inPlane;
        BVH bvh;
        bvh.build({surfaceOf(corners, Qt::gray)});
        const BVHNode* root = bvh.root();
        QVERIFY(root && root->left && root->right);
        QCOMPARE(at(root->left->box.max(), 0), 50.0f);
        // The straddler is the root's only own triangle, after both children's ranges.
        QCOMPARE(root->count, 1u);
        QCOMPARE(root->start, 500u);
        QCOMPARE(bvh.triangles()[500].corners[0].toVector3D(), straddler[0]);
        // The triangle in the plane fits both halves and went to the lower one.
        bool lower = false;
        // The build reorders the triangles, so the one in the plane is recognised by its first
        // corner. Only the left subtree is searched: finding it there shows that it went to the
        // lower half.
        std::function<void(const BVHNode*)> find = [&](const BVHNode* node) {
            for (quint32 k = node->start; k < node->start + node->count; ++k)
                lower = lower || bvh.triangles()[k].corners[0].toVector3D() == inPlane[0];
            if (node->left)
                find(node->left.get());
            if (node->right)
                find(node->right.get());
        };
        find(root->left.get());
        QVERIFY(lower);
    }

    void invariants_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("count");
        QTest::addColumn<QVector3D>("size");
        QTest::addColumn<float>("largest");

        QTest::newRow("small triangles in a cube") << 1u << 3000 << QVector3D(100, 100, 100) << 2.0f;
        QTest::newRow("large triangles, many straddle") << 2u << 3000 << QVector3D(100, 100, 100) << 60.0f;
        QTest::newRow("a flat slab") << 3u << 4000 << QVector3D(500, 300, 0) << 10.0f;
        QTest::newRow("a tall thin column") << 4u << 2500 << QVector3D(5, 5, 900) << 3.0f;
    }

    void invariants()
    {
        QFETCH(quint32, seed);
        QFETCH(int, count);
        QFETCH(QVector3D, size);
        QFETCH(float, largest);
        QRandomGenerator random(seed);
        // Draws from 0 up to the extent. A zero extent gives 0 without a draw, which keeps the
        // slab flat in z.
        auto coordinate = [&](float extent) { return extent > 0 ? float(random.bounded(double(extent))) : 0.0f; };
        Corners corners;
        for (int k = 0; k < 3 * count; ++k) {
            // The first corner of each triangle is drawn anew and the other two start from it: for
            // k = 7, k - k % 3 is 6, the first corner of the third triangle.
            const QVector3D base = k % 3 == 0 ? QVector3D(coordinate(size.x()), coordinate(size.y()), coordinate(size.z()))
                                              : corners[k - k % 3];
            // Each offset is limited by the box's own extent too, so the slab stays flat. Offsets
            // are never negative, so triangles may reach past the size, up to about 160 in the
            // cube with 60-wide triangles.
            const QVector3D offset(coordinate(std::min(largest, size.x())), coordinate(std::min(largest, size.y())),
                                   coordinate(std::min(largest, size.z())));
            corners << (k % 3 == 0 ? base : base + offset);
        }
        BVH bvh;
        bvh.build({surfaceOf(corners, Qt::gray)});
        QVERIFY(bvh.root());
        QVERIFY(bvh.root()->left || bvh.root()->right);
        const QString fault = walk(bvh, bvh.root(), 0, quint32(bvh.triangles().size()));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        // The tree answers as a walk over every triangle does.
        for (int q = 0; q < 60; ++q) {
            const QVector3D from(coordinate(size.x()), coordinate(size.y()), coordinate(size.z()));
            const QVector3D to(coordinate(size.x()), coordinate(size.y()), coordinate(size.z()));
            // The shifts make the segment cross the slab: its triangles lie in z = 0 and the
            // segment runs from z = -1 to z = 1. Without them it would lie in the plane itself.
            const SelectionRay ray(from - QVector3D(0, 0, 1), to + QVector3D(1, 1, 1));
            bool brute = false;
            // The plain loop uses no boxes, so a difference from intersect() points to a subtree
            // that was wrongly skipped or wrongly entered.
            for (const Triangle& t : bvh.triangles())
                brute = brute || LineCrossTriangle(ray, t.corners[0], t.corners[1], t.corners[2]);
            QCOMPARE(bvh.intersect(ray), brute);
        }
    }

    // A box that cannot be halved ends the split: on one point it is a leaf at once, and one
    // far triangle makes the halving go on only until the float runs out. Far enough away, every
    // level of that run keeps all the point's triangles in one half, the lower or the upper.
    void endlessSplit_data()
    {
        QTest::addColumn<bool>("farTriangle");
        QTest::addColumn<float>("far");
        QTest::newRow("600 triangles on one point") << false << 0.0f;
        QTest::newRow("600 on one point and one far away") << true << 900.0f;
        QTest::newRow("600 on one point, one far above") << true << 1e15f;
        QTest::newRow("600 on one point, one far below") << true << -1e15f;
    }

    void endlessSplit()
    {
        QFETCH(bool, farTriangle);
        QFETCH(float, far);
        const QVector3D point(3, 4, 5);
        // 1800 equal corners are 600 triangles without area, more than a leaf normally holds, and
        // no split can part them.
        Corners corners(1800, point);
        // The side grows with the distance, or rounding would swallow it: near 1e15 neighbouring
        // floats are about 6.7e7 apart, so a side of 1 would vanish. At 900 the side is exactly 1.
        const float side = std::abs(far) / 900;
        const QVector3D corner(far, far, far);
        if (farTriangle)
            corners << corner << corner + QVector3D(side, 0, 0) << corner + QVector3D(0, side, 0);
        BVH bvh;
        bvh.build({surfaceOf(corners, Qt::gray)});
        QVERIFY(bvh.root());
        if (!farTriangle)
            QVERIFY(!bvh.root()->left && !bvh.root()->right);
        // From 1e15 down to the float spacing near the point takes about 70 halvings on each axis,
        // some 210 levels over the three, so 1000 leaves ample room and still catches a runaway
        // split.
        QVERIFY2(depth(bvh.root()) < 1000, qPrintable(QString::number(depth(bvh.root()))));
        const QString fault = walk(bvh, bvh.root(), 0, quint32(bvh.triangles().size()));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // Degenerate triangles are never crossed; the far one is, where the float still holds the
        // segment's crossing. The tree answers as a walk over every triangle does.
        QVERIFY(!bvh.intersect(SelectionRay(point - QVector3D(1, 1, 1), point + QVector3D(1, 1, 1))));
        // 0.2 + 0.2 is below 1, so the point is inside the right-angled triangle and away from its
        // edges. At 900 it is (900.2, 900.2, 900), and the segment passes it along z from -100 to
        // 1900.
        const QVector3D inside = corner + QVector3D(0.2f, 0.2f, 0) * side;
        const SelectionRay ray(inside - QVector3D(0, 0, 1000 * side), inside + QVector3D(0, 0, 1000 * side));
        bool brute = false;
        for (const Triangle& t : bvh.triangles())
            brute = brute || LineCrossTriangle(ray, t.corners[0], t.corners[1], t.corners[2]);
        QCOMPARE(bvh.intersect(ray), brute);
        // Only near distances have a result known beforehand: a hit with the far triangle, none
        // without it. At 1e15 the tree has only to agree with the loop.
        if (std::abs(far) < 1e4f)
            QCOMPARE(bvh.intersect(ray), farTriangle);
    }

    void query_data()
    {
        QTest::addColumn<QVector3D>("from");
        QTest::addColumn<QVector3D>("to");
        QTest::addColumn<bool>("hit");

        // A wall of 600 triangles in the plane y = 0, over x 0..100 and z 0..100.
        QTest::newRow("through the wall") << QVector3D(50, -10, 50) << QVector3D(50, 10, 50) << true;
        QTest::newRow("ending before the wall") << QVector3D(50, -10, 50) << QVector3D(50, -0.5f, 50) << false;
        QTest::newRow("starting beyond the wall, pointing away") << QVector3D(50, 5, 50) << QVector3D(50, 20, 50) << false;
        QTest::newRow("passing beside the wall") << QVector3D(150, -10, 50) << QVector3D(150, 10, 50) << false;
        // The point lies on the wall, yet a segment without length counts as no crossing.
        QTest::newRow("zero direction on the wall") << QVector3D(50, 0, 50) << QVector3D(50, 0, 50) << false;
        // Halfway along, the segment is at (50, 0, 50), inside the wall.
        QTest::newRow("oblique through the wall") << QVector3D(0, -50, 0) << QVector3D(100, 50, 100) << true;
    }

    void query()
    {
        QFETCH(QVector3D, from);
        QFETCH(QVector3D, to);
        QFETCH(bool, hit);
        Corners wall;
        for (int i = 0; i < 20; ++i)
            for (int k = 0; k < 15; ++k) {
                // 20 columns of 15 cells with two triangles each make 600, enough for a split. One
                // row's z1 and the next row's z0 come from the same expression, so they are the
                // same float and the wall has no gaps.
                const float x0 = i * 5.0f, x1 = x0 + 5, z0 = k * 100.0f / 15, z1 = (k + 1) * 100.0f / 15;
                wall << QVector3D(x0, 0, z0) << QVector3D(x1, 0, z0) << QVector3D(x1, 0, z1);
                wall << QVector3D(x0, 0, z0) << QVector3D(x1, 0, z1) << QVector3D(x0, 0, z1);
            }
        BVH bvh;
        bvh.build({surfaceOf(wall, Qt::white)});
        QVERIFY(bvh.root() && bvh.root()->left);
        QCOMPARE(bvh.intersect(SelectionRay(from, to)), hit);
    }

    // The box test answers for the endless line: length and sense of the direction do not matter,
    // and a box behind the start is still hit. The rows of query() show that the tree's own answer
    // does respect both ends of the segment.
    void boxTest_data()
    {
        QTest::addColumn<QVector3D>("start");
        QTest::addColumn<QVector3D>("dir");
        QTest::addColumn<bool>("hit");

        // The box 0..10 on every axis.
        QTest::newRow("along x, inside the y and z ranges") << QVector3D(-5, 5, 5) << QVector3D(1, 0, 0) << true;
        QTest::newRow("along x, beside the box") << QVector3D(-5, 11, 5) << QVector3D(1, 0, 0) << false;
        // Touching counts: y = 10 and z = 10 are the box's limits and still belong to it.
        QTest::newRow("along x, on the box's edge") << QVector3D(-5, 10, 10) << QVector3D(1, 0, 0) << true;
        QTest::newRow("along x from inside, pointing away") << QVector3D(5, 5, 5) << QVector3D(-0.001f, 0, 0) << true;
        QTest::newRow("box behind the start") << QVector3D(20, 5, 5) << QVector3D(1, 0, 0) << true;
        // With no movement along x, the start's x decides alone: -1 is outside 0..10 and misses,
        // while 3 in the next row is inside and hits.
        QTest::newRow("in the y-z plane, x outside") << QVector3D(-1, -5, -5) << QVector3D(0, 1, 1) << false;
        QTest::newRow("in the y-z plane, x inside") << QVector3D(3, -5, -5) << QVector3D(0, 1, 1) << true;
        QTest::newRow("zero direction inside") << QVector3D(5, 5, 5) << QVector3D(0, 0, 0) << false;
        // The line is x = -5 + t, y = 14 + t. It is within the box's x range for t from 5 to 15
        // and within its y range for t from -14 to -4; these never overlap, so it misses.
        QTest::newRow("oblique, passing a corner") << QVector3D(-5, 14, 5) << QVector3D(1, 1, 0) << false;
    }

    void boxTest()
    {
        QFETCH(QVector3D, start);
        QFETCH(QVector3D, dir);
        QFETCH(bool, hit);
        const AABB box(QVector4D(0, 0, 0, 1), QVector4D(10, 10, 10, 1));
        QCOMPARE(box.intersect(SelectionRay(start, start + dir)), hit);
    }

    void bounds()
    {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        AABB box;
        box.setBounds(QVector4D(0, 0, 0, 7), QVector4D(1, 1, 1, 8));
        // A NaN component changes neither limit, while the other components still count: y = 2
        // raises the maximum and z = -1 lowers the minimum. The fourth component stays 7 and 8
        // whatever the update carries.
        box.updateBounds(QVector4D(nan, 2, -1, 9));
        QCOMPARE(box.min(), QVector4D(0, 0, -1, 7));
        QCOMPARE(box.max(), QVector4D(1, 2, 1, 8));
        box.updateBounds(QVector4D(-3, nan, nan, 0));
        QCOMPARE(box.min(), QVector4D(-3, 0, -1, 7));

        std::vector<Triangle> list{{{QVector4D(5, 5, 5, 1), QVector4D(6, 4, 5, 1), QVector4D(5, 5, 9, 1)}},
                                   {{QVector4D(2, 8, 5, 1), QVector4D(5, 5, 5, 1), QVector4D(5, 5, 5, 1)}}};
        // Starts afresh instead of widening the old box: the minimum x goes from -3 up to 2, and
        // the fourth component is now that of the corners.
        box.findMinMax(list);
        QCOMPARE(box.min(), QVector4D(2, 4, 5, 1));
        QCOMPARE(box.max(), QVector4D(6, 8, 9, 1));
        // Limits are inclusive: this triangle touches y = 4 and z = 9. The next one has two
        // corners exactly on the box's corners and fails only by z = 9.01.
        QVERIFY(box.contains(list[0]));
        QVERIFY(!box.contains({{QVector4D(2, 4, 5, 1), QVector4D(6, 8, 9, 1), QVector4D(6, 8, 9.01f, 1)}}));
    }
};

// The class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included after it.
BELVO_TEST_MAIN(tst_BVH)
#include "tst_bvh.moc"
