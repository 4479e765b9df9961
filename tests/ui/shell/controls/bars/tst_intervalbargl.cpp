#include "BarsFixture.h"

#include "ui/shell/skin/Skin.h"

#include <QDateTime>
#include <QSignalSpy>

using Vesk::Orvel::Engine::ModalBar;
using namespace ModalTest;
using namespace BarsTest;

namespace {

bool near(const QColor& a, const QColor& b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

QString describe(const QColor& actual, const QColor& expected)
{
    return QStringLiteral("%1, expected %2").arg(actual.name(), expected.name());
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
    QVERIFY(opened.wait(3000));
    QTest::qWait(100);
    const QImage shot = window->grabWindow();
    QVERIFY(shot.save(QStringLiteral("interval_start_after_end.png")));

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

    // A one-pixel border is smoothed across two rows: its hue shows, at part strength.
    struct Spot { const char* what; QPoint at; QColor colour; bool line; };
    const QList<Spot> spots{
        {"Show's border", QPoint(int(showRect.center().x()), int(showRect.top())), QColor(0xFF, 0, 0), true},
        {"Close's border", QPoint(int(closeRect.center().x()), int(closeRect.top())), host()->skin()->settingsMain(), true},
        {"frame", (frameRect.topLeft() + QPointF(60, 60)).toPoint(), QColor(0x20, 0x20, 0x20), false},
    };
    for (const Spot& spot : spots) {
        QColor seen = shot.pixelColor(spot.at);
        if (spot.line && seen.value() > 0)
            seen = QColor::fromHsv(seen.hsvHue(), seen.hsvSaturation(), 255);
        QVERIFY2(near(seen, spot.colour, 40), qPrintable(QLatin1String(spot.what) + QStringLiteral(": ") + describe(seen, spot.colour)));
    }
    // The selected day of each end sits on its round mark.
    for (QQuickItem* box : {start, end}) {
        const QString day = box == start ? QStringLiteral("day12") : QStringLiteral("day10");
        const QRectF dayRect = sceneRect(item(box, day));
        const QPoint mark = (dayRect.center() + QPointF(0, dayRect.height() / 2 + 3)).toPoint();
        QVERIFY2(near(shot.pixelColor(mark), QColor(0x6D, 0x63, 0xE6), 40),
                 qPrintable(day + QStringLiteral(": ") + describe(shot.pixelColor(mark), QColor(0x6D, 0x63, 0xE6))));
    }
    releaseBars(m_bars);
}

BELVO_SHELL_TEST_MAIN_WITH(tst_IntervalBarGl, ModalTest::document())
#include "tst_intervalbargl.moc"
