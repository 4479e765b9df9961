/*
 * Checks how model records and raw float arrays become surfaces, how centre, flatness and vertex
 * order are computed, and that the three built-in billboard meshes are well formed. A slot whose
 * name ends in _data fills a table, and the slot of the same name runs once per row, fetching the
 * columns by name. Surfaces from records start as JSON that is loaded into a project, so the
 * constructors get parsed records. The project root must outlive the references taken from it.
 * Geometry tests skip the JSON and build their vertices directly.
 */
#include <QVector3D>

#include <cmath>
#include <limits>
#include <map>

#include "model/Model.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "ui/scene/surfaces/SGSurface.h"
#include "ui/scene/surfaces/BuiltinSurfaces.h"
#include "ui/scene/surfaces/DadodSurface.h"
#include "ui/scene/surfaces/NavigationSurface.h"
#include "SceneFixtures.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Engine;
using namespace BelvoTest;

// QFETCH and addColumn carry values in a QVariant, which needs the type declared. The macro has to
// stand at global scope, before the first use of Vertex as a column type.
Q_DECLARE_METATYPE(Vesk::Orvel::Engine::Vertex)

namespace {

using Indices = QVector<quint32>;
using Heights = QVector<float>;

// A surface whose vertices stand at the given heights on a line, with the given triangles.
DadodSurface atHeights(const Heights& heights, const Indices& triangles)
{
    DadodSurface surface;
    // x is the index and y alternates between 0 and 1, so three neighbouring vertices never fall
    // on one line seen from above. Heights {0, 3, 6} give (0,0,0), (1,1,3) and (2,0,6). The normal
    // stays (0,0,1) whatever the slope.
    for (int k = 0; k < heights.size(); ++k)
        surface.vertices.append(Vertex(float(k), float(k % 2), heights[k], 0, 0, 1));
    surface.triangles = triangles;
    return surface;
}

// All three corners have z = 0. navigationFromRecord() counts on that for its level surface, so a
// changed height here can turn its flat() check.
const QByteArray kTriangleSub = subsurfaceJson(vertexBlobHex({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), indexBlobHex({0, 1, 2}), 3);

// Position pairs of an edge, the smaller first.
using Edge = QPair<QVector3D, QVector3D>;

// Orders by x, then y, then z, as vectorOrderings() checks for the same operator. EdgeLess and the
// sorting of edge ends in billboards() must share this one order, or equal edges would get
// different keys.
bool vectorLess(const QVector3D& a, const QVector3D& b)
{
    return ::operator<(a, b);
}

// Gives std::map the strict weak ordering it needs: the first ends decide, and the second ends
// count only when the first are equivalent.
struct EdgeLess
{
    bool operator()(const Edge& a, const Edge& b) const
    {
        // Being less in either direction means that the first ends differ. When neither holds they
        // have equal coordinates, and the comparison falls through to the second ends.
        if (vectorLess(a.first, b.first) || vectorLess(b.first, a.first))
            return vectorLess(a.first, b.first);
        return vectorLess(a.second, b.second);
    }
};

} // namespace

// There is no init or cleanup slot: each test builds its own surfaces, so rows and tests can run
// in any order or alone.
class tst_Surfaces : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void records_data()
    {
        QTest::addColumn<QByteArray>("model");
        // The character code of the record's Signature: "S" gives 83 and "C" gives 67. A
        // construction has none and is expected to report -1.
        QTest::addColumn<int>("signature");
        QTest::addColumn<bool>("writeToDepth");
        // An invalid QColor() stands for a record without a colour. Its alpha still reads 255,
        // which is why alpha has a column of its own.
        QTest::addColumn<QColor>("fillColor");
        // The alpha the picking tree and the shaders see.
        QTest::addColumn<int>("alpha");

        QTest::newRow("enginery surface S") << QByteArray("{\"id\": 1, \"engineries\": [{\"DeviceId\": 5, \"Signature\": \"S\", "
                                                          "\"subsurfaces\": [" + kTriangleSub + "]}]}")
                                            << 83 << false << QColor() << 255;
        QTest::newRow("enginery surface C") << QByteArray("{\"id\": 1, \"engineries\": [{\"DeviceId\": 5, \"Signature\": \"C\", "
                                                          "\"subsurfaces\": [" + kTriangleSub + "]}]}")
                                            << 67 << false << QColor() << 255;
        // The eight-digit form puts alpha first: #80102030 is alpha 0x80, red 0x10, green 0x20,
        // blue 0x30.
        QTest::newRow("construction with a colour")
            << QByteArray("{\"id\": 1, \"constructions\": [{\"color\": \"#80102030\", \"subsurfaces\": [" + kTriangleSub + "]}]}")
            << -1 << true << QColor(0x10, 0x20, 0x30, 0x80) << 0x80;
        QTest::newRow("construction without a colour: opaque black")
            << QByteArray("{\"id\": 1, \"constructions\": [{\"subsurfaces\": [" + kTriangleSub + "]}]}") << -1 << true
            << QColor() << 255;
    }

    void records()
    {
        QFETCH(QByteArray, model);
        QFETCH(int, signature);
        QFETCH(bool, writeToDepth);
        QFETCH(QColor, fillColor);
        QFETCH(int, alpha);

        // The helper takes a JSON array of models, so the row's single model is wrapped in
        // brackets, and exactly one model must come back.
        const auto root = projectWithModels("[" + model + "]");
        QVERIFY(root && root->models().size() == 1);
        const Zir::Model& record = *root->models().first();
        // Capturing starts after the project is loaded, so the empty list below speaks of building
        // the surface and not of parsing.
        MessageCapture cap;
        // Each row holds either one enginery or one construction, so an empty enginery list is
        // enough to pick the constructor.
        const DadodSurface surface = record.get_engineries().isEmpty()
            ? DadodSurface(record.get_constructions().first().constData())
            : DadodSurface(record.get_engineries().first().constData());
        QCOMPARE(cap.texts(QtWarningMsg), QStringList());
        QCOMPARE(surface.signature, signature);
        QCOMPARE(surface.writeToDepth, writeToDepth);
        QCOMPARE(surface.fillColor, fillColor);
        QCOMPARE(surface.fillColor.alpha(), alpha);
        // For a missing colour the red, green and blue parts must still read as zero, because code
        // that ignores validity would draw with them. Alpha is masked out here, as it was compared
        // above.
        if (!fillColor.isValid()) {
            QCOMPARE(surface.fillColor.rgb() & 0xffffff, 0u);
        }
        // No edge colour is given by a record, so it stays invalid. Surfaces from raw arrays
        // differ: rawArrays() expects the valid colour Qt::transparent.
        QCOMPARE(surface.edgeColor, QColor());
        QVERIFY(surface.enabled);
        QVERIFY(surface.useLight);
        QCOMPARE(surface.lineWidth, 2.0f);
        QCOMPARE(surface.edgeThickness, 1.0f);
        QCOMPARE(surface.triangles, (Indices{0, 1, 2}));
    }

    // The warning of a device surface that lost indices names its device.
    void droppedIndicesNameTheirOwner()
    {
        // There is one vertex, so index 9 points past the end. The whole triangle goes with it,
        // not just the bad index, which is why both warnings speak of 3 and the device surface
        // ends with no triangles.
        const QByteArray bad = subsurfaceJson(vertexBlobHex({{0, 0, 0}}), indexBlobHex({0, 0, 9}), 3);
        const auto root = projectWithModels(
            "[{\"id\": 1, \"engineries\": [{\"DeviceId\": 77, \"Signature\": \"S\", \"subsurfaces\": [" + bad
            + "]}], \"navigations\": [{\"LocationId\": 12, \"subsurfaces\": [" + bad + "]}]}]");
        QVERIFY(root && root->models().size() == 1);
        MessageCapture cap;
        // The device surface is built before the navigation surface, and the warnings are read by
        // position in that order.
        const DadodSurface device(root->models().first()->get_engineries().first().constData());
        const NavigationSurface navigation(root->models().first()->get_navigations().first());
        const QStringList warnings = cap.texts(QtWarningMsg);
        QCOMPARE(warnings.size(), 2);
        QVERIFY2(warnings[0].contains(QStringLiteral("enginery surface of device 77: 3 ")), qPrintable(warnings[0]));
        QVERIFY2(warnings[1].contains(QStringLiteral("navigation surface of location 12: 3 ")), qPrintable(warnings[1]));
        QVERIFY(device.triangles.isEmpty());
        QCOMPARE(navigation.locId(), 12);
        QVERIFY(!navigation.neightbour());
    }

    // The counts passed are of array elements, not of vertices: 12 floats at six per vertex
    // (position, then normal) make 2 vertices, and 3 is the number of indices.
    void rawArrays()
    {
        const float floats[] = {1, 2, 3, 0, 0, 1, 4, 5, 6, 0, 1, 0};
        const unsigned short indices[] = {1, 0, 1};
        const DadodSurface surface(floats, indices, 12, 3);
        QCOMPARE(surface.vertices.size(), 2);
        QCOMPARE(surface.vertices[1], Vertex(4, 5, 6, 0, 1, 0));
        // The array has no fourth coordinate, so w must be filled in as 1.
        QCOMPARE(surface.vertices[0].position.w(), 1.0f);
        // The indices keep their order and repeats, widened from unsigned short to quint32.
        QCOMPARE(surface.triangles, (Indices{1, 0, 1}));
        QVERIFY(!surface.hasContour());
        QCOMPARE(surface.fillColor, QColor(Qt::transparent));
        QCOMPARE(surface.edgeColor, QColor(Qt::transparent));
        QVERIFY(surface.writeToDepth);
        QCOMPARE(surface.signature, -1);
    }

    void syncCopiesColoursAndFlagsOnly()
    {
        DadodSurface surface;
        // The values set here differ from those records() expects of a fresh surface (line width
        // 2, edge thickness 1, lighting on), so a field that is not copied shows up.
        surface.fillColor = Qt::red;
        surface.edgeColor = Qt::blue;
        surface.useLight = false;
        surface.lineWidth = 7;
        surface.edgeThickness = 3;
        surface.writeToDepth = false;
        surface.enable(false);
        surface.fillCmd.set(4, 1, 2);
        surface.contourCmd.set(1, 3, 4);

        SG::Surface copy;
        // The target starts with the opposite switch and with other draw commands than the source.
        // If sync() copied them, the last checks would see 1, 2 and 3 in place of 10, 20 and 30.
        copy.enabled = true;
        copy.fillCmd.set(4, 10, 20);
        copy.contourCmd.set(1, 30, 40);
        surface.sync(copy);
        QCOMPARE(copy.fillColor, QColor(Qt::red));
        QCOMPARE(copy.edgeColor, QColor(Qt::blue));
        QCOMPARE(copy.useLight, false);
        QCOMPARE(copy.lineWidth, 7.0f);
        QCOMPARE(copy.edgeThickness, 3.0f);
        QCOMPARE(copy.writeToDepth, false);
        // Neither the picking switch nor the draw commands travel.
        QCOMPARE(copy.enabled, true);
        QCOMPARE(copy.fillCmd.first, 10u);
        QCOMPARE(copy.fillCmd.count, 20u);
        QCOMPARE(copy.contourCmd.first, 30u);
    }

    void drawCommand()
    {
        es3DrawCmd cmd;
        // The fields are unsigned, so one sum of zero stands for three cleared fields of a new
        // command.
        QCOMPARE(cmd.mode + cmd.first + cmd.count, 0u);
        // The arguments go mode, first, count, while the struct stores count before first.
        // Distinct numbers make a swap of the two visible.
        cmd.set(4, 12, 300);
        QCOMPARE(cmd.mode, 4u);
        QCOMPARE(cmd.first, 12u);
        QCOMPARE(cmd.count, 300u);
        // The record's field order: mode, count, first.
        static_assert(offsetof(es3DrawCmd, count) == 4 && offsetof(es3DrawCmd, first) == 8, "field order");
    }

    void calcCenter_data()
    {
        QTest::addColumn<Heights>("heights");
        QTest::addColumn<Indices>("triangles");
        QTest::addColumn<QVector3D>("center");

        // With no indices there is nothing to divide by, and the result must be the zero vector
        // instead of NaN.
        QTest::newRow("no triangles") << Heights{5, 6, 7} << Indices{} << QVector3D();
        // The corners (0,0,0), (1,1,3) and (2,0,6) add up to (3,1,9), and a third of that is (1,
        // 1/3, 3).
        QTest::newRow("one triangle") << Heights{0, 3, 6} << Indices{0, 1, 2} << QVector3D(1, 1.0f / 3, 3);
        // Vertex 2 is named twice, so it weighs twice; vertex 3 is not named at all.
        QTest::newRow("repeated indices count each time")
            << Heights{0, 0, 8, 100} << Indices{0, 1, 2, 2, 1, 2} << QVector3D(8.0f / 6, 2.0f / 6, 24.0f / 6);
    }

    void calcCenter()
    {
        QFETCH(Heights, heights);
        QFETCH(Indices, triangles);
        QFETCH(QVector3D, center);
        const QVector3D got = atHeights(heights, triangles).calcCenter();
        // The distance is compared with a small tolerance because thirds and sixths have no exact
        // float value. The message prints the centre that was computed.
        QVERIFY2((got - center).length() < 1e-5f, qPrintable(QStringLiteral("%1 %2 %3").arg(got.x()).arg(got.y()).arg(got.z())));
    }

    void flatness_data()
    {
        QTest::addColumn<Heights>("heights");
        QTest::addColumn<Indices>("triangles");
        QTest::addColumn<bool>("flat");

        // A surface is flat when no two corners of the same triangle differ in height by more than
        // 1.0. The limit itself still counts as flat, as the next row shows.
        QTest::newRow("level") << Heights{3, 3, 3} << Indices{0, 1, 2} << true;
        QTest::newRow("corners exactly 1.0 apart") << Heights{0, 1, 0.5f} << Indices{0, 1, 2} << true;
        QTest::newRow("a rise of 1.5") << Heights{0, 0, 1.5f} << Indices{0, 1, 2} << false;
        // The three differences are 0.5, 1.01 and 0.51. Just the pair of second and third corner
        // passes the limit, so a check that compares with the first corner alone would miss it.
        QTest::newRow("the rise between the second and third corner") << Heights{0.5f, 0, 1.01f} << Indices{0, 1, 2} << false;
        QTest::newRow("a steep second triangle") << Heights{0, 0, 0, 9} << Indices{0, 1, 2, 1, 2, 3} << false;
        // Heights count through triangles: vertices 50 apart that no triangle uses do not spoil
        // flatness.
        QTest::newRow("no triangles") << Heights{0, 50} << Indices{} << true;
        // Only whole triangles are walked.
        QTest::newRow("a trailing incomplete triangle") << Heights{0, 0, 0, 9} << Indices{0, 1, 2, 3} << true;
    }

    void flatness()
    {
        QFETCH(Heights, heights);
        QFETCH(Indices, triangles);
        QFETCH(bool, flat);
        // isFlat() is static and takes a surface, so this covers the rule without a record.
        // navigationFromRecord() covers the path through the constructor.
        QCOMPARE(NavigationSurface::isFlat(atHeights(heights, triangles)), flat);
    }

    // The flag is set from the record's geometry when the surface is built.
    void navigationFromRecord()
    {
        // The third corner rises by 1.5, past the limit of 1.0, while its location differs from
        // the level one just in that height.
        const QByteArray steep = subsurfaceJson(vertexBlobHex({{0, 0, 0}, {1, 0, 0}, {0, 1, 1.5f}}), indexBlobHex({0, 1, 2}), 3);
        const auto root = projectWithModels("[{\"id\": 1, \"navigations\": [{\"LocationId\": 4, \"subsurfaces\": [" + kTriangleSub
                                            + "]}, {\"LocationId\": 5, \"subsurfaces\": [" + steep + "]}]}]");
        QVERIFY(root && root->models().size() == 1);
        const auto& records = root->models().first()->get_navigations();
        const NavigationSurface level(records[0]);
        const NavigationSurface ramp(records[1]);
        QCOMPARE(level.locId(), 4);
        QVERIFY(level.flat());
        QCOMPARE(ramp.locId(), 5);
        QVERIFY(!ramp.flat());
        QVERIFY(level.writeToDepth);
        QCOMPARE(level.signature, -1);
    }

    void vertexComparison_data()
    {
        // Equality and both directions of less-than have columns of their own, as two vertices can
        // be unequal and yet neither less, as with NaN or a differing w.
        QTest::addColumn<Vertex>("a");
        QTest::addColumn<Vertex>("b");
        QTest::addColumn<bool>("equal");
        QTest::addColumn<bool>("aLess");
        QTest::addColumn<bool>("bLess");

        const float nan = std::numeric_limits<float>::quiet_NaN();
        // The constructors leave w at 1, so the differing w has to be set afterwards.
        Vertex w2(1, 2, 3, 0, 0, 1);
        w2.position.setW(2);

        // The two sides use different constructors, six floats and two vectors, which must give
        // equal vertices.
        QTest::newRow("same") << Vertex(1, 2, 3, 0, 0, 1) << Vertex(QVector3D(1, 2, 3), QVector3D(0, 0, 1)) << true
                              << false << false;
        QTest::newRow("+0 and -0") << Vertex(0, 0, 0, 0, 0, 1) << Vertex(-0.0f, -0.0f, 0, -0.0f, 0, 1) << true << false
                                   << false;
        QTest::newRow("a NaN is never equal") << Vertex(nan, 0, 0, 0, 0, 1) << Vertex(nan, 0, 0, 0, 0, 1) << false
                                              << false << false;
        // Each other component of a is larger, so a is less only if x is compared first. The rows
        // below work the same way, with later components pulling against the deciding one.
        QTest::newRow("x decides") << Vertex(1, 9, 9, 9, 9, 9) << Vertex(2, 0, 0, 0, 0, 0) << false << true << false;
        QTest::newRow("y decides when x is equal") << Vertex(1, 3, 0, 0, 0, 0) << Vertex(1, 2, 9, 0, 0, 0) << false
                                                   << false << true;
        QTest::newRow("z decides when x and y are equal") << Vertex(1, 2, 3, 0, 0, 0) << Vertex(1, 2, 4, 0, 0, 0)
                                                          << false << true << false;
        // Normal y is 1 against 0, so b is less, although its normal z of 5 is the larger.
        QTest::newRow("the normals decide between equal positions") << Vertex(1, 2, 3, 0, 1, 0)
                                                                    << Vertex(1, 2, 3, 0, 0, 5) << false << false << true;
        QTest::newRow("normal z last") << Vertex(1, 2, 3, 0, 1, 0) << Vertex(1, 2, 3, 0, 1, 0.5f) << false << true
                                       << false;
        // w takes part in equality, but the position ordering ignores it and the normals are
        // not consulted, as the positions differ.
        QTest::newRow("w differs") << Vertex(1, 2, 3, 0, 0, 1) << w2 << false << false << false;
    }

    void vertexComparison()
    {
        QFETCH(Vertex, a);
        QFETCH(Vertex, b);
        QFETCH(bool, equal);
        QFETCH(bool, aLess);
        QFETCH(bool, bLess);
        QCOMPARE(a == b, equal);
        // Each operator is called on its own, so one that is not consistent with the others fails
        // even when the rest are right.
        QCOMPARE(a != b, !equal);
        QCOMPARE(a < b, aLess);
        QCOMPARE(b < a, bLess);
    }

    void vectorOrderings_data()
    {
        QTest::addColumn<QVector4D>("a");
        QTest::addColumn<QVector4D>("b");
        QTest::addColumn<bool>("aLess");
        QTest::addColumn<bool>("bLess");

        QTest::newRow("x") << QVector4D(0, 5, 5, 5) << QVector4D(1, 0, 0, 0) << true << false;
        QTest::newRow("y") << QVector4D(1, 1, 5, 0) << QVector4D(1, 2, 0, 0) << true << false;
        QTest::newRow("z") << QVector4D(1, 1, 2, 0) << QVector4D(1, 1, 1, 0) << false << true;
        // toVector3D() drops w without dividing by it, so the three- and four-component orderings
        // can share one set of expected results only because w plays no part.
        QTest::newRow("w ignored") << QVector4D(1, 1, 1, 0) << QVector4D(1, 1, 1, 9) << false << false;
        QTest::newRow("equal") << QVector4D(3, 2, 1, 0) << QVector4D(3, 2, 1, 0) << false << false;
    }

    void vectorOrderings()
    {
        QFETCH(QVector4D, a);
        QFETCH(QVector4D, b);
        QFETCH(bool, aLess);
        QFETCH(bool, bLess);
        QCOMPARE(::operator<(a, b), aLess);
        QCOMPARE(::operator<(b, a), bLess);
        QCOMPARE(::operator<(a.toVector3D(), b.toVector3D()), aLess);
        QCOMPARE(::operator<(b.toVector3D(), a.toVector3D()), bLess);
    }

    void billboards_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QVector3D>("low");
        QTest::addColumn<QVector3D>("high");

        // The id is the position in the list of built-in meshes. low and high are the corners of
        // the expected bounding box, which billboards() matches to within 2 units per axis.
        QTest::newRow("person") << 0 << QVector3D(-16.8f, -1.3f, 11.8f) << QVector3D(17.4f, 2.2f, 108.9f);
        QTest::newRow("flame") << 1 << QVector3D(-36.2f, -1.4f, 13.1f) << QVector3D(37.7f, 1.9f, 108.2f);
        QTest::newRow("drop") << 2 << QVector3D(-31.7f, -2.0f, 14.8f) << QVector3D(31.7f, 1.3f, 110.5f);
    }

    void billboards()
    {
        QFETCH(int, id);
        QFETCH(QVector3D, low);
        QFETCH(QVector3D, high);

        QCOMPARE(ss.size(), 3);
        const DadodSurface& mesh = ss.at(id);
        QCOMPARE(mesh.fillColor, QColor(Qt::transparent));
        QCOMPARE(mesh.edgeColor, QColor(Qt::transparent));
        QVERIFY(mesh.writeToDepth);
        QVERIFY(!mesh.hasContour());
        // At least 40 triangles, which is 120 indices, so that an empty or stub mesh cannot pass
        // the loops below without being examined.
        QVERIFY(mesh.triangles.size() >= 3 * 40);
        QCOMPARE(mesh.triangles.size() % 3, 0);

        // The start values lie far outside the expected boxes, so the first vertex replaces both
        // of them on every axis.
        QVector3D min(1e9f, 1e9f, 1e9f), max(-1e9f, -1e9f, -1e9f);
        for (const Vertex& v : mesh.vertices) {
            const QVector3D p = v.position.toVector3D();
            QCOMPARE(v.position.w(), 1.0f);
            min = QVector3D(std::min(min.x(), p.x()), std::min(min.y(), p.y()), std::min(min.z(), p.z()));
            max = QVector3D(std::max(max.x(), p.x()), std::max(max.y(), p.y()), std::max(max.z(), p.z()));
        }
        for (int axis = 0; axis < 3; ++axis) {
            QVERIFY2(std::fabs(min[axis] - low[axis]) <= 2 && std::fabs(max[axis] - high[axis]) <= 2,
                     qPrintable(QStringLiteral("axis %1: %2..%3").arg(axis).arg(min[axis]).arg(max[axis])));
        }

        // Keyed by position and not by index: with flat shading, vertices at one place can have
        // different normals and so different indices, and an index key would then see a shared
        // edge as two open ones. Positions must match exactly.
        std::map<Edge, int, EdgeLess> edges;
        for (int i = 0; i < mesh.triangles.size(); i += 3) {
            const Vertex* corner[3];
            for (int k = 0; k < 3; ++k) {
                // Checked before the vertex is read. The step of three in the outer loop is
                // covered by the remainder check above, so i + k stays inside the index list.
                QVERIFY(int(mesh.triangles[i + k]) < mesh.vertices.size());
                corner[k] = &mesh.vertices[int(mesh.triangles[i + k])];
            }
            // Flat shading: the three corners carry one unit normal, square to the face.
            const QVector3D a = corner[0]->position.toVector3D(), b = corner[1]->position.toVector3D(),
                            c = corner[2]->position.toVector3D();
            const QVector3D n = corner[0]->normal;
            QCOMPARE(corner[1]->normal, n);
            QCOMPARE(corner[2]->normal, n);
            QVERIFY(std::fabs(n.length() - 1) < 1e-4f);
            // The sides are normalised, so the product is the cosine of the angle and the
            // tolerance does not depend on triangle size. Two sides from one corner span the face,
            // so being square to both is enough.
            QVERIFY(std::fabs(QVector3D::dotProduct(n, (b - a).normalized())) < 1e-3f);
            QVERIFY(std::fabs(QVector3D::dotProduct(n, (c - a).normalized())) < 1e-3f);
            const QVector3D ends[3][2] = {{a, b}, {b, c}, {c, a}};
            // Neighbouring triangles may walk their common side in opposite directions. With the
            // smaller end first, a to b and b to a count under the same key, which starts from
            // zero at its first use.
            for (const auto& end : ends)
                ++edges[vectorLess(end[0], end[1]) ? Edge(end[0], end[1]) : Edge(end[1], end[0])];
        }
        // Closed: every edge is shared by exactly two triangles.
        for (const auto& [edge, uses] : edges)
            QVERIFY2(uses == 2, qPrintable(QStringLiteral("edge (%1 %2 %3)-(%4 %5 %6) in %7 triangles")
                                               .arg(edge.first.x()).arg(edge.first.y()).arg(edge.first.z())
                                               .arg(edge.second.x()).arg(edge.second.y()).arg(edge.second.z())
                                               .arg(uses)));
    }
};

BELVO_TEST_MAIN(tst_Surfaces)
#include "tst_surfaces.moc"
