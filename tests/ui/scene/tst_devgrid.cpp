// The developer grid's marks and the view rectangle in frame pixels: how many segments a grid
// gives, where the eight marks of a cell lie and how long they are, the cells' order, the pixel
// ratio, and which changes of the grid's input count as a change.
#include "ui/scene/render/SGDadodFrame2D.h"

#include <QtTest>

#include <cmath>
#include <vector>

namespace E = Vesk::Orvel::Engine;

namespace {

E::DevGridInput grid(quint32 xCells, quint32 yCells, float c = 90.0f, float i = 10.0f, float xStart = 15.5f,
                     float yStart = 7.0f)
{
    E::DevGridInput g;
    g.devMode = true;
    g.c = c;
    g.i = i;
    g.xStart = xStart;
    g.yStart = yStart;
    g.xCells = xCells;
    g.yCells = yCells;
    return g;
}

QString text(const QVector2D& p)
{
    return QStringLiteral("(%1, %2)").arg(double(p.x())).arg(double(p.y()));
}

// The points are sums of halves and quarters of small numbers: exact in floats.
bool same(const QVector2D& a, const QVector2D& b)
{
    return a.x() == b.x() && a.y() == b.y();
}

#define COMPARE_POINT(actual, expected)                                                                          \
    QVERIFY2(same(actual, expected), qPrintable(text(actual) + QStringLiteral(" instead of ") + text(expected)))

} // namespace

class tst_DevGrid : public QObject
{
    Q_OBJECT

private slots:
    void segmentCount_data()
    {
        QTest::addColumn<quint32>("xCells");
        QTest::addColumn<quint32>("yCells");
        QTest::addColumn<int>("segments");
        QTest::newRow("2 x 3") << 2u << 3u << 48;
        QTest::newRow("1 x 1") << 1u << 1u << 8;
        QTest::newRow("no columns") << 0u << 3u << 0;
        QTest::newRow("no rows") << 2u << 0u << 0;
    }

    // Two points per segment, eight segments per cell, each a quarter of the side long and
    // either horizontal or vertical.
    void segmentCount()
    {
        QFETCH(quint32, xCells);
        QFETCH(quint32, yCells);
        QFETCH(int, segments);
        const std::vector<QVector2D> lines = E::buildDevGrid(grid(xCells, yCells), 1.0f);
        QCOMPARE(int(lines.size()), 2 * segments);
        for (size_t n = 0; n + 1 < lines.size(); n += 2) {
            const QVector2D d = lines[n + 1] - lines[n];
            QVERIFY2(d.x() == 0.0f || d.y() == 0.0f, qPrintable(text(lines[n]) + text(lines[n + 1])));
            QCOMPARE(d.length(), 22.5f);
        }
    }

    // A cell of 90 pixels at (15.5, 7): side A = 90, mark q = 22.5, in the marks' order.
    void cornerMarks()
    {
        const std::vector<QVector2D> lines = E::buildDevGrid(grid(1, 1), 1.0f);
        const QVector2D expected[16] = {
            {15.5f, 29.5f}, {15.5f, 7.0f},    // left of the top left corner, upwards
            {15.5f, 7.0f}, {38.0f, 7.0f},     // top of the top left corner
            {83.0f, 7.0f}, {105.5f, 7.0f},    // top of the top right corner
            {105.5f, 7.0f}, {105.5f, 29.5f},  // right of the top right corner, downwards
            {15.5f, 74.5f}, {15.5f, 97.0f},   // left of the bottom left corner
            {15.5f, 97.0f}, {38.0f, 97.0f},   // bottom of the bottom left corner
            {83.0f, 97.0f}, {105.5f, 97.0f},  // bottom of the bottom right corner
            {105.5f, 97.0f}, {105.5f, 74.5f}, // right of the bottom right corner, upwards
        };
        QCOMPARE(int(lines.size()), 16);
        for (int n = 0; n < 16; ++n)
            COMPARE_POINT(lines[size_t(n)], expected[n]);
    }

    // Column by column: cell (k, j) starts at (xStart + k P, yStart + j P) with pitch P = c + i.
    void cellOrder()
    {
        const std::vector<QVector2D> lines = E::buildDevGrid(grid(2, 3), 1.0f);
        const float P = 100.0f;
        int cell = 0;
        for (int k = 0; k < 2; ++k) {
            for (int j = 0; j < 3; ++j, ++cell) {
                // The cell's second segment starts at its top left corner.
                COMPARE_POINT(lines[size_t(cell * 16 + 2)], QVector2D(15.5f + float(k) * P, 7.0f + float(j) * P));
                // Its seventh ends at the bottom right one.
                COMPARE_POINT(lines[size_t(cell * 16 + 13)],
                              QVector2D(15.5f + float(k) * P + 90.0f, 7.0f + float(j) * P + 90.0f));
            }
        }
    }

    // Ratio 2 doubles every point of the grid (side, gap and start alike) and of the rectangle.
    void pixelRatio()
    {
        const E::DevGridInput g = grid(2, 3, 45.0f, 5.0f, 3.25f, 10.5f);
        const std::vector<QVector2D> one = E::buildDevGrid(g, 1.0f);
        const std::vector<QVector2D> two = E::buildDevGrid(g, 2.0f);
        QCOMPARE(two.size(), one.size());
        for (size_t n = 0; n < one.size(); ++n)
            COMPARE_POINT(two[n], 2.0f * one[n]);
        // The mark at ratio 2 is a quarter of the doubled side.
        QCOMPARE((two[3] - two[2]).length(), 22.5f);

        const QRectF view(100, 200, 640, 400);
        const std::vector<QVector2D> rect = E::viewRectLines(view, 1.0f);
        const QVector2D expected[8] = {{100, 200}, {740, 200}, {740, 200}, {740, 600},
                                       {740, 600}, {100, 600}, {100, 600}, {100, 200}};
        QCOMPARE(int(rect.size()), 8);
        for (int n = 0; n < 8; ++n)
            COMPARE_POINT(rect[size_t(n)], expected[n]);
        const std::vector<QVector2D> doubled = E::viewRectLines(view, 2.0f);
        QCOMPARE(int(doubled.size()), 8);
        for (int n = 0; n < 8; ++n)
            COMPARE_POINT(doubled[size_t(n)], 2.0f * expected[n]);
        // An empty rectangle still gives its eight points, all at its corner.
        for (const QVector2D& p : E::viewRectLines(QRectF(), 2.0f))
            COMPARE_POINT(p, QVector2D(0, 0));
    }

    // The synchronisation rebuilds the grid whenever its input differs: every field counts.
    void inputChanges_data()
    {
        QTest::addColumn<int>("field");
        const char* names[] = {"devMode", "c", "i", "xStart", "yStart", "xCells", "yCells", "dpr"};
        for (int n = 0; n < 8; ++n)
            QTest::newRow(names[n]) << n;
    }

    void inputChanges()
    {
        QFETCH(int, field);
        const E::DevGridInput before = grid(2, 3);
        E::DevGridInput after = before;
        QVERIFY(after == before);
        QVERIFY(!(after != before));
        switch (field) {
        case 0: after.devMode = false; break;
        case 1: after.c += 0.5f; break;
        case 2: after.i += 0.5f; break;
        case 3: after.xStart += 0.5f; break;
        case 4: after.yStart += 0.5f; break;
        case 5: ++after.xCells; break;
        case 6: ++after.yCells; break;
        case 7: after.dpr = 2.0f; break;
        }
        QVERIFY(after != before);
        QVERIFY(!(after == before));
    }
};

QTEST_APPLESS_MAIN(tst_DevGrid)
#include "tst_devgrid.moc"
