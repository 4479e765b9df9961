/*
 * Checks the figures OrvelUI derives from a window size and the configured number of rows: the
 * pitch and its split, cell counts, margins, font sizes, and the sizes and offsets built on them.
 * The row count comes from the shared options, which init() sets back to 18 before every test and
 * data row. A grid is fitted either by calculate() with a given size or by settingsChanged(),
 * which asks the window source and falls back to 100 x 100 without one. changed() must come once
 * when the figures change and not at all when they stay the same, since QML bindings follow it.
 */
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

#include <memory>

#include "app/settings/CoreOptions.h"
#include "support/TestMain.h"
#include "ui/shell/grid/OrvelUI.h"

using namespace Vesk::Orvel;
using Vesk::Orvel::Engine::OrvelUI;

namespace {

// Returned by value: the macro below takes constData() of the temporary inside the same
// expression, where it is still alive.
QByteArray nearMessage(const char* what, float actual, float expected)
{
    return QStringLiteral("%1: %2, expected %3").arg(QLatin1String(what)).arg(actual).arg(expected).toUtf8();
}

} // namespace

// The grid's figures are checked to two decimals.
#define COMPARE_NEAR(actual, expected, what)                                                    \
    QVERIFY2(qAbs(float(actual) - float(expected)) < 0.005f,                                     \
             nearMessage(what, float(actual), float(expected)).constData())

class tst_OrvelUI : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void calculate_data();
    void calculate();
    void gridBeforeFirstCalculation();
    void settingsChangedUsesWindowSource();
    void uiHeightChangeRecalculates();
    void sizes_data();
    void sizes();
    void pixelSizes();
    void offsets();
    void fromQml();

private:
    std::unique_ptr<System::CoreOptions> m_options;
};

void tst_OrvelUI::initTestCase()
{
    // Must exist before the first grid is made. The grids are given no options, so the next line
    // makes sure that the global accessor returns this instance.
    m_options = std::make_unique<System::CoreOptions>();
    QCOMPARE(GetCoreOptions(), m_options.get());
}

void tst_OrvelUI::init()
{
    // The options outlive each test, and some rows set 20 or 24; the expected figures elsewhere
    // are worked out for 18.
    m_options->setUiHeight(18);
}

void tst_OrvelUI::calculate_data()
{
    // A value streamed into a row must have exactly the column's type, hence the f and u suffixes
    // in the rows below.
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<float>("c");
    QTest::addColumn<float>("i");
    QTest::addColumn<uint>("xCells");
    QTest::addColumn<uint>("yCells");
    QTest::addColumn<float>("xStart");
    QTest::addColumn<float>("yStart");

    // The pitch is 1080 / 18 = 60, split nine to one into 54 and 6. The width holds 1920 / 60 = 32
    // columns, and the margin is half of 6.
    QTest::newRow("full HD landscape") << 18 << 1920 << 1080 << 54.0f << 6.0f << 32u << 18u << 3.0f << 3.0f;
    QTest::newRow("full HD portrait") << 18 << 1080 << 1920 << 54.0f << 6.0f << 18u << 32u << 3.0f << 3.0f;
    // The pitch is 700 / 18 = 38.89, and 1000 / 38.89 = 25.7 is cut to 25 columns. These take 25 x
    // 38.89 - 3.89 = 968.33, as no gap follows the last one, and half of the remaining 31.67 is
    // the 15.83 margin.
    QTest::newRow("uneven landscape") << 18 << 1000 << 700 << 35.0f << 3.89f << 25u << 18u << 15.83f << 1.94f;
    // A square counts as portrait: the width holds the configured cells.
    QTest::newRow("square") << 18 << 800 << 800 << 40.0f << 4.44f << 18u << 18u << 2.22f << 2.22f;
    QTest::newRow("square more rows") << 20 << 800 << 800 << 36.0f << 4.0f << 20u << 20u << 2.0f << 2.0f;
    // Pitch 45: 42 columns take 42 x 45 - 4.5 = 1885.5 of 1920, which leaves 17.25 on either side.
    QTest::newRow("more rows landscape") << 24 << 1920 << 1080 << 40.5f << 4.5f << 42u << 24u << 17.25f << 2.25f;
    // A minimised window: no cells across the empty side, and no undefined conversion.
    QTest::newRow("zero window") << 18 << 0 << 0 << 0.0f << 0.0f << 18u << 0u << 0.0f << 0.0f;
    // Landscape, so the 18 rows stay configured while the pitch is zero. With no columns the whole
    // width is left over, and half of 300 is the start.
    QTest::newRow("zero height") << 18 << 300 << 0 << 0.0f << 0.0f << 0u << 18u << 150.0f << 0.0f;
}

void tst_OrvelUI::calculate()
{
    QFETCH(int, rows);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(float, c);
    QFETCH(float, i);
    QFETCH(uint, xCells);
    QFETCH(uint, yCells);
    QFETCH(float, xStart);
    QFETCH(float, yStart);

    // Set before the grid exists, so that the option's own change cannot add to the signal count.
    m_options->setUiHeight(unsigned(rows));
    OrvelUI grid;
    QSignalSpy changed(&grid, &OrvelUI::changed);
    grid.calculate(w, h);

    QCOMPARE(changed.count(), 1);
    // The same window again leaves the grid as it is: nothing bound to it is laid out again.
    grid.calculate(w, h);
    QCOMPARE(changed.count(), 1);
    COMPARE_NEAR(grid.c(), c, "c");
    COMPARE_NEAR(grid.i(), i, "i");
    QCOMPARE(grid.xCells(), xCells);
    QCOMPARE(grid.yCells(), yCells);
    COMPARE_NEAR(grid.xStart(), xStart, "xStart");
    COMPARE_NEAR(grid.yStart(), yStart, "yStart");
    // The font sizes are fixed shares of the expected c: for 54 they are 54, 40.5, 27, 18 and
    // 13.5.
    COMPARE_NEAR(grid.fsb(), c, "fsb");
    COMPARE_NEAR(grid.fsm(), 0.75f * c, "fsm");
    COMPARE_NEAR(grid.fsn(), 0.5f * c, "fsn");
    COMPARE_NEAR(grid.fss(), c / 3.0f, "fss");
    COMPARE_NEAR(grid.fst(), 0.25f * c, "fst");
}

void tst_OrvelUI::gridBeforeFirstCalculation()
{
    // No calculate() call here: the constructor alone must leave usable figures.
    OrvelUI grid;
    // 100 x 100 with 18 columns: pitch 5.56.
    COMPARE_NEAR(grid.c(), 5.0f, "c");
    COMPARE_NEAR(grid.i(), 0.56f, "i");
    QCOMPARE(grid.xCells(), 18u);
    QCOMPARE(grid.yCells(), 18u);
    COMPARE_NEAR(grid.xStart(), 0.28f, "xStart");
    COMPARE_NEAR(grid.yStart(), 0.28f, "yStart");

    // Fitted to the fallback's own size it stays as it is.
    QSignalSpy changed(&grid, &OrvelUI::changed);
    // Both ways of fitting are tried, and both lead to the 100 x 100 the grid already has, so
    // neither may signal.
    grid.calculate(100, 100);
    grid.settingsChanged();
    QCOMPARE(changed.count(), 0);
}

void tst_OrvelUI::settingsChangedUsesWindowSource()
{
    OrvelUI grid;
    QSignalSpy changed(&grid, &OrvelUI::changed);
    // The first of the counted signals; the totals below run on through the whole test.
    grid.calculate(1920, 1080);

    // No window yet: back to 100 x 100.
    grid.settingsChanged();
    QCOMPARE(changed.count(), 2);
    QCOMPARE(grid.xCells(), 18u);
    COMPARE_NEAR(grid.c(), 5.0f, "c without a window");

    // Captured by reference, so assigning to window later changes what the source returns.
    QSize window(1000, 700);
    grid.setWindowSizeSource([&window] { return window; });
    grid.settingsChanged();
    QCOMPARE(changed.count(), 3);
    QCOMPARE(grid.xCells(), 25u);
    COMPARE_NEAR(grid.c(), 35.0f, "c of the window");

    // The source is asked each time, so a resized window is followed; asked again about the
    // same window, the grid says nothing.
    window = QSize(1080, 1920);
    // Now portrait: the 18 cells go across the width at pitch 60, and 1920 / 60 gives 32 rows.
    grid.settingsChanged();
    QCOMPARE(grid.yCells(), 32u);
    QCOMPARE(changed.count(), 4);
    grid.settingsChanged();
    QCOMPARE(changed.count(), 4);

    // An empty source counts as none, which brings the 100 x 100 fallback back.
    grid.setWindowSizeSource(OrvelUI::WindowSizeSource());
    grid.settingsChanged();
    QCOMPARE(grid.yCells(), 18u);
    COMPARE_NEAR(grid.c(), 5.0f, "c after the window is gone");
}

void tst_OrvelUI::uiHeightChangeRecalculates()
{
    OrvelUI grid;
    // The source and calculate() give the same size, so the figures below do not depend on which
    // of the two the refit uses.
    grid.setWindowSizeSource([] { return QSize(1920, 1080); });
    grid.calculate(1920, 1080);
    // Attached after the first fit, so that it counts just what the option change causes.
    QSignalSpy changed(&grid, &OrvelUI::changed);

    m_options->setUiHeight(24);
    // The change of the option is enough: no one calls the grid, and it must refit exactly once.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(grid.yCells(), 24u);
    QCOMPARE(grid.xCells(), 42u);
    COMPARE_NEAR(grid.c(), 40.5f, "c");
}

void tst_OrvelUI::sizes_data()
{
    QTest::addColumn<float>("cells");
    QTest::addColumn<float>("expected");

    // 1000 x 700: c = 35, i = 3.89.
    QTest::newRow("one cell") << 1.0f << 35.0f;
    // A gap lies between the cells and none after the last: 2 x 35 + 3.89 = 73.89.
    QTest::newRow("two cells and a gap") << 2.0f << 73.89f;
    // The gap grows with the fraction: 1.5 x 35 + 0.5 x 3.89 = 54.44.
    QTest::newRow("one and a half") << 1.5f << 54.44f;
    // Up to one cell there is no gap to add, and none is taken off: the result is plain 0.5 x 35.
    QTest::newRow("half a cell") << 0.5f << 17.5f;
    QTest::newRow("none") << 0.0f << 0.0f;
}

void tst_OrvelUI::sizes()
{
    QFETCH(float, cells);
    QFETCH(float, expected);

    OrvelUI grid;
    grid.calculate(1000, 700);
    COMPARE_NEAR(grid.size(cells), expected, "size");
}

void tst_OrvelUI::pixelSizes()
{
    OrvelUI grid;
    grid.calculate(1000, 700);

    // Cell counts as two ints give whole pixels; as a QSize they do not.
    QCOMPARE(grid.size(2, 3), QSizeF(73, 112));
    // The int overload above cuts the fraction instead of rounding: 112.78 became 112, not 113.
    // This one keeps it.
    const QSizeF exact = grid.size(QSize(2, 3));
    COMPARE_NEAR(float(exact.width()), 73.89f, "width");
    COMPARE_NEAR(float(exact.height()), 112.78f, "height");
    QCOMPARE(grid.dpr(), 1u);
}

void tst_OrvelUI::offsets()
{
    OrvelUI grid;
    grid.calculate(1000, 700);

    // An offset counts whole pitches, so offset(2) is 2 x 38.89 = 77.78, one gap more than
    // size(2).
    COMPARE_NEAR(grid.offset(0), 0.0f, "offset(0)");
    COMPARE_NEAR(grid.offset(2), 77.78f, "offset(2)");
    // xOffset() and yOffset() add the margin of their own axis: 15.83 across and 1.94 down.
    COMPARE_NEAR(grid.xOffset(0), 15.83f, "xOffset(0)");
    COMPARE_NEAR(grid.xOffset(2), 93.61f, "xOffset(2)");
    COMPARE_NEAR(grid.yOffset(2), 79.72f, "yOffset(2)");
    // Negative indexes are allowed and go on at the same pitch, here to -23.06, left of the
    // window.
    COMPARE_NEAR(grid.xOffset(-1), 15.83f - 38.89f, "xOffset(-1)");
}

void tst_OrvelUI::fromQml()
{
    // Declared before the engine and the object, so it outlives the bindings that read it.
    OrvelUI grid;
    grid.calculate(1000, 700);
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("ui"), &grid);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml 2.15
        QtObject {
            property real twoCells: ui.c * 2 + ui.i
            property int columns: ui.xCells
            property int rows: ui.yCells
            property real half: ui.size(0.5)
            property size pixels: ui.size(2, 3)
            property real column: ui.xOffset(1)
            property real small: ui.fss
        })", QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));

    COMPARE_NEAR(object->property("twoCells").toFloat(), 73.89f, "twoCells");
    QCOMPARE(object->property("columns").toInt(), 25);
    QCOMPARE(object->property("rows").toInt(), 18);
    // QML sees the property under that name; the slot of the same name stays reachable through
    // the meta-object.
    quint32 slotRows = 0;
    QVERIFY(QMetaObject::invokeMethod(&grid, "yCells", Q_RETURN_ARG(quint32, slotRows)));
    QCOMPARE(slotRows, 18u);
    // From QML too the number of arguments picks the overload: size(0.5) gives a real, size(2, 3)
    // a size in whole pixels.
    COMPARE_NEAR(object->property("half").toFloat(), 17.5f, "half");
    QCOMPARE(object->property("pixels").toSizeF(), QSizeF(73, 112));
    // The margin plus one pitch: 15.83 + 38.89 = 54.72.
    COMPARE_NEAR(object->property("column").toFloat(), 54.72f, "column");
    COMPARE_NEAR(object->property("small").toFloat(), 11.67f, "small");

    // Bindings follow changed().
    grid.calculate(1920, 1080);
    // Both values checked here come from bindings on properties. A binding made of a ui.size() or
    // ui.xOffset() call alone reads no property, so changed() does not evaluate it again.
    QCOMPARE(object->property("columns").toInt(), 32);
    COMPARE_NEAR(object->property("twoCells").toFloat(), 114.0f, "twoCells after calculate");
}

BELVO_TEST_MAIN(tst_OrvelUI)
#include "tst_orvelui.moc"
