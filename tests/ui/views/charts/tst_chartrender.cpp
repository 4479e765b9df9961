/*
 * Renders one chart in a real window, grabs the frames and compares single pixels with values
 * computed from the data and the shader formula. initTestCase builds the options, the window and a
 * chart with one source, and the tests share them, so the state one test leaves is what the next
 * one starts with. Qt Test runs them in declaration order: the shader texts, the still picture,
 * the reveal after a change of graph type, then resizing with new answers. The pixel checks rely
 * on the black window, over which the premultiplied area colour appears unchanged.
 */
#include "ChartRig.h"

#include "app/settings/CoreOptions.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/views/charts/GraphSGNode.h"
#include "ui/shell/support/Pixels.h"

#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QImage>
#include <QQuickWindow>

#include <memory>

using namespace ChartTest;
using BelvoShellTest::describe;
using BelvoShellTest::near;

namespace {

constexpr int kWinW = 960;
constexpr int kWinH = 540;
const QColor kLine(200, 100, 50);

// The shaded area over black: the fill colour (the line's with alpha 128), premultiplied by its
// alpha and faded by the distance from the lower edge, at the pixel's centre.
QColor fadeAt(double y, double h)
{
    // Same product as the fragment shader at full opacity: colour * alpha * height above the lower
    // edge / total height. For y 270 of 540, f is 269.5 / 540 = 0.499, so red comes to 200 * 0.502
    // * 0.499, about 50.
    const double a = 128 / 255.0;
    const double f = (h - (y + 0.5)) / h;
    return QColor::fromRgbF(kLine.redF() * a * f, kLine.greenF() * a * f, kLine.blueF() * a * f);
}

// The rightmost column of the row that is not black, -1 for none.
int rightmostLit(const QImage& image, int row)
{
    for (int x = image.width() - 1; x >= 0; --x) {
        // The comparison is exact because the area is very faint near the lower edge: in row 530
        // of 540 its red is only about 2 of 255, which a tolerance would take for black.
        if (QColor(image.pixel(x, row)) != QColor(Qt::black))
            return x;
    }
    return -1;
}

} // namespace

class TestChartRender : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void shaderTexts();
    void fadeAndLine();
    void revealAfterGraphTypeChange();
    void resizeWhileDataArrive();

private:
    QImage frame() { return m_window->grabWindow(); }

    std::unique_ptr<System::CoreOptions> m_options;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<Rig> m_rig;
    ChartAssistant* m_source = nullptr;
};

void TestChartRender::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_options = std::make_unique<System::CoreOptions>();
    // The new options must be the global ones, since revealAfterGraphTypeChange changes the type
    // through them and expects the chart to react.
    QCOMPARE(GetCoreOptions(), m_options.get());
    if (!Engine::ui)
        Engine::ui = new Engine::OrvelUI;
    m_window = std::make_unique<QQuickWindow>();
    m_window->setColor(Qt::black);
    m_window->resize(kWinW, kWinH);
    m_rig = std::make_unique<Rig>();
    Chart* chart = m_rig->view.get();
    chart->setParentItem(m_window->contentItem());
    chart->setSize(QSizeF(kWinW, kWinH));
    // Lines in black: no grid or frame pixel mixes into the graph's.
    chart->setLineColor(Qt::black);
    // The width covers four hours from 12:00, so an hour takes 240 of the 960 pixels.
    m_rig->place(Interval::Hour, local(2024, 3, 10, 12));
    chart->setGraphType(1);
    m_source = m_rig->metric("co2");
    chart->setAssistants({m_source});
    chart->show(0, Channel::AVERAGE, kLine);
    // 20 from 12:00 to 13:00 at 5 % of the height, then 25 at 95 %.
    Rig::answer(m_source, candles({{local(2024, 3, 10, 12), 20}, {local(2024, 3, 10, 13), 25},
                                   {local(2024, 3, 10, 16), 25}}));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestChartRender::cleanupTestCase()
{
    // The chart goes before the window whose content item is its visual parent, and the options go
    // last.
    m_rig.reset();
    m_window.reset();
    m_options.reset();
}

void TestChartRender::shaderTexts()
{
    GraphSGMaterialShader shader;
    // Compared to the letter, padding spaces included, so even a change of whitespace in a shader
    // fails here.
    QCOMPARE(QByteArray(shader.vertexShader()),
             QByteArray("attribute highp vec4 vertex;          \nuniform highp mat4 matrix;            \nuniform lowp "
                        "float gridHeight;        \nvarying lowp float pY;        \nvoid main() {            pY = "
                        "gridHeight-vertex.y;                 \n    gl_Position = matrix * vertex;    \n}"));
    QCOMPARE(QByteArray(shader.fragmentShader()),
             QByteArray("uniform lowp float opacity;                                       \nuniform lowp vec4 color;  "
                        "                                        \nuniform lowp float gridHeight;                   "
                        "                 \nvarying lowp float pY;        \nvoid main() {                          "
                        "                           \n    gl_FragColor = color * color.a * opacity*pY/gridHeight; \n}"));
    QCOMPARE(QByteArray(shader.attributeNames()[0]), QByteArray("vertex"));
    // Qt reads the attribute names up to a null entry, so the list has to end right after
    // "vertex".
    QCOMPARE(shader.attributeNames()[1], nullptr);
}

void TestChartRender::fadeAndLine()
{
    const QImage image = frame();
    QCOMPARE(image.size(), QSize(kWinW, kWinH));
    const Chart* chart = m_rig->view.get();
    // Truncated to whole pixel rows: 25 lies at 95 % of the height, which gives row 540 - 513 - 1
    // = 26.
    const int top = int(chart->valToY(25, ChartDSrcReader::DOUBLE));
    const int low = int(chart->valToY(20, ChartDSrcReader::DOUBLE));
    QCOMPARE(top, kWinH - int(0.95 * kWinH) - 1);
    // Under the high run, near its top and near the lower edge, and in between.
    for (int y : {top + 4, top + 40, kWinH / 2, kWinH - 30, kWinH - 4}) {
        // With top at 26 the rows are 30, 66, 270, 510 and 536. Column 700 stands for about 14:55,
        // well inside the high run; column 100, used further down, is 12:25 in the low run.
        const QColor actual(image.pixel(700, y));
        QVERIFY2(near(actual, fadeAt(y, kWinH), 4), qPrintable(QString("y %1: %2").arg(y).arg(describe(actual, fadeAt(y, kWinH)))));
    }
    // Under the low run only its own band is shaded.
    QCOMPARE(QColor(image.pixel(100, kWinH / 2)), QColor(Qt::black));
    QVERIFY(near(QColor(image.pixel(100, kWinH - 4)), fadeAt(kWinH - 4, kWinH), 4));
    // Above the line nothing; on it the line's own colour over the area.
    QCOMPARE(QColor(image.pixel(700, top - 8)), QColor(Qt::black));
    QVERIFY2(near(QColor(image.pixel(700, top)), kLine, 4), qPrintable(describe(QColor(image.pixel(700, top)), kLine)));
    QVERIFY2(near(QColor(image.pixel(100, low)), kLine, 4), qPrintable(describe(QColor(image.pixel(100, low)), kLine)));
    // The step rises at 13:00, a quarter of the width.
    QVERIFY2(near(QColor(image.pixel(kWinW / 4, kWinH / 2)), kLine, 4),
             qPrintable(describe(QColor(image.pixel(kWinW / 4, kWinH / 2)), kLine)));
}

void TestChartRender::revealAfterGraphTypeChange()
{
    Chart* chart = m_rig->view.get();
    // Row 530 lies below the low run's line as well, so the area lights it over the full width
    // once the graph is fully revealed.
    const int row = kWinH - 10;
    QCOMPARE(rightmostLit(frame(), row), kWinW - 1);
    QElapsedTimer clock;
    clock.start();
    // Switches to whichever type is not set, so that the value really changes and the reveal
    // starts.
    m_options->setGraphType(m_options->graphType() == 0 ? 1 : 0);
    QVERIFY(chart->isExpanding());
    int samples = 0;
    // The ten seconds keep a reveal that does not end from hanging the test; the check after the
    // loop then fails.
    while (chart->isExpanding() && clock.elapsed() < 10000) {
        const QImage image = frame();
        // The clip started after this clock, so it is at most as far as this clock says.
        const double progress = std::min(1.0, clock.elapsed() / 500.0);
        // The clock was read after the grab, so the limit can only be generous: at 125 ms progress
        // is 0.25 and columns up to 240 may be lit.
        const int lit = rightmostLit(image, row);
        QVERIFY2(lit <= int(progress * kWinW), qPrintable(QString("lit to %1 at %2").arg(lit).arg(progress)));
        ++samples;
        // Runs the event loop between samples so that the animation can advance.
        QTest::qWait(20);
    }
    QVERIFY(!chart->isExpanding());
    QVERIFY(samples > 0);
    QCOMPARE(rightmostLit(frame(), row), kWinW - 1);
}

void TestChartRender::resizeWhileDataArrive()
{
    Chart* chart = m_rig->view.get();
    // The previous test switched the type through the options; the shaded area expected below
    // needs type 1 again.
    chart->setGraphType(1);
    int w = kWinW;
    int h = kWinH;
    for (int i = 1; i <= 4; ++i) {
        w = kWinW - 40 * i;
        h = kWinH - 30 * i;
        m_window->resize(w, h);
        chart->setSize(QSizeF(w, h));
        // The answers fall at 13:10, 13:20, 13:30 and 13:40 and repeat the high run's 25, so the
        // expected level stays the same while data and size change together.
        Rig::answer(m_source, candles({{local(2024, 3, 10, 13, 10 * i), 25}}));
        frame();
        // The window may take its new size only after some events, so the grab is repeated until
        // it matches.
        QTRY_COMPARE(frame().size(), QSize(w, h));
    }
    const QImage image = frame();
    QCOMPARE(image.size(), QSize(w, h));
    const int y = h / 2;
    // At the final 800 x 420 this is column 700, row 210. The expected colour uses the new height,
    // so the fade must have followed the resize: f is 209.5 / 420, while the old 540 would give
    // 0.61.
    QVERIFY2(near(QColor(image.pixel(w - 100, y)), fadeAt(y, h), 4),
             qPrintable(describe(QColor(image.pixel(w - 100, y)), fadeAt(y, h))));
    m_window->resize(kWinW, kWinH);
    chart->setSize(QSizeF(kWinW, kWinH));
    QTRY_COMPARE(frame().size(), QSize(kWinW, kWinH));
}

BELVO_TEST_MAIN(TestChartRender)
#include "tst_chartrender.moc"
