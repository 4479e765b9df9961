#include "BarsFixture.h"

#include "ui/shell/skin/Skin.h"
#include "ui/shell/support/WindowTypes.h"
#include "support/Shots.h"

#include <QDateTime>
#include <QSignalSpy>

using Vesk::Orvel::Engine::ModalBar;
using namespace ModalTest;
using namespace BarsTest;

namespace {

// Empty when the pixel has the colour within 40 per channel, else what was seen. A one-pixel line
// is smoothed across two rows: only its hue counts, at full strength.
QString colourFault(QColor seen, const QColor& expected, bool line)
{
    if (line && seen.value() > 0)
        seen = QColor::fromHsv(seen.hsvHue(), seen.hsvSaturation(), 255);
    const int off = qMax(qAbs(seen.red() - expected.red()),
                         qMax(qAbs(seen.green() - expected.green()), qAbs(seen.blue() - expected.blue())));
    return off <= 40 ? QString() : seen.name() + QStringLiteral(", expected ") + expected.name();
}

} // namespace

// The interval bar in a real window with the start after the end: Show drawn red, both ends on
// their calendars. The picture is saved in the test's build folder.
class tst_IntervalBarGl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startAfterEnd();

private:
    QList<QPointer<ModalBar>> m_bars;
};

void tst_IntervalBarGl::initTestCase()
{
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    QQuickWindow* window = host()->window();
    QVERIFY(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void tst_IntervalBarGl::startAfterEnd()
{
    QQuickWindow* window = host()->window();
    ModalBar* bar = createBar(barPath("Requesting/GraphIntervalModalBar"),
                              {{QStringLiteral("startDt"), QDateTime(QDate(2026, 3, 12), QTime(18, 0))},
                               {QStringLiteral("endDt"), QDateTime(QDate(2026, 3, 10), QTime(8, 30))}});
    QVERIFY(bar);
    m_bars << bar;
    QSignalSpy opened(bar, &ModalBar::opened);
    bar->open();
    QVERIFY(opened.wait(30000));
    QTest::qWait(100);
    const QImage shot = window->grabWindow();
    QVERIFY(BelvoTest::saveShot(shot, QStringLiteral("interval_start_after_end.png")));

    QQuickItem* frame = item(bar, QStringLiteral("intervalFrame"));
    QQuickItem* show = item(bar, QStringLiteral("showButton"));
    QQuickItem* close = item(frame, QStringLiteral("closeButton"));
    QQuickItem* start = item(bar, QStringLiteral("startBox"));
    QQuickItem* end = item(bar, QStringLiteral("endBox"));
    QVERIFY(frame && show && close && start && end);
    // The two buttons c apart, centred, c above the frame's bottom; the boxes 2c apart above them.
    const QRectF showRect = sceneRect(show);
    const QRectF closeRect = sceneRect(close);
    const QRectF frameRect = sceneRect(frame);
    QCOMPARE(showRect.size(), QSizeF(474, 54));
    QCOMPARE(closeRect.left() - showRect.right(), 54.0);
    QCOMPARE(frameRect.bottom() - showRect.bottom(), 54.0);
    // Centring snaps to whole pixels.
    QVERIFY(qAbs((showRect.left() + closeRect.right()) / 2 - frameRect.center().x()) <= 1);
    QVERIFY(sceneRect(start).right() < sceneRect(end).left());
    QCOMPARE(sceneRect(start).size(), QSizeF(474, 690));

    struct Spot { const char* what; QPoint at; QColor colour; bool line; };
    const QList<Spot> spots{
        {"Show's border", QPoint(int(showRect.center().x()), int(showRect.top())), QColor(0xFF, 0, 0), true},
        {"Close's border", QPoint(int(closeRect.center().x()), int(closeRect.top())), host()->skin()->settingsMain(), true},
        {"frame", (frameRect.topLeft() + QPointF(60, 60)).toPoint(), QColor(0x20, 0x20, 0x20), false},
    };
    for (const Spot& spot : spots) {
        const QString fault = colourFault(shot.pixelColor(spot.at), spot.colour, spot.line);
        QVERIFY2(fault.isEmpty(), qPrintable(QLatin1String(spot.what) + QStringLiteral(": ") + fault));
    }
    // The selected day of each end sits on its round mark.
    for (QQuickItem* box : {start, end}) {
        const QString day = box == start ? QStringLiteral("day12") : QStringLiteral("day10");
        const QRectF dayRect = sceneRect(item(box, day));
        const QPoint mark = (dayRect.center() + QPointF(0, dayRect.height() / 2 + 3)).toPoint();
        const QString fault = colourFault(shot.pixelColor(mark), QColor(0x6D, 0x63, 0xE6), false);
        QVERIFY2(fault.isEmpty(), qPrintable(day + QStringLiteral(": ") + fault));
    }
    releaseBars(m_bars);
}

BELVO_WINDOW_TEST_MAIN_WITH(tst_IntervalBarGl, ModalTest::document())
#include "tst_intervalbargl.moc"
