/*
 * Table-driven checks of the geometry and number helpers used by the grid: a segment against a
 * triangle, window coordinates back to scene coordinates, and the step and digit count chosen for
 * a value. Each _data() function lists inputs with expected results, and the slot of the same name
 * runs once per row. The segment rows feed two functions that must agree on whether there is a
 * hit. Many rows sit on a boundary, such as an edge, a segment end, a power of ten or a matrix
 * without an inverse, and so fix how those cases are decided.
 */
#include <QMatrix4x4>
#include <QRectF>
#include <QVector3D>
#include <QVector4D>

#include "support/TestMain.h"
#include "ui/shell/grid/EngineGeometry.h"
#include "ui/shell/grid/EngineValues.h"

using namespace Vesk::Orvel::Engine;

class tst_EngineUtils : public QObject
{
    Q_OBJECT

private slots:
    void segmentTriangle_data();
    void segmentTriangle();
    void unProject_data();
    void unProject();
    void period_data();
    void period();
    void numDigits_data();
    void numDigits();
};

// The column t is the fraction of the way from start to end at which the plane is met. From z = 3
// to z = -1 the plane z = 0 is reached after 3 of 4 units, so t is 0.75.
void tst_EngineUtils::segmentTriangle_data()
{
    QTest::addColumn<QVector3D>("start");
    QTest::addColumn<QVector3D>("end");
    QTest::addColumn<QVector4D>("a");
    QTest::addColumn<QVector4D>("b");
    QTest::addColumn<QVector4D>("c");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<float>("t");

    // A right triangle in the plane z = 0; segments run down through it.
    const QVector4D a(0, 0, 0, 1);
    const QVector4D b(4, 0, 0, 1);
    const QVector4D c(0, 4, 0, 1);
    QTest::newRow("inside") << QVector3D(1, 1, 1) << QVector3D(1, 1, -1) << a << b << c << true << 0.5f;
    QTest::newRow("on edge ab") << QVector3D(2, 0, 1) << QVector3D(2, 0, -1) << a << b << c << true << 0.5f;
    // The edge bc is the line x + y = 4, and edges count as hits. The point (2, 2) lies on it,
    // while (2.1, 2) in the "beside bc" row adds up to 4.1 and misses.
    QTest::newRow("on edge bc") << QVector3D(2, 2, 1) << QVector3D(2, 2, -1) << a << b << c << true << 0.5f;
    QTest::newRow("on vertex b") << QVector3D(4, 0, 1) << QVector3D(4, 0, -1) << a << b << c << true << 0.5f;
    QTest::newRow("on vertex a") << QVector3D(0, 0, 3) << QVector3D(0, 0, -1) << a << b << c << true << 0.75f;
    QTest::newRow("beside bc") << QVector3D(2.1f, 2, 1) << QVector3D(2.1f, 2, -1) << a << b << c << false << 0.0f;
    QTest::newRow("beside ab") << QVector3D(2, -0.1f, 1) << QVector3D(2, -0.1f, -1) << a << b << c << false << 0.0f;
    // Halfway along, the segment is at (1, 1, 0), inside the triangle, although it starts above
    // corner a.
    QTest::newRow("oblique") << QVector3D(0, 0, 2) << QVector3D(2, 2, -2) << a << b << c << true << 0.5f;
    // The infinite line would meet the plane at t = 1.5 here and at t = -0.5 in the next row. Only
    // 0 to 1 counts, with both ends included, as the two rows after those show.
    QTest::newRow("end short of the plane") << QVector3D(1, 1, 3) << QVector3D(1, 1, 1) << a << b << c << false << 0.0f;
    QTest::newRow("plane behind the start") << QVector3D(1, 1, -1) << QVector3D(1, 1, -3) << a << b << c << false << 0.0f;
    QTest::newRow("start on the plane") << QVector3D(1, 1, 0) << QVector3D(1, 1, -2) << a << b << c << true << 0.0f;
    QTest::newRow("end on the plane") << QVector3D(1, 1, 2) << QVector3D(1, 1, 0) << a << b << c << true << 1.0f;
    QTest::newRow("parallel above") << QVector3D(1, 1, 1) << QVector3D(3, 1, 1) << a << b << c << false << 0.0f;
    // A segment lying in the plane is a miss even though it runs through the triangle, as there is
    // no single crossing point.
    QTest::newRow("parallel in the plane") << QVector3D(1, 1, 0) << QVector3D(2, 1, 0) << a << b << c << false << 0.0f;
    // Swapping b and c reverses the winding; triangles are hit from either side.
    QTest::newRow("clockwise corners") << QVector3D(1, 1, 1) << QVector3D(1, 1, -1) << a << c << b << true << 0.5f;
    // The fourth component of a corner plays no part.
    QTest::newRow("corners with w") << QVector3D(1, 1, 1) << QVector3D(1, 1, -1) << QVector4D(0, 0, 0, 0)
                                    << QVector4D(4, 0, 0, 9) << QVector4D(0, 4, 0, -3) << true << 0.5f;
    // These corners span the plane z = x, which is at z = 1 above (1, 1). Going from 5 to -5, the
    // segment gets there after 4 of 10 units.
    QTest::newRow("tilted plane") << QVector3D(1, 1, 5) << QVector3D(1, 1, -5) << QVector4D(0, 0, 0, 1)
                                  << QVector4D(4, 0, 4, 1) << QVector4D(0, 4, 0, 1) << true << 0.4f;
}

void tst_EngineUtils::segmentTriangle()
{
    QFETCH(QVector3D, start);
    QFETCH(QVector3D, end);
    QFETCH(QVector4D, a);
    QFETCH(QVector4D, b);
    QFETCH(QVector4D, c);
    QFETCH(bool, hit);
    QFETCH(float, t);

    const SegmentHit crossing = LineCrossPlane(start, end, a, b, c);
    QCOMPARE(crossing.hit, hit);
    // On a miss t is not compared, so its value in those rows has no meaning.
    if (hit)
        QCOMPARE(crossing.t + 1.0f, t + 1.0f);   // relative comparison fails near 0

    // The direction is end minus start, not normalised, so the ray keeps the segment's length.
    // LineCrossTriangle() therefore has to reject the rows where the plane lies beyond the end as
    // well.
    const SelectionRay ray(start, end);
    QCOMPARE(ray.start(), start);
    QCOMPARE(ray.dir(), end - start);
    QCOMPARE(LineCrossTriangle(ray, a, b, c), hit);
}

void tst_EngineUtils::unProject_data()
{
    QTest::addColumn<QVector3D>("window");
    QTest::addColumn<QMatrix4x4>("matrix");
    QTest::addColumn<QRectF>("viewport");
    QTest::addColumn<QVector3D>("expected");

    const QRectF square(0, 0, 100, 100);
    // Window x and y map to -1..1 across the viewport, and depth 0..1 maps to -1..1: 75 of 100
    // gives 0.5, 25 gives -0.5 and depth 1 stays 1. The y axis is not flipped.
    QTest::newRow("identity") << QVector3D(75, 25, 1) << QMatrix4x4() << square << QVector3D(0.5f, -0.5f, 1);
    // The origin is subtracted first: (110 - 10) / 200 and (70 - 20) / 100 are both one half, the
    // middle of the viewport, which maps to 0.
    QTest::newRow("viewport offset") << QVector3D(110, 70, 0) << QMatrix4x4() << QRectF(10, 20, 200, 100)
                                     << QVector3D(0, 0, -1);
    QMatrix4x4 scaled;
    scaled.scale(2);
    // The window point maps to (1, 1, 1), and the inverse of a scale by 2 halves it.
    QTest::newRow("inverse applied") << QVector3D(100, 100, 1) << scaled << square << QVector3D(0.5f, 0.5f, 0.5f);

    // A point of the scene seen through a camera comes back where it was.
    QMatrix4x4 camera;
    camera.perspective(45, 1.5f, 0.1f, 100);
    QMatrix4x4 view;
    view.lookAt(QVector3D(3, 4, 10), QVector3D(0, 0, 0), QVector3D(0, 1, 0));
    // Gives projection times view, so a point goes through the view first.
    camera *= view;
    const QRectF screen(0, 0, 1500, 1000);
    const QVector3D point(1, -2, 0.5f);
    // map() also divides by w, so this is already in normalised device coordinates.
    const QVector3D ndc = camera.map(point);
    // The forward viewport mapping, written out here so that ovlUnProject() is checked against an
    // independent calculation.
    const QVector3D window(float((ndc.x() + 1) * screen.width() / 2), float((ndc.y() + 1) * screen.height() / 2),
                           (ndc.z() + 1) / 2);
    QTest::newRow("camera round trip") << window << camera << screen << point;

    QMatrix4x4 singular;
    singular.fill(0);
    // The expected point equals that of the "identity" row.
    QTest::newRow("singular stands for identity") << QVector3D(75, 25, 1) << singular << square
                                                  << QVector3D(0.5f, -0.5f, 1);
    // Its own inverse, and it moves x into w: the centre column gets w = 0.
    const QMatrix4x4 swapXW(0, 0, 0, 1,
                            0, 1, 0, 0,
                            0, 0, 1, 0,
                            1, 0, 0, 0);
    // The window point maps to (0, -0.4, 0.6), and the swap turns its x of 0 into w. Dividing by
    // that is impossible, and the zero vector is expected instead.
    QTest::newRow("w of zero") << QVector3D(50, 30, 0.8f) << swapXW << square << QVector3D(0, 0, 0);
}

void tst_EngineUtils::unProject()
{
    QFETCH(QVector3D, window);
    QFETCH(QMatrix4x4, matrix);
    QFETCH(QRectF, viewport);
    QFETCH(QVector3D, expected);

    const QVector3D point = ovlUnProject(window, matrix, viewport);
    // An absolute distance, which allows for float error in the matrix inverse and also works for
    // expected components of 0.
    QVERIFY2((point - expected).length() < 1e-3f,
             qPrintable(QStringLiteral("(%1, %2, %3)").arg(point.x()).arg(point.y()).arg(point.z())));
}

// For positive x the result is the largest power of ten not above it: 999 gives 100, 1000 gives
// 1000 and 0.05 gives 0.01. Zero and negative values have no such power and get the fixed results
// 1 and 0.
void tst_EngineUtils::period_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("expected");

    QTest::newRow("0") << 0.0f << 1.0f;
    QTest::newRow("0.05") << 0.05f << 0.01f;
    QTest::newRow("0.5") << 0.5f << 0.1f;
    QTest::newRow("1") << 1.0f << 1.0f;
    QTest::newRow("5") << 5.0f << 1.0f;
    QTest::newRow("50") << 50.0f << 10.0f;
    QTest::newRow("999") << 999.0f << 100.0f;
    QTest::newRow("1000") << 1000.0f << 1000.0f;
    QTest::newRow("-3") << -3.0f << 0.0f;
}

void tst_EngineUtils::period()
{
    QFETCH(float, x);
    QFETCH(float, expected);
    QCOMPARE(Vesk::Orvel::Engine::period(x), expected);
}

// The count falls by one with each further digit before the decimal point and stays within 0 to 3:
// 5 gives 3, 50 gives 2, 100 gives 1, and from 1000 on it is 0. The sign is ignored, so -50 counts
// like 50.
void tst_EngineUtils::numDigits_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<uint>("expected");

    QTest::newRow("0.5") << 0.5f << 3u;
    QTest::newRow("-1") << -1.0f << 3u;
    QTest::newRow("5") << 5.0f << 3u;
    QTest::newRow("50") << 50.0f << 2u;
    QTest::newRow("100") << 100.0f << 1u;
    QTest::newRow("500") << 500.0f << 1u;
    QTest::newRow("1000") << 1000.0f << 0u;
    QTest::newRow("123456") << 123456.0f << 0u;
    QTest::newRow("-50") << -50.0f << 2u;
}

void tst_EngineUtils::numDigits()
{
    QFETCH(float, x);
    QFETCH(uint, expected);
    // Qualified, as in period(), because the slot hides the function of the same name.
    QCOMPARE(Vesk::Orvel::Engine::numDigits(x), expected);
}

BELVO_TEST_MAIN(tst_EngineUtils)
#include "tst_engineutils.moc"
