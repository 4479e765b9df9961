/*
 * Exercises a chart view and checks its time window, its sources and graphs, its value scale, its
 * cursor, its gestures and the scene graph geometry it builds. Most tests take the same path:
 * place the window, list sources and show them, which gets each source a writer, feed candle
 * blocks in with Rig::answer, then read points, ranges or selection back from the view. Slides are
 * stepped or stopped by hand, so nothing waits for real animation time. Deferred deletions are
 * flushed by hand too, which lets a test look at the state before and after objects go. Expected
 * times are local times in the Europe/Berlin zone.
 */
#include "ChartRig.h"

#include "history/ChartAnswers.h"

#include "history/chart/ChartDSrcWriter.h"
#include "history/chart/RawDBDataSource.h"
#include "history/chart/TypedSources.h"
#include "model/chart/TimeBlocks.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/views/charts/Chart.h"
#include "ui/views/charts/ChartSGNode.h"
#include "ui/views/charts/GraphSGNode.h"
#include "ui/views/charts/XAxisAnimation.h"

#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTouchEvent>

#include <cmath>
#include <memory>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Engine::Charts;
using Vesk::Orvel::Logic::Entities::ChartAssistant;
using Vesk::Orvel::Logic::Entities::ChartDSrcReader;
using Vesk::Orvel::Logic::Entities::ChartDSrcWriter;
using BelvoTest::ChartTestEntity;
using BelvoTest::RecordingNavoManager;

namespace {

using namespace ChartTest;

// Flattens a point list into one string, so that a failed comparison prints all points and not
// just the first that differs. A valid 5 at 10:00 reads "(10:00 5 valid)". Dates are left out and
// values are cut to 10 digits, which is why graphs() compares the values once more exactly.
QString describe(const QVector<GraphPoint>& points)
{
    QStringList out;
    for (const GraphPoint& p : points)
        out << QStringLiteral("(%1 %2 %3)").arg(p.time.toString("hh:mm"), QString::number(p.value, 'g', 10),
                                                p.valid ? "valid" : "invalid");
    return out.join(' ');
}

// Delivers the event straight to the item and synchronously, so no window is needed and the effect
// can be checked on the next line. One position serves as local, window and screen position. On
// release the set of held buttons is empty, as Qt reports it, because the left button is already
// up by then.
void sendMouse(QQuickItem* item, QEvent::Type type, const QPointF& pos)
{
    QMouseEvent event(type, pos, pos, pos, Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(item, &event);
}

// The device is made on the first call and then shared by all touch events of the process.
QTouchDevice* touchScreen()
{
    static QTouchDevice* device = QTest::createTouchDevice();
    return device;
}

// Sets the item's local start, last and current positions only; scene and screen positions keep
// their defaults, so a handler that read those would see no movement. The id ties a finger's
// press, moves and release together across events.
QTouchEvent::TouchPoint finger(int id, Qt::TouchPointState state, const QPointF& start, const QPointF& last,
                               const QPointF& now)
{
    QTouchEvent::TouchPoint p(id);
    p.setState(state);
    p.setStartPos(start);
    p.setLastPos(last);
    p.setPos(now);
    return p;
}

// The event does not work out its combined state from the points, so the states of all fingers are
// joined here before it is built.
void sendTouch(QQuickItem* item, QEvent::Type type, const QList<QTouchEvent::TouchPoint>& points)
{
    Qt::TouchPointStates states;
    for (const auto& p : points)
        states |= p.state();
    QTouchEvent event(type, touchScreen(), Qt::NoModifier, states, points);
    QCoreApplication::sendEvent(item, &event);
}

// Ticks at fixed places, and the order the view asks the axes in.
class TickAxis : public Axis
{
public:
    // The ticks are written once, here, and update() leaves them alone, so grid tests can rely on
    // the exact positions. The list behind the pointer has to outlive the axis.
    TickAxis(const QVector<double>& ticks, QList<TickAxis*>* asked) : m_asked(asked)
    {
        for (double pos : ticks)
            m_points.append({pos, QString::number(pos)});
    }
    // Records the call instead of computing ticks. A failed QCOMPARE returns from the function, so
    // an axis asked with the wrong interval is also missing from the list.
    void update(Interval::Enum interval, ChartView* view) override
    {
        QCOMPARE(interval, view->interval());
        m_asked->append(this);
    }

private:
    // Not owned. All axes of a test write into the same list, and that makes the order between
    // them visible.
    QList<TickAxis*>* m_asked;
};

} // namespace

// QtTest columns store their values as QVariant, so each custom type in a table must be declared
// as a metatype. The macro works at global scope only, hence its place after the anonymous
// namespace.
Q_DECLARE_METATYPE(ChartTest::Blk)
Q_DECLARE_METATYPE(QVector<ChartTest::Blk>)
Q_DECLARE_METATYPE(GraphPoint)
Q_DECLARE_METATYPE(QVector<GraphPoint>)
Q_DECLARE_METATYPE(ChartDSrcReader::Type)

class TestChartView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs this slot once before the others. A slot whose name ends in _data is no test of
    // its own: it fills the table from which the slot of the same name runs, once per row.
    void initTestCase();

    void newViewShowsTheCurrentBlock();
    void window_data();
    void window();
    void customRange_data();
    void customRange();

    void sliding_data();
    void sliding();
    void slideDuringSlideDropped();

    void sources();
    void showAndHideOutOfRange_data();
    void showAndHideOutOfRange();
    void readerWithoutWriter();
    void releaseAndDestructor();
    void sourceDestroyedWhileListed();
    void setAssistantsKeepsListedSources();
    void storageForgetsReleased_data();
    void storageForgetsReleased();

    void valueRange_data();
    void valueRange();
    void valToYByType();

    void selection_data();
    void selection();
    void selectionFollowsNewestAndClamps();

    void mouseDrag_data();
    void mouseDrag();
    void touchGestures();

    void graphs_data();
    void graphs();
    void lerpPointsY_data();
    void lerpPointsY();
    void stepGeometryAndReuse();
    void chartNode();
    void axesAndGrid();
};

// Fixes what the expected values depend on. The zone is checked, not set: the 23 and 25 hour days
// of window_data exist only with Berlin's clock changes. A failure here makes QtTest skip all
// tests. The shared ui object is made only if there is none yet; mouseDrag and touchGestures take
// their distances from it.
void TestChartView::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(qgetenv("TZ"), QByteArray("Europe/Berlin"));
    if (!Engine::ui)
        Engine::ui = new Engine::OrvelUI;
}

// Uses a bare Chart without a rig to see the defaults: interval Hour, following the data, and a
// window of four hours. The clock is read on both sides of the constructor, because the
// constructor picks its block from the present time somewhere in between.
void TestChartView::newViewShowsTheCurrentBlock()
{
    const QDateTime before = ChartDSrcWriter::now();
    Chart view;
    const QDateTime after = ChartDSrcWriter::now();
    QCOMPARE(view.interval(), Interval::Hour);
    QVERIFY(view.alignEnd());
    // The block of the present, unless the clock crossed a block edge meanwhile.
    const QDateTime block(before.date(), QTime(before.time().hour() / 4 * 4, 0), Qt::LocalTime);
    // Integer division floors the hour to a multiple of four: 13 / 4 * 4 = 12 and 23 / 4 * 4 = 20.
    const QDateTime blockAfter(after.date(), QTime(after.time().hour() / 4 * 4, 0), Qt::LocalTime);
    QVERIFY2(view.fvd() == block || view.fvd() == blockAfter, qPrintable(view.fvd().toString()));
    QCOMPARE(view.lvd(), view.fvd().addSecs(14400));
    QCOMPARE(view.viewRange(), 14400.0);
}

// Each row starts from an interval and a start time, switches the interval and gives the window
// expected afterwards. Windows snap to calendar blocks: four hours, a day, a week from Monday, a
// month or a year.
void TestChartView::window_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<int>("to");
    // -1: the plain setter; otherwise the position whose time stays in place.
    QTest::addColumn<int>("x");
    QTest::addColumn<QDateTime>("fvd");
    QTest::addColumn<QDateTime>("lvd");
    QTest::addColumn<double>("range");

    // 13 March 2024 is a Wednesday in a leap year, so its week starts on the 11th and its year has
    // 366 days.
    const QDateTime wed = local(2024, 3, 13);
    QTest::newRow("13:27 in the 12:00 block") << int(Interval::Day) << local(2024, 3, 13, 13, 27) << int(Interval::Hour)
                                              << -1 << local(2024, 3, 13, 12) << local(2024, 3, 13, 16) << 14400.0;
    QTest::newRow("20:00 block ends at midnight") << int(Interval::Day) << local(2024, 3, 13, 23, 59) << int(Interval::Hour)
                                                  << -1 << local(2024, 3, 13, 20) << local(2024, 3, 14) << 14400.0;
    QTest::newRow("day to week: the Monday") << int(Interval::Day) << wed << int(Interval::Week) << -1
                                             << local(2024, 3, 11) << local(2024, 3, 18) << 7 * 86400.0;
    // Ranges are elapsed seconds, not days times 86400. March loses an hour on the 31st, which
    // leaves 2678400 - 3600 = 2674800.
    QTest::newRow("day to month: the 1st") << int(Interval::Day) << wed << int(Interval::Month) << -1
                                           << local(2024, 3, 1) << local(2024, 4, 1) << 31 * 86400.0 - 3600;
    // The hour lost in March comes back in October, so the year's total needs no correction.
    QTest::newRow("day to year: 1 January") << int(Interval::Day) << wed << int(Interval::Year) << -1
                                            << local(2024, 1, 1) << local(2025, 1, 1) << 366 * 86400.0;
    // 23 * 3600 = 82800 seconds, although the window still runs from midnight to midnight.
    QTest::newRow("day of the spring change has 23 h") << int(Interval::Hour) << local(2024, 3, 31, 8)
                                                       << int(Interval::Day) << -1 << local(2024, 3, 31)
                                                       << local(2024, 4, 1) << 82800.0;
    // 25 * 3600 = 90000 seconds, as one hour of the night occurs twice.
    QTest::newRow("day of the autumn change has 25 h") << int(Interval::Hour) << local(2024, 10, 27, 8)
                                                       << int(Interval::Day) << -1 << local(2024, 10, 27)
                                                       << local(2024, 10, 28) << 90000.0;
    // 16:00 stays under the right edge: 9 March 16:00 is in the day of the 9th.
    QTest::newRow("hour to day, right edge kept") << int(Interval::Hour) << local(2024, 3, 10, 12) << int(Interval::Day)
                                                  << int(kWidth) << local(2024, 3, 9) << local(2024, 3, 10) << 86400.0;
    // At position 0 the time to keep is the old left edge, 12:00 on the 10th. The window then
    // snaps to the day that holds this time, which is the 10th itself.
    QTest::newRow("hour to day, left edge kept") << int(Interval::Hour) << local(2024, 3, 10, 12) << int(Interval::Day)
                                                 << 0 << local(2024, 3, 10) << local(2024, 3, 11) << 86400.0;
}

// Sets up the starting window, switches once by the plain setter or by the one that takes a
// position, and checks the new window together with the signals. One switch must give one
// fvdChanged and one intervalChanged, even though both the start and the length of the window
// change.
void TestChartView::window()
{
    QFETCH(int, from);
    QFETCH(QDateTime, start);
    QFETCH(int, to);
    QFETCH(int, x);
    QFETCH(QDateTime, fvd);
    QFETCH(QDateTime, lvd);
    QFETCH(double, range);

    Chart view;
    view.setSize(QSizeF(kWidth, kHeight));
    // A new view follows the data and the present. Turned off here, so that the window starts from
    // the row's fixed date.
    view.setAlignEnd(false);
    view.setInterval(Interval::Enum(from));
    view.setFVD(start);
    // The spies are attached after the setup; otherwise the calls above, which set the start,
    // would be counted as well.
    QSignalSpy moved(&view, &ChartView::fvdChanged);
    QSignalSpy changed(&view, &ChartView::intervalChanged);
    QSignalSpy align(&view, &ChartView::alignEndChanged);
    if (x < 0)
        view.setInterval(Interval::Enum(to));
    else
        view.setInterval(Interval::Enum(to), x);
    QCOMPARE(view.interval(), Interval::Enum(to));
    QCOMPARE(view.fvd(), fvd);
    QCOMPARE(view.lvd(), lvd);
    QCOMPARE(view.viewRange(), range);
    QCOMPARE(view.clientWidth(), kWidth);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(changed.count(), 1);
    // The signal's first argument is false for a change made through the setters; customRange
    // expects the same.
    QCOMPARE(changed.first().first().toBool(), false);
    QCOMPARE(align.count(), 0);

    // The same interval again changes nothing.
    view.setInterval(Interval::Enum(to));
    // Both setters must notice the unchanged interval. With a position of 10 a recomputed window
    // could otherwise shift.
    view.setInterval(Interval::Enum(to), 10);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(changed.count(), 1);
}

// Both days count as part of the range, so equal days are a valid range of one day. A missing day
// or a reversed pair must be refused.
void TestChartView::customRange_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<bool>("applied");
    QTest::newRow("3 to 5 March: three days") << QDate(2024, 3, 3) << QDate(2024, 3, 5) << true;
    QTest::newRow("one day") << QDate(2024, 3, 3) << QDate(2024, 3, 3) << true;
    QTest::newRow("no start day") << QDate() << QDate(2024, 3, 5) << false;
    QTest::newRow("no end day") << QDate(2024, 3, 3) << QDate() << false;
    QTest::newRow("end before start") << QDate(2024, 3, 5) << QDate(2024, 3, 3) << false;
}

// A refused range must leave interval, window and following untouched and send no signal. An
// accepted one switches to Custom and stops following the data.
void TestChartView::customRange()
{
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(bool, applied);
    Chart view;
    view.setSize(QSizeF(kWidth, kHeight));
    // The starting window depends on the clock, so it is remembered here instead of being compared
    // with a fixed date.
    const QDateTime fvd = view.fvd();
    QSignalSpy moved(&view, &ChartView::fvdChanged);
    QSignalSpy changed(&view, &ChartView::intervalChanged);
    view.setInterval(first, last);
    if (!applied) {
        QCOMPARE(view.interval(), Interval::Hour);
        QCOMPARE(view.fvd(), fvd);
        QVERIFY(view.alignEnd());
        QCOMPARE(moved.count(), 0);
        QCOMPARE(changed.count(), 0);
        return;
    }
    QCOMPARE(view.interval(), Interval::Custom);
    QCOMPARE(view.fvd(), QDateTime(first, QTime(0, 0), Qt::LocalTime));
    // The last day is included, so the window ends at the midnight after it: 3 to 5 March ends on
    // 6 March at 0:00.
    QCOMPARE(view.lvd(), QDateTime(last.addDays(1), QTime(0, 0), Qt::LocalTime));
    QVERIFY(!view.alignEnd());
    QCOMPARE(moved.count(), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toBool(), false);
    // Custom again, with another range, is applied too.
    view.setInterval(first.addDays(-1), last);
    // The count reaches 2, whereas window() shows that repeating any of its plain intervals is
    // dropped. For Custom an equal interval says nothing about an equal range.
    QCOMPARE(view.fvd(), QDateTime(first.addDays(-1), QTime(0, 0), Qt::LocalTime));
    QCOMPARE(changed.count(), 2);
}

// An invalid newest time means that the source gets no answer at all; an invalid target means that
// no slide may start. The last column is the following state expected after the step.
void TestChartView::sliding_data()
{
    QTest::addColumn<QDateTime>("newest");
    QTest::addColumn<QDateTime>("target");
    QTest::addColumn<bool>("alignEnd");

    // The step goes from January to February. The newest point, 10 February, lies inside that new
    // window, so the view goes on following the data.
    QTest::newRow("data in February: slides") << local(2024, 2, 10) << local(2024, 2, 1) << true;
    // The next window ends 31 days after 1 February, before the newest point.
    QTest::newRow("data past the next window: slides, not following") << local(2024, 3, 5) << local(2024, 2, 1) << false;
    // Stays; following the data keeps it in January, where the newest point is.
    QTest::newRow("data only in January: stays") << local(2024, 1, 20) << QDateTime() << true;
    // No slide of its own; following the data brings the block of the present.
    QTest::newRow("no points: the present's block") << QDateTime() << QDateTime() << true;
}

// Asks a January window for one step forward with different newest points, then plays the slide by
// setting its time directly. The three outcomes are a slide to the current month, no slide, and a
// slide to the next month, and the first two return early.
void TestChartView::sliding()
{
    QFETCH(QDateTime, newest);
    QFETCH(QDateTime, target);
    QFETCH(bool, alignEnd);
    Rig rig;
    rig.place(Interval::Month, local(2024, 1, 1));
    ChartAssistant* source = rig.metric("co2");
    rig.showAll({source});
    if (newest.isValid())
        Rig::answer(source, candles({{local(2024, 1, 5), 20}, {newest, 21}}));
    // The answer alone must not have moved the window, since the steps below count from 1 January.
    QCOMPARE(rig.view->fvd(), local(2024, 1, 1));

    QSignalSpy graphMoved(rig.view.get(), &ChartView::graphMoved);
    QSignalSpy fvdChanged(rig.view.get(), &ChartView::fvdChanged);
    rig.view->slideGraph(true);
    QCOMPARE(rig.view->alignEnd(), alignEnd);
    XAxisAnimation* slide = rig.view->xAxisAnimation();
    if (!newest.isValid()) {
        QCOMPARE(slide->state(), QAbstractAnimation::Running);
        // The target is the start of the month that holds the present, so it is computed by the
        // view and not written as a date.
        QCOMPARE(slide->to(), rig.view->dtToInterval(ChartDSrcWriter::now()));
        rig.stopSlide();
        return;
    }
    if (!target.isValid()) {
        QCOMPARE(slide->state(), QAbstractAnimation::Stopped);
        QCOMPARE(rig.view->fvd(), local(2024, 1, 1));
        QCOMPARE(graphMoved.count(), 0);
        return;
    }
    QCOMPARE(slide->state(), QAbstractAnimation::Running);
    QCOMPARE(slide->from(), local(2024, 1, 1));
    QCOMPARE(slide->to(), target);
    // Linear in time: half way is half the seconds.
    const qint64 whole = local(2024, 1, 1).secsTo(target);
    // The slide lasts 500 ms. January has 31 days or 2678400 seconds, so 125 ms gives a quarter,
    // 669600 seconds, and the window starts on 8 January at 18:00; 250 ms gives 16 January at
    // 12:00.
    struct Step { int ms; qint64 secs; };
    for (const Step& step : {Step{125, whole / 4}, Step{250, whole / 2}, Step{500, whole}}) {
        graphMoved.clear();
        // Called directly, so the position depends on the given time and not on a running clock.
        slide->updateCurrentTime(step.ms);
        QCOMPARE(rig.view->fvd(), local(2024, 1, 1).addSecs(step.secs));
        QCOMPARE(graphMoved.count(), 1);
        QCOMPARE(graphMoved.first().at(0).toBool(), false);
        // The second argument carries the view's following state, which is already the final one
        // during the slide.
        QCOMPARE(graphMoved.first().at(1).toBool(), alignEnd);
    }
    // This spy is not cleared in the loop, so it holds one signal for each of the three steps.
    QCOMPARE(fvdChanged.count(), 3);
    // A step to where the window is moves nothing.
    slide->updateCurrentTime(500);
    // The 1 is still the signal of the last step in the loop; repeating the end position added
    // none.
    QCOMPARE(graphMoved.count(), 1);
    rig.stopSlide();
    // The length is that of the new month, not of the old one: the window that began with 31 days
    // now ends on 1 March, 29 days after its start.
    QCOMPARE(rig.view->lvd(), target.addMonths(1));
}

// A running slide keeps its ends, whatever is asked meanwhile. Were a second request to change
// them, the window would jump in the middle of the movement.
void TestChartView::slideDuringSlideDropped()
{
    Rig rig;
    rig.place(Interval::Day, local(2024, 3, 10));
    rig.view->slideGraphTo(local(2024, 3, 12, 15));
    XAxisAnimation* slide = rig.view->xAxisAnimation();
    QCOMPARE(slide->state(), QAbstractAnimation::Running);
    // A target is floored to the block that holds it: 15:00 on the 12th becomes the start of the
    // 12th.
    QCOMPARE(slide->to(), local(2024, 3, 12));
    rig.view->slideGraphTo(local(2024, 3, 20));
    rig.view->slideGraph(false);
    // Neither the jump to the 20th nor the step back has touched the slide that is under way.
    QCOMPARE(slide->to(), local(2024, 3, 12));
    QCOMPARE(slide->from(), local(2024, 3, 10));
    rig.stopSlide();
    // Stopped, the next one starts; to the window's own block, none does.
    rig.view->slideGraphTo(local(2024, 3, 10, 17));
    // 17:00 on the 10th floors to the start of the 10th, where the window already is.
    QCOMPARE(slide->state(), QAbstractAnimation::Stopped);
    rig.view->slideGraphTo(local(2024, 3, 20, 1));
    QCOMPARE(slide->state(), QAbstractAnimation::Running);
    QCOMPARE(slide->to(), local(2024, 3, 20));
    rig.stopSlide();
}

// Follows a source's writer through its life. The first graph shown for a source attaches a writer
// to its reader, further channels share it, and hiding the last graph detaches it. Graphs stand in
// the order in which they were shown, and the indices below rely on that.
void TestChartView::sources()
{
    Rig rig;
    rig.place(Interval::Hour, local(2024, 3, 10, 8));
    ChartAssistant* a = rig.metric("power");
    ChartAssistant* b = rig.metric("co2");
    rig.view->setAssistants({a, b});
    QCOMPARE(rig.view->assistants(), (QList<ChartAssistant*>{a, b}));
    QSignalSpy graphs(rig.view.get(), &ChartView::graphsChanged);

    rig.view->show(0, Channel::UPPER, Qt::red);
    // A QPointer, because the test later has to see that the object was really deleted.
    QPointer<ChartDSrcWriter> writer = rig.view->writer(a);
    QVERIFY(writer);
    // The view is the writer's parent, while the reader finds the writer under the same view. Both
    // links must agree.
    QCOMPARE(writer->parent(), rig.view.get());
    QCOMPARE(a->chartDS()->writer(rig.view.get()), writer.data());
    // The writer asked for its window at once.
    QCOMPARE(writer->queries().size(), 1);
    // Listing a source is not enough to make it active; only the shown one has its flag set.
    QVERIFY(a->show());
    QVERIFY(!b->show());
    QCOMPARE(graphs.count(), 1);
    QCOMPARE(rig.view->graphs().size(), 1);
    QCOMPARE(rig.view->graphs().first()->channel(), Channel::UPPER);
    QCOMPARE(rig.view->graphs().first()->borderColor(), QColor(Qt::red));
    // The fill is the line colour at half opacity, 128 of 255.
    QCOMPARE(rig.view->graphs().first()->fillColor().alpha(), 128);

    // The same channel again changes nothing.
    rig.view->show(0, Channel::UPPER, Qt::blue);
    QCOMPARE(graphs.count(), 1);
    QCOMPARE(rig.view->graphs().size(), 1);
    QCOMPARE(rig.view->writer(a), writer.data());

    // One writer for both channels of one source.
    rig.view->show(0, Channel::AVERAGE, Qt::green);
    rig.view->show(1, Channel::AVERAGE, Qt::yellow);
    // In order: a with UPPER, a with AVERAGE, b with AVERAGE.
    QCOMPARE(rig.view->graphs().size(), 3);
    QCOMPARE(rig.view->writer(a), writer.data());
    QCOMPARE(a->chartDS()->writerCount(), 1);

    // Changed blocks reach the graphs of that source.
    Rig::answer(a, candles({{local(2024, 3, 10, 9), 5}, {local(2024, 3, 10, 10), 7}}));
    // One answer for a fills both of its graphs; the third belongs to b and stays empty.
    QCOMPARE(rig.view->graphs().at(0)->points().size(), 2);
    QCOMPARE(rig.view->graphs().at(1)->points().size(), 2);
    QCOMPARE(rig.view->graphs().at(1)->points().at(1).value, 7.0);
    QCOMPARE(rig.view->graphs().at(2)->points().size(), 0);

    // Hiding one channel keeps the writer while the other shows, and still stops the source.
    graphs.clear();
    rig.view->hide(0, Channel::AVERAGE);
    QCOMPARE(graphs.count(), 1);
    QCOMPARE(rig.view->graphs().size(), 2);
    QCOMPARE(rig.view->writer(a), writer.data());
    QVERIFY(!a->show());
    // The last graph of the source detaches its writer; the reader disposes of it.
    rig.view->hide(0, Channel::UPPER);
    QCOMPARE(rig.view->writer(a), nullptr);
    QCOMPARE(a->chartDS()->writer(rig.view.get()), nullptr);
    // No event loop runs inside the test, so an object passed to deleteLater stays alive until its
    // deletion event is sent here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(writer.isNull());
    // Detaching a's writer must not disturb b, whose graph is the one that remains.
    QVERIFY(rig.view->writer(b));
    QCOMPARE(rig.view->graphs().size(), 1);
    // Shown again: a new writer.
    rig.view->show(0, Channel::AVERAGE, Qt::green);
    QVERIFY(rig.view->writer(a));
    QVERIFY(a->show());
}

void TestChartView::showAndHideOutOfRange_data()
{
    QTest::addColumn<int>("idx");
    QTest::newRow("negative") << -1;
    QTest::newRow("one past the end") << 1;
    QTest::newRow("far past") << 1000;
}

// The list holds one source, so 0 is the only valid index. Others must be ignored, not clamped:
// clamped to 0, show() would add an UPPER graph to the source and hide() could remove its graph.
void TestChartView::showAndHideOutOfRange()
{
    QFETCH(int, idx);
    Rig rig;
    ChartAssistant* a = rig.metric("co2");
    rig.showAll({a});
    QSignalSpy graphs(rig.view.get(), &ChartView::graphsChanged);
    rig.view->show(idx, Channel::UPPER, Qt::red);
    rig.view->hide(idx, Channel::AVERAGE);
    QCOMPARE(graphs.count(), 0);
    QCOMPARE(rig.view->graphs().size(), 1);
    QVERIFY(rig.view->writer(a));
    QVERIFY(a->show());
}

// Covers a view that gets no writer from the reader. The graph is still created and listed, but
// without a writer it has nowhere to read points from and must stay empty instead of failing.
void TestChartView::readerWithoutWriter()
{
    Rig rig;
    ChartAssistant* a = rig.metric("co2");
    // The reader already has a writer for this view, so it hands out none.
    ChartDSrcWriter* foreign = a->chartDS()->setChartView(rig.view.get());
    QVERIFY(foreign);
    rig.showAll({a});
    QCOMPARE(rig.view->graphs().size(), 1);
    QCOMPARE(rig.view->writer(a), nullptr);
    // The reader's own writer for this view does receive data, so the empty graph below comes from
    // the view's missing writer and not from missing blocks.
    foreign->updateData(candles({{local(2024, 3, 10, 9), 5}, {local(2024, 3, 10, 10), 7}}), QDateTime());
    rig.view->dataChanged();
    QVERIFY(rig.view->graphs().first()->points().isEmpty());
    QVERIFY(!rig.view->graphs().first()->hasVisibleData());
    // The writer was attached by the test, so the test also detaches it.
    QVERIFY(a->chartDS()->unsetChartView(rig.view.get()));
}

// The view is responsible for the sources it lists: release() empties its lists and detaches the
// writers at once, but deletes sources and writers only through the event loop. The destructor
// must do the same. The pointers are QPointers so that both moments can be observed.
void TestChartView::releaseAndDestructor()
{
    Rig rig;
    QPointer<ChartAssistant> a = rig.metric("power");
    QPointer<ChartAssistant> b = rig.metric("co2");
    rig.showAll({a, b});
    // Gives the first source a second channel, so several graphs have to vanish in a single
    // notification.
    rig.view->show(0, Channel::UPPER, Qt::red);
    QPointer<ChartDSrcWriter> wa = rig.view->writer(a);
    QPointer<ChartDSrcWriter> wb = rig.view->writer(b);
    QVERIFY(wa && wb);
    QSignalSpy graphs(rig.view.get(), &ChartView::graphsChanged);
    rig.view->release();
    // The graphs go with their sources, in one notification.
    QCOMPARE(graphs.count(), 1);
    QVERIFY(rig.view->graphs().isEmpty());
    QVERIFY(rig.view->assistants().isEmpty());
    QCOMPARE(rig.view->writer(a), nullptr);
    // The readers are free of writers immediately, although the writer objects themselves are
    // still waiting for deletion.
    QCOMPARE(a->chartDS()->writerCount(), 0);
    QCOMPARE(b->chartDS()->writerCount(), 0);
    QVERIFY(!a->show() && !b->show());
    // Deleted later, not at once.
    QVERIFY(a && b);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(a.isNull() && b.isNull() && wa.isNull() && wb.isNull());
    // Twice is harmless.
    rig.view->release();
    QCOMPARE(graphs.count(), 1);

    // The destructor releases.
    QPointer<ChartAssistant> c = rig.metric("co2");
    rig.showAll({c});
    QPointer<ChartDSrcWriter> wc = rig.view->writer(c);
    QVERIFY(c->show());
    rig.view.reset();
    // The view is gone, yet its source lives until the deletion event, so code still on the stack
    // may go on using it.
    QVERIFY(c);
    QVERIFY(!c->show());
    QCOMPARE(c->chartDS()->writerCount(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(c.isNull() && wc.isNull());
}

// Here a source dies by a direct delete, without the view being asked first. The view has to drop
// the source, its graphs and its writer by itself, or it would keep dangling pointers, while the
// other source goes on drawing.
void TestChartView::sourceDestroyedWhileListed()
{
    Rig rig;
    rig.place(Interval::Hour, local(2024, 3, 10, 8));
    QPointer<ChartAssistant> a = rig.metric("power");
    QPointer<ChartAssistant> b = rig.metric("co2");
    rig.showAll({a, b});
    rig.view->show(0, Channel::UPPER, Qt::red);
    QPointer<ChartDSrcWriter> wa = rig.view->writer(a);
    Rig::answer(b, candles({{local(2024, 3, 10, 9), 5}, {local(2024, 3, 10, 10), 7}}));
    QSignalSpy graphs(rig.view.get(), &ChartView::graphsChanged);
    QSignalSpy listed(rig.view.get(), &ChartView::assistantsChanged);
    delete a.data();
    // One signal each, although the source may have had more than one graph.
    QCOMPARE(graphs.count(), 1);
    QCOMPARE(listed.count(), 1);
    QCOMPARE(rig.view->assistants(), (QList<ChartAssistant*>{b.data()}));
    QCOMPARE(rig.view->graphs().size(), 1);
    QCOMPARE(rig.view->graphs().first()->source(), b.data());
    // The QPointer is null by now, so this asks for the writer of a null source and expects null
    // back.
    QCOMPARE(rig.view->writer(a.data()), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(wa.isNull());
    // Indices follow the list that is left: 0 is now b.
    rig.view->show(0, Channel::UPPER, Qt::blue);
    QCOMPARE(rig.view->graphs().size(), 2);
    rig.view->dataChanged();
    // Adding a graph and refreshing must leave b's earlier points in place.
    QCOMPARE(rig.view->graphs().first()->points().size(), 2);
    rig.view->release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(b.isNull());
}

// Setting an equal list does nothing. A different list clears all graphs and writers, deletes the
// sources that dropped out and spares those that stay: from {a, b} to {b, c} only a goes.
void TestChartView::setAssistantsKeepsListedSources()
{
    Rig rig;
    QPointer<ChartAssistant> a = rig.metric("power");
    QPointer<ChartAssistant> b = rig.metric("co2");
    QPointer<ChartAssistant> c = rig.typed(ChartDSrcReader::PERCENT);
    rig.showAll({a, b});
    QSignalSpy listed(rig.view.get(), &ChartView::assistantsChanged);
    rig.view->setAssistants({a, b});
    QCOMPARE(listed.count(), 0);
    QCOMPARE(rig.view->graphs().size(), 2);

    rig.view->setAssistants({b, c});
    QCOMPARE(listed.count(), 1);
    QCOMPARE(rig.view->assistants(), (QList<ChartAssistant*>{b.data(), c.data()}));
    // Nothing shows until the host asks again; the writers are gone.
    QVERIFY(rig.view->graphs().isEmpty());
    // b stays listed, but its old writer is detached like the others and show() has to get a new
    // one.
    QCOMPARE(b->chartDS()->writerCount(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(a.isNull());
    // Only the source missing from the new list is deleted; b must survive being in both lists.
    QVERIFY(b && c);
    rig.view->show(0, Channel::AVERAGE, Qt::red);
    QVERIFY(rig.view->writer(b));
}

void TestChartView::storageForgetsReleased_data()
{
    QTest::addColumn<bool>("sameTurn");
    QTest::newRow("asked again in the same turn") << true;
    QTest::newRow("asked again after the event loop") << false;
}

// The entity's storage hands out one source per key. After a release it must make a new one and
// not return the old, which may still exist while its deletion is pending. Both rows end in the
// same checks; they differ in whether the old source is already gone when the key is asked for
// again.
void TestChartView::storageForgetsReleased()
{
    QFETCH(bool, sameTurn);
    Rig rig;
    rig.place(Interval::Hour, local(2024, 3, 10, 8));
    QPointer<ChartAssistant> old = rig.entity.assistant(&rig.page);
    rig.showAll({old});
    // Counts the sources the entity has created, which tells a reused one from a new one.
    QCOMPARE(rig.entity.made(), 1);
    rig.view->release();
    if (!sameTurn) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(old.isNull());
        // The deleted source must have left no entry behind, or the storage would hand out a
        // dangling pointer.
        QCOMPARE(rig.entity.storage().object(QString()), nullptr);
        // An answer for the key that went finds nobody.
        BelvoTest::ChartAnswers::deliver(rig.manager.variableManager(), kEntity, QString(),
                                         BelvoTest::ChartAnswers::answer("candles", "json", candles({})));
    }
    QPointer<ChartAssistant> fresh = rig.entity.assistant(&rig.page);
    QVERIFY(fresh);
    // This matters in the same-turn row, where the old object still exists. In the other row the
    // old pointer is null.
    QVERIFY(fresh.data() != old.data());
    QCOMPARE(rig.entity.made(), 2);
    QCOMPARE(rig.entity.storage().object(QString()), fresh.data());
    rig.showAll({fresh});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(old.isNull());
    QVERIFY(fresh);
    // In the same-turn row the old source dies only after the new one took over the key. Its end
    // must not remove the entry that now belongs to its successor.
    QCOMPARE(rig.entity.storage().object(QString()), fresh.data());
    // The living source draws: an answer through the storage's dispatch reaches its graph.
    // Temperatures travel in hundredths of a kelvin.
    BelvoTest::ChartAnswers::deliver(
        rig.manager.variableManager(), kEntity, QString(),
        BelvoTest::ChartAnswers::answer("candles", "json",
                                        candles({{local(2024, 3, 10, 9), 29315}, {local(2024, 3, 10, 10), 29815}})));
    // 29315 stands for 293.15 K and 29815 for 298.15 K. The test checks that both blocks arrive
    // and can be drawn, not what they convert to.
    QCOMPARE(rig.view->graphs().size(), 1);
    QCOMPARE(rig.view->graphs().first()->points().size(), 2);
    QVERIFY(rig.view->graphs().first()->hasVisibleData());
}

// Each row gives the values, the scale options and the expected range, plus the heights at which
// its ends are drawn. The view draws steps here, so the fourth value only closes the last step and
// does not count towards the range.
void TestChartView::valueRange_data()
{
    QTest::addColumn<QVector<double>>("values"); // at 12:00, 13:00, 14:00 and 16:00; empty: no graph
    QTest::addColumn<bool>("bottomFixed");
    QTest::addColumn<bool>("yFullSize");
    QTest::addColumn<bool>("withBool");
    QTest::addColumn<double>("yMin");
    QTest::addColumn<double>("yMax");
    // Fractions of the height from the lower edge where yMin and yMax are drawn.
    QTest::addColumn<double>("atMin");
    QTest::addColumn<double>("atMax");

    QTest::newRow("no graphs") << QVector<double>() << false << false << false << 0.0 << 0.0 << 0.0 << 0.0;
    // Smallest 20, largest 25. The span takes up 90 % of the height, with a margin of 5 % at
    // either end.
    QTest::newRow("20..25: 5 % to 95 %") << QVector<double>{20, 25, 22, 23} << false << false << false << 20.0 << 25.0
                                         << 0.05 << 0.95;
    // The lower end is 0 instead of 20 and sits on the edge itself; only the upper margin remains.
    QTest::newRow("bottom fixed: 0..25, 25 at 95 %") << QVector<double>{20, 25, 22, 23} << true << false << false << 0.0
                                                     << 25.0 << 0.0 << 0.95;
    // The span is only 0.05. Stretched to the full height it would show noise as large swings, so
    // both ends are drawn in the middle.
    QTest::newRow("flat: mid-height") << QVector<double>{22, 22.05, 22.02, 22} << false << false << false << 22.0
                                      << 22.05 << 0.5 << 0.5;
    QTest::newRow("bottom fixed below 0.1, positive: mid-height") << QVector<double>{0.05, 0.02, 0.01, 0.03} << true
                                                                  << false << false << 0.0 << 0.05 << 0.5 << 0.5;
    // The range is upside down here: the fixed bottom is 0 and the largest counted value is -0.01.
    // Both ends are drawn on the lower edge.
    QTest::newRow("bottom fixed below 0.1, negative: lower edge") << QVector<double>{-0.05, -0.02, -0.01, -0.03} << true
                                                                  << false << false << 0.0 << -0.01 << 0.0 << 0.0;
    QTest::newRow("full size: the whole height") << QVector<double>{20, 25, 22, 23} << false << true << false << 20.0
                                                 << 25.0 << 0.0 << 1.0;
    // The flag's values are 0 and 1. If they counted, the lower end would drop from 20 to 0.
    QTest::newRow("a BOOL graph beside leaves the range") << QVector<double>{20, 25, 22, 23} << false << false << true
                                                          << 20.0 << 25.0 << 0.05 << 0.95;
}

// Builds the row's graphs, then has the view work out its range and turns the drawn positions back
// into fractions of the height. Without values no source is listed, which covers the empty view.
void TestChartView::valueRange()
{
    QFETCH(QVector<double>, values);
    QFETCH(bool, bottomFixed);
    QFETCH(bool, yFullSize);
    QFETCH(bool, withBool);
    QFETCH(double, yMin);
    QFETCH(double, yMax);
    QFETCH(double, atMin);
    QFETCH(double, atMax);

    Rig rig;
    rig.place(Interval::Hour, local(2024, 3, 10, 12));
    rig.view->setGraphType(1);
    rig.view->setBottomFixed(bottomFixed);
    rig.view->setYFullSize(yFullSize);
    ChartAssistant* flag = nullptr;
    if (!values.isEmpty()) {
        ChartAssistant* a = rig.metric("co2");
        QList<ChartAssistant*> list{a};
        if (withBool) {
            flag = rig.typed(ChartDSrcReader::BOOL);
            // Placed in front, so the BOOL graph comes first and the range has to come from the
            // graph behind it.
            list.prepend(flag);
        }
        rig.showAll(list);
        const int hours[] = {12, 13, 14, 16};
        QVector<Blk> blocks;
        for (int i = 0; i < 4; ++i)
            blocks.append({local(2024, 3, 10, hours[i]), values.at(i)});
        Rig::answer(a, candles(blocks));
        if (flag)
            Rig::answer(flag, candles({{local(2024, 3, 10, 12), 1}, {local(2024, 3, 10, 13), 0}, {local(2024, 3, 10, 16), 0}}));
    }
    // QQuickItem ignores an equal size, so the height goes one pixel off and back to make sure the
    // view recalculates at the final size.
    rig.view->setSize(QSizeF(kWidth, kHeight + 1));
    rig.view->setSize(QSizeF(kWidth, kHeight));
    QCOMPARE(rig.view->yMin(), yMin);
    QCOMPARE(rig.view->yMax(), yMax);
    const double h = kHeight;
    // Drawn positions are shifted up by one pixel: the lower edge is at h - 1 and the upper one at
    // -1. This maps them to 0 and 1.
    auto fromBottom = [&](double y) { return (h - 1 - y) / h; };
    QVERIFY2(std::abs(fromBottom(rig.view->valToY(yMin, ChartDSrcReader::DOUBLE)) - atMin) < 1e-9,
             qPrintable(QString::number(rig.view->valToY(yMin, ChartDSrcReader::DOUBLE))));
    QVERIFY2(std::abs(fromBottom(rig.view->valToY(yMax, ChartDSrcReader::DOUBLE)) - atMax) < 1e-9,
             qPrintable(QString::number(rig.view->valToY(yMax, ChartDSrcReader::DOUBLE))));
    if (flag) {
        const Graph* g = rig.view->graphs().first();
        QCOMPARE(g->dataType(), ChartDSrcReader::BOOL);
        // The BOOL graph reports a range of its own, 0 to 100, beside the view's 20 to 25.
        QCOMPARE(g->fMax(), 100.0);
        QCOMPARE(g->fMin(), 0.0);
        // On at the top edge, off at the bottom one.
        QCOMPARE(rig.view->valToY(1, ChartDSrcReader::BOOL), -1.0);
        QCOMPARE(rig.view->valToY(0, ChartDSrcReader::BOOL), h - 1);
    }
}

// Checks the mapping of values for each type on a view without graphs. PERCENT and BOOL have fixed
// scales and do not need the view's range, so they work here as well.
void TestChartView::valToYByType()
{
    Chart view;
    view.setSize(QSizeF(kWidth, kHeight));
    // Half the height, less the one pixel by which all positions are shifted.
    QCOMPARE(view.valToY(50, ChartDSrcReader::PERCENT), kHeight / 2 - 1);
    QCOMPARE(view.valToY(100, ChartDSrcReader::PERCENT), -1.0);
    // BOOL knows two heights only: 0.5 is drawn as on, -3 as off, with nothing in between.
    QCOMPARE(view.valToY(0.5, ChartDSrcReader::BOOL), -1.0);
    QCOMPARE(view.valToY(-3, ChartDSrcReader::BOOL), kHeight - 1);
    // NULLT and Type(9) have no scale, so the result is 0 whatever the height of the view.
    QCOMPARE(view.valToY(42, ChartDSrcReader::NULLT), 0.0);
    QCOMPARE(view.valToY(42, ChartDSrcReader::Type(9)), 0.0);
    // An empty range is flat: every value on the lower edge, bottom and span as at start.
    QVERIFY(view.isFlat());
    QCOMPARE(view.valToY(42, ChartDSrcReader::DOUBLE), kHeight - 1);
}

// The same points are read with straight lines and with steps. The last two columns say whether
// the cursor stands on data and which value it shows.
void TestChartView::selection_data()
{
    QTest::addColumn<int>("graphType");
    QTest::addColumn<QDateTime>("cursor");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("val");

    // Points: 12:00 20, 13:00 30, held to 13:01, a gap at 14:00, 15:00 40, 16:00 40.
    QTest::newRow("straight: interpolated") << 0 << local(2024, 3, 10, 12, 30) << true << 25.0;
    // A step keeps the value of 12:00 until 13:00, so 12:30 reads 20, where the straight line is
    // half way from 20 to 30 and reads 25.
    QTest::newRow("steps: held") << 1 << local(2024, 3, 10, 12, 30) << true << 20.0;
    QTest::newRow("default type draws steps") << -1 << local(2024, 3, 10, 12, 30) << true << 20.0;
    QTest::newRow("on a point") << 0 << local(2024, 3, 10, 13) << true << 30.0;
    // In a gap the selection turns invalid but keeps the last value, 30, so the marker still has a
    // height.
    QTest::newRow("on the gap") << 0 << local(2024, 3, 10, 14, 30) << false << 30.0;
    QTest::newRow("steps on the gap") << 1 << local(2024, 3, 10, 14, 30) << false << 30.0;
    QTest::newRow("after the gap") << 0 << local(2024, 3, 10, 15, 30) << true << 40.0;
}

// Puts the cursor at a time and checks what the graph under it reports, first with one graph and
// then with two. Each graph holds its own selection; the view's selection carries a value only
// when there are several graphs.
void TestChartView::selection()
{
    QFETCH(int, graphType);
    QFETCH(QDateTime, cursor);
    QFETCH(bool, valid);
    QFETCH(double, val);

    Rig rig;
    rig.place(Interval::Hour, local(2024, 3, 10, 12));
    rig.view->setGraphType(graphType);
    ChartAssistant* a = rig.metric("co2");
    rig.showAll({a});
    Rig::answer(a, candles({{local(2024, 3, 10, 12), 20}, {local(2024, 3, 10, 13), 30}, gap(local(2024, 3, 10, 14)),
                            {local(2024, 3, 10, 15), 40}, {local(2024, 3, 10, 16), 40}}));
    // Positions are fractions of the four-hour window: 12:30 is 1800 / 14400 = 0.125.
    const double x = double(local(2024, 3, 10, 12).secsTo(cursor)) / 14400;
    QSignalSpy own(rig.view.get(), &ChartView::selectionChanged);
    rig.view->selectX(x);
    // Choosing a position by hand ends the following; otherwise the next data would pull the
    // cursor away again.
    QVERIFY(!rig.view->alignEnd());
    QVERIFY(own.count() >= 1);
    const Graph* g = rig.view->graphs().first();
    QCOMPARE(g->selection().valid, valid);
    QCOMPARE(g->selection().active, true);
    QCOMPARE(g->selection().dt, cursor);
    QCOMPARE(g->selection().x, x);
    QCOMPARE(g->selection().val, val);
    QCOMPARE(g->selection().y, rig.view->valToY(val, ChartDSrcReader::DOUBLE));
    // One graph: the view's own selection reads no value.
    QCOMPARE(rig.view->selection().valid, false);
    QCOMPARE(rig.view->selection().val, 0.0);
    QCOMPARE(rig.view->selection().dt, cursor);

    // Two: it follows the last graph, without interpolation.
    ChartAssistant* b = rig.metric("power");
    // A changed list clears all graphs and writers, including those of a, so both sources are
    // shown and answered again.
    rig.view->setAssistants({a, b});
    rig.view->show(0, Channel::AVERAGE, Qt::red);
    rig.view->show(1, Channel::AVERAGE, Qt::blue);
    Rig::answer(a, candles({{local(2024, 3, 10, 12), 20}, {local(2024, 3, 10, 13), 30}, gap(local(2024, 3, 10, 14)),
                            {local(2024, 3, 10, 15), 40}, {local(2024, 3, 10, 16), 40}}));
    Rig::answer(b, candles({{local(2024, 3, 10, 12), 2}, {local(2024, 3, 10, 16), 6}}));
    rig.view->selectX(x);
    // b goes from 2 at 12:00 to 6 at 16:00. At 12:30 interpolation would give 2.5, but the view's
    // selection reads the held value 2, even where the graphs are drawn straight.
    const double under = cursor < local(2024, 3, 10, 16) ? 2.0 : 6.0;
    QCOMPARE(rig.view->selection().valid, true);
    QCOMPARE(rig.view->selection().val, under);
    QCOMPARE(rig.view->selection().y, rig.view->valToY(under, ChartDSrcReader::DOUBLE));
    // The gap in a must still show in a's own selection, although the view now takes its value
    // from b.
    QCOMPARE(rig.view->graphs().first()->selection().valid, valid);
}

// While the view follows the data, the cursor stands on the newest point and moves with each
// answer. A selection by hand ends this and is limited to the window.
void TestChartView::selectionFollowsNewestAndClamps()
{
    Rig rig;
    rig.place(Interval::Hour, local(2024, 3, 10, 12));
    ChartAssistant* a = rig.metric("co2");
    rig.showAll({a});
    Rig::answer(a, candles({{local(2024, 3, 10, 12), 20}, {local(2024, 3, 10, 15), 30}}));
    // Following the data: the cursor sticks to the newest point; the window is its block already.
    rig.view->setAlignEnd(true);
    QCOMPARE(rig.view->xAxisAnimation()->state(), QAbstractAnimation::Stopped);
    // 15:00 is 10800 of the window's 14400 seconds, which gives 0.75.
    QCOMPARE(rig.view->selection().x, 0.75);
    QCOMPARE(rig.view->selection().dt, local(2024, 3, 10, 15));
    Rig::answer(a, candles({{local(2024, 3, 10, 15, 36), 31}}));
    // The new point at 15:36 lies 12960 seconds into the window: 12960 / 14400 = 0.9.
    QCOMPARE(rig.view->selection().x, 0.9);

    rig.view->selectX(1.5);
    // A position past the right edge stops at 1, which is the end of the window, 16:00.
    QCOMPARE(rig.view->selection().x, 1.0);
    QVERIFY(!rig.view->alignEnd());
    QCOMPARE(rig.view->selection().dt, local(2024, 3, 10, 16));
    rig.view->selectX(-2);
    QCOMPARE(rig.view->selection().x, 0.0);
    // No longer following: new data leave the cursor where it is.
    Rig::answer(a, candles({{local(2024, 3, 10, 15, 48), 31}}));
    QCOMPARE(rig.view->selection().x, 0.0);
}

void TestChartView::mouseDrag_data()
{
    QTest::addColumn<int>("direction"); // -1 to the left
    QTest::addColumn<int>("extra");     // pixels past two cells and a gap
    QTest::addColumn<bool>("slides");
    QTest::newRow("two cells and a gap to the left") << -1 << 0 << false;
    QTest::newRow("two cells and a gap to the right") << 1 << 0 << false;
    QTest::newRow("a pixel more to the left: later") << -1 << 1 << true;
    QTest::newRow("far to the right: earlier") << 1 << 200 << true;
}

// Presses, moves and releases the mouse on a Hour window and checks when a slide starts. The
// distance must exceed the threshold, not just reach it, and one press gives one slide at most.
void TestChartView::mouseDrag()
{
    QFETCH(int, direction);
    QFETCH(int, extra);
    QFETCH(bool, slides);
    const bool forward = direction < 0;
    Rig rig;
    rig.place(Interval::Hour, local(2024, 3, 10, 12));
    ChartAssistant* a = rig.metric("co2");
    // The points given next lie on the day before and the day after the window. With data on one
    // side only, a drag to the other side might have nothing to slide to.
    rig.showAll({a});
    Rig::answer(a, candles({{local(2024, 3, 9), 1}, {local(2024, 3, 11), 2}}));
    // Whole pixels: the positions reach the view rounded.
    const double threshold = std::floor(Engine::ui->size(2));
    // With an extra of 0 the drag ends exactly on the threshold and must not slide; with 1 it has
    // just passed it.
    const double d = threshold + extra;
    QVERIFY(threshold > 1);
    // Only the sign of the direction, used to mirror all distances below.
    const double cells = direction;
    const QPointF start(800, 200);
    sendMouse(rig.view.get(), QEvent::MouseButtonPress, start);
    // Moves short of the threshold first.
    sendMouse(rig.view.get(), QEvent::MouseMove, start + QPointF(cells * threshold / 2, 0));
    QCOMPARE(rig.view->xAxisAnimation()->state(), QAbstractAnimation::Stopped);
    sendMouse(rig.view.get(), QEvent::MouseMove, start + QPointF(cells * d, 5));
    XAxisAnimation* slide = rig.view->xAxisAnimation();
    if (!slides) {
        QCOMPARE(slide->state(), QAbstractAnimation::Stopped);
        sendMouse(rig.view.get(), QEvent::MouseButtonRelease, start + QPointF(cells * d, 5));
        return;
    }
    QCOMPARE(slide->state(), QAbstractAnimation::Running);
    // Dragging to the left pulls later times into view: from the 12:00 block to 16:00, or back to
    // 8:00 when dragging to the right.
    QCOMPARE(slide->to(), local(2024, 3, 10, forward ? 16 : 8));
    rig.stopSlide();
    // One drag slides once, however far it goes on.
    sendMouse(rig.view.get(), QEvent::MouseMove, start + QPointF(cells * d * 3, 5));
    // The slide has been stopped and the button is still down, so a new slide here would mean that
    // the same drag had fired twice.
    QCOMPARE(slide->state(), QAbstractAnimation::Stopped);
    sendMouse(rig.view.get(), QEvent::MouseButtonRelease, start + QPointF(cells * d * 3, 5));
    // A new press starts a new drag.
    sendMouse(rig.view.get(), QEvent::MouseButtonPress, start);
    sendMouse(rig.view.get(), QEvent::MouseMove, start + QPointF(cells * d * 2, 0));
    QCOMPARE(slide->state(), QAbstractAnimation::Running);
    rig.stopSlide();
}

// Two fingers change the interval: moving together goes to a longer one, moving apart to a shorter
// one. After a change the view is disarmed until the fingers lift, so each touch makes one step.
// At the end a single finger is checked against the behaviour of a mouse drag.
void TestChartView::touchGestures()
{
    Rig rig;
    rig.place(Interval::Hour, local(2024, 3, 10, 12));
    Chart* chart = rig.view.get();
    const QPointF a0(600, 100);
    const QPointF b0(1000, 100);
    // Fingers 400 apart close to 150: a pinch.
    auto pinch = [&](bool begin, double apart) {
        // The fingers stay centred on 800: with 150 between them they stand at 725 and 875.
        const QPointF a1(800 - apart / 2, 100);
        const QPointF b1(800 + apart / 2, 100);
        if (begin) {
            // The fingers start 400 apart. Without this part the call continues the touch that is
            // already under way.
            sendTouch(chart, QEvent::TouchBegin, {finger(1, Qt::TouchPointPressed, a0, a0, a0),
                                                  finger(2, Qt::TouchPointPressed, b0, b0, b0)});
        }
        sendTouch(chart, QEvent::TouchUpdate, {finger(1, Qt::TouchPointMoved, a0, a1, a1),
                                               finger(2, Qt::TouchPointMoved, b0, b1, b1)});
    };
    // Ends the touch, which arms the view for the next pinch.
    auto lift = [&] {
        sendTouch(chart, QEvent::TouchEnd, {finger(1, Qt::TouchPointReleased, a0, a0, a0),
                                            finger(2, Qt::TouchPointReleased, b0, b0, b0)});
    };

    // Without gestures nothing changes.
    pinch(true, 150);
    lift();
    QCOMPARE(chart->interval(), Interval::Hour);

    chart->setUseGestures(true);
    pinch(true, 150);
    QCOMPARE(chart->interval(), Interval::Day);
    // Disarmed by the change just made; the next call closes the fingers further without lifting
    // them and must have no effect.
    QVERIFY(!chart->armed());
    // Again without lifting: nothing.
    pinch(false, 100);
    QCOMPARE(chart->interval(), Interval::Day);
    lift();
    pinch(true, 150);
    QCOMPARE(chart->interval(), Interval::Week);
    lift();

    // Spreading from Hour stays at Hour; from Week it goes back a step.
    pinch(true, 700);
    // From 400 to 700 apart is a spread, so Week goes back to Day.
    QCOMPARE(chart->interval(), Interval::Day);
    lift();
    pinch(true, 700);
    QCOMPARE(chart->interval(), Interval::Hour);
    lift();
    pinch(true, 700);
    QCOMPARE(chart->interval(), Interval::Hour);
    lift();
    // In between: nothing.
    pinch(true, 300);
    QCOMPARE(chart->interval(), Interval::Hour);
    // Closing from 400 to 300 is too little to count, so the gesture is not used up and could
    // still fire in the same touch.
    QVERIFY(chart->armed());
    lift();

    // Both ways from Custom give Year. The time under the fingers' centre (47.6 % into 3 to 5
    // March) keeps its place in the year window, whose start falls in September 2023: the year
    // before.
    for (double apart : {150.0, 700.0}) {
        chart->setInterval(QDate(2024, 3, 3), QDate(2024, 3, 5));
        pinch(true, apart);
        QCOMPARE(chart->interval(), Interval::Year);
        // 47.6 % of the three days is about 34 hours, so the fingers' centre is on 4 March 2024.
        // The same share of a year is about 174 days, which puts the start near 12 September 2023,
        // and this snaps to 1 January 2023.
        QCOMPARE(chart->fvd(), local(2023, 1, 1));
        lift();
    }

    // One finger drags like the mouse once there are graphs.
    chart->setInterval(Interval::Hour);
    chart->setFVD(local(2024, 3, 10, 12));
    ChartAssistant* a = rig.metric("co2");
    rig.showAll({a});
    Rig::answer(a, candles({{local(2024, 3, 9), 1}, {local(2024, 3, 11), 2}}));
    const QPointF s(800, 100);
    // Three times the size from which mouseDrag takes its threshold, so well past it.
    const QPointF e(800 - 3 * Engine::ui->size(2), 100);
    sendTouch(chart, QEvent::TouchBegin, {finger(1, Qt::TouchPointPressed, s, s, s)});
    sendTouch(chart, QEvent::TouchUpdate, {finger(1, Qt::TouchPointMoved, s, e, e)});
    QCOMPARE(chart->xAxisAnimation()->state(), QAbstractAnimation::Running);
    QCOMPARE(chart->xAxisAnimation()->to(), local(2024, 3, 10, 16));
    rig.stopSlide();
    sendTouch(chart, QEvent::TouchEnd, {finger(1, Qt::TouchPointReleased, s, e, e)});
}

// Each row gives blocks and the points a graph should make of them, then the first and last index
// in use, the value range and the number of segments drawn. Equal indices mean that nothing can be
// drawn. Invalid points stay in the list and carry a value, but no segment ends or begins there.
void TestChartView::graphs_data()
{
    QTest::addColumn<QVector<Blk>>("blocks");
    QTest::addColumn<QDateTime>("tail");
    QTest::addColumn<double>("tailLast");
    QTest::addColumn<QString>("tag"); // "power" has an upper line; "bool" a BOOL source
    QTest::addColumn<int>("channel");
    QTest::addColumn<QDateTime>("fvd");
    QTest::addColumn<int>("graphType");
    QTest::addColumn<QVector<GraphPoint>>("points");
    QTest::addColumn<int>("xMin");
    QTest::addColumn<int>("xMax");
    QTest::addColumn<double>("fMin");
    QTest::addColumn<double>("fMax");
    QTest::addColumn<int>("segments");

    auto t = [](int h, int m) { return local(2024, 3, 10, h, m); };
    const QDateTime morning = t(8, 0);
    // The first block spans ten steps of a minute and so reaches 10:10, where the gap begins. Two
    // points result at 10:10: a valid one that ends the line and an invalid one that opens the
    // gap.
    const QVector<Blk> holding{{t(10, 0), 5, true, 10}, gap(t(10, 10)), {t(10, 20), 7}};
    // One step is one minute here: the value of 10:00 holds for its ten steps.
    QTest::newRow("a value before a gap holds to its block's end")
        << holding << QDateTime() << 0.0 << "co2" << int(Channel::AVERAGE) << morning << 0
        << QVector<GraphPoint>{pt(t(10, 0), 5, true), pt(t(10, 10), 5, true), pt(t(10, 10), 5, false),
                               pt(t(10, 20), 7, true)}
        << 0 << 3 << 5.0 << 7.0 << 1;
    // The upper line of this source is 1200 at each point, whatever the blocks hold, so the range
    // shrinks to that one value.
    QTest::newRow("upper line, same holding rule")
        << holding << QDateTime() << 0.0 << "power" << int(Channel::UPPER) << morning << 0
        << QVector<GraphPoint>{pt(t(10, 0), 1200, true), pt(t(10, 10), 1200, true), pt(t(10, 10), 1200, false),
                               pt(t(10, 20), 1200, true)}
        << 0 << 3 << 1200.0 << 1200.0 << 1;
    // There is no earlier value to carry into the gap, so the next one is used. It passes through
    // a float, and double(5.3f) is not 5.3; the exact comparison in graphs() depends on that. The
    // used indices start at 1, behind the gap.
    QTest::newRow("a leading gap takes the first value as a float")
        << QVector<Blk>{gap(t(10, 0)), {t(10, 10), 5.3}, {t(10, 20), 6}} << QDateTime() << 0.0 << "co2"
        << int(Channel::AVERAGE) << morning << 0
        << QVector<GraphPoint>{pt(t(10, 0), double(5.3f), false), pt(t(10, 10), 5.3, true), pt(t(10, 20), 6, true)}
        << 1 << 2 << 5.3 << 6.0 << 1;
    // The missing record acts as a gap. The block before it is one step long, so its value is held
    // for a minute, to 10:01. The 6 is the last point of a step line and stays out of the range.
    QTest::newRow("a block without data record has no value")
        << QVector<Blk>{{t(10, 0), 5}, {t(10, 10), 0, false, 1, false}, {t(10, 20), 6}} << QDateTime() << 0.0 << "co2"
        << int(Channel::AVERAGE) << morning << 1
        << QVector<GraphPoint>{pt(t(10, 0), 5, true), pt(t(10, 1), 5, true), pt(t(10, 10), 5, false),
                               pt(t(10, 20), 6, true)}
        << 0 << 3 << 5.0 << 5.0 << 1;
    QTest::newRow("all points before the window: the last two")
        << QVector<Blk>{{t(10, 0), 5}, {t(10, 10), 6}, {t(10, 20), 7}} << QDateTime() << 0.0 << "co2"
        << int(Channel::AVERAGE) << t(12, 0) << 0
        << QVector<GraphPoint>{pt(t(10, 0), 5, true), pt(t(10, 10), 6, true), pt(t(10, 20), 7, true)} << 1 << 2 << 7.0
        << 7.0 << 1;
    // A line needs two points, so the range stays at 0 and nothing is drawn, although the point
    // itself is kept.
    QTest::newRow("one point: no data") << QVector<Blk>{{t(10, 0), 5}} << QDateTime() << 0.0 << "co2"
                                        << int(Channel::AVERAGE) << morning << 0
                                        << QVector<GraphPoint>{pt(t(10, 0), 5, true)} << 0 << 0 << 0.0 << 0.0 << 0;
    // The range does not come from the values 1 and 0 but is fixed for this type.
    QTest::newRow("BOOL: 0..100") << QVector<Blk>{{t(10, 0), 1}, {t(10, 10), 0}} << QDateTime() << 0.0 << "bool"
                                  << int(Channel::AVERAGE) << morning << 0
                                  << QVector<GraphPoint>{pt(t(10, 0), 1, true), pt(t(10, 10), 0, true)} << 0 << 1
                                  << 0.0 << 100.0 << 1;
    // The tail is passed beside the list of blocks and becomes the last point, so a single block
    // is enough for a line here.
    QTest::newRow("tail block") << QVector<Blk>{{t(10, 0), 5}} << t(10, 30) << 8.0 << "co2" << int(Channel::AVERAGE)
                                << morning << 0
                                << QVector<GraphPoint>{pt(t(10, 0), 5, true), pt(t(10, 30), 8, true)} << 0 << 1 << 5.0
                                << 8.0 << 1;
    // Without a value the tail becomes an invalid point that carries the 6 before it. The used
    // indices therefore end at 1, not at 2.
    QTest::newRow("tail block without value") << QVector<Blk>{{t(10, 0), 5}, {t(10, 10), 6}} << t(10, 30) << qQNaN()
                                              << "co2" << int(Channel::AVERAGE) << morning << 0
                                              << QVector<GraphPoint>{pt(t(10, 0), 5, true), pt(t(10, 10), 6, true),
                                                                     pt(t(10, 30), 6, false)}
                                              << 0 << 1 << 5.0 << 6.0 << 1;
    // A step takes its height from its first point. The 2 at 10:20 only marks where the step at 9
    // ends, so the smallest value is 5.
    QTest::newRow("steps: the last point's value does not count")
        << QVector<Blk>{{t(10, 0), 5}, {t(10, 10), 9}, {t(10, 20), 2}} << QDateTime() << 0.0 << "co2"
        << int(Channel::AVERAGE) << morning << -1
        << QVector<GraphPoint>{pt(t(10, 0), 5, true), pt(t(10, 10), 9, true), pt(t(10, 20), 2, true)} << 0 << 2 << 5.0
        << 9.0 << 2;
    // The window runs from 8:00 to 12:00. Its left edge is half way between 0 at 7:00 and 20 at
    // 9:00, which gives 10, so the 0 outside does not lower the range. The right edge gives 20,
    // and 30 remains the largest.
    QTest::newRow("straight: the window edges cut the segments")
        << QVector<Blk>{{t(7, 0), 0}, {t(9, 0), 20}, {t(11, 0), 30}, {t(13, 0), 10}} << QDateTime() << 0.0 << "co2"
        << int(Channel::AVERAGE) << morning << 0
        << QVector<GraphPoint>{pt(t(7, 0), 0, true), pt(t(9, 0), 20, true), pt(t(11, 0), 30, true),
                               pt(t(13, 0), 10, true)}
        << 0 << 3 << 10.0 << 30.0 << 3;
}

// Feeds the row's blocks to a single graph, compares the points and ranges it derives, then builds
// its geometry and checks vertex counts and materials.
void TestChartView::graphs()
{
    QFETCH(QVector<Blk>, blocks);
    QFETCH(QDateTime, tail);
    QFETCH(double, tailLast);
    QFETCH(QString, tag);
    QFETCH(int, channel);
    QFETCH(QDateTime, fvd);
    QFETCH(int, graphType);
    QFETCH(QVector<GraphPoint>, points);
    QFETCH(int, xMin);
    QFETCH(int, xMax);
    QFETCH(double, fMin);
    QFETCH(double, fMax);
    QFETCH(int, segments);

    Rig rig;
    rig.place(Interval::Hour, fvd);
    rig.view->setGraphType(graphType);
    ChartAssistant* a = tag == "bool" ? rig.typed(ChartDSrcReader::BOOL) : rig.metric(tag);
    rig.view->setAssistants({a});
    rig.view->show(0, channel, Qt::red);
    // The holding rules count in steps, so the expected points are right only while a step in this
    // window is 60000 ms.
    QCOMPARE(rig.view->writer(a)->getStepSize(), qint64(60000));
    Rig::answer(a, candles(blocks, tail, tailLast));

    const Graph* g = rig.view->graphs().first();
    QCOMPARE(describe(g->points()), describe(points));
    // The carried values are float roundings: compared exactly.
    for (int i = 0; i < points.size(); ++i)
        QCOMPARE(g->points().at(i).value, points.at(i).value);
    QCOMPARE(int(g->xMin()), xMin);
    QCOMPARE(int(g->xMax()), xMax);
    QCOMPARE(g->hasVisibleData(), xMin < xMax);
    QVERIFY2(std::abs(g->fMin() - fMin) < 1e-9, qPrintable(QString::number(g->fMin())));
    QVERIFY2(std::abs(g->fMax() - fMax) < 1e-9, qPrintable(QString::number(g->fMax())));

    GraphSGNode node;
    g->buildGeomerty(&node);
    // A straight segment is one line with 2 vertices. A step is a level line and a vertical one
    // and needs 4.
    QCOMPARE(node.borderGeomerty()->vertexCount(), segments * (graphType == 0 ? 2 : 4));
    // The area under a segment is a four-sided shape made of two triangles.
    QCOMPARE(node.fillGeomerty()->vertexCount(), segments * 6);
    QCOMPARE(node.borderGeomerty()->drawingMode(), QSGGeometry::DrawLines);
    QCOMPARE(node.borderGeomerty()->lineWidth(), 3.0f);
    QCOMPARE(node.fillGeomerty()->drawingMode(), QSGGeometry::DrawTriangles);
    QCOMPARE(node.borderMaterial().color(), QColor(Qt::red));
    QColor fill(Qt::red);
    fill.setAlpha(128);
    QCOMPARE(node.fillMaterial().color, fill);
    QCOMPARE(node.fillMaterial().gridHeight, float(kHeight));
}

// Between 10 at the first time and 20 at the second, 150 of 600 seconds give 12.5. Times outside
// the two points are held at the nearer value and not extrapolated.
void TestChartView::lerpPointsY_data()
{
    QTest::addColumn<QDateTime>("t");
    QTest::addColumn<QDateTime>("bTime");
    QTest::addColumn<double>("expected");
    const QDateTime a = local(2024, 3, 10, 10);
    QTest::newRow("a quarter") << a.addSecs(150) << a.addSecs(600) << 12.5;
    QTest::newRow("before a") << a.addSecs(-60) << a.addSecs(600) << 10.0;
    QTest::newRow("after b") << a.addSecs(900) << a.addSecs(600) << 20.0;
    // Time is counted in whole seconds, so these points are 0 seconds apart and there is nothing
    // to divide by. Counted in milliseconds the result would be about 15.7.
    QTest::newRow("same second: the first value") << a.addMSecs(400) << a.addMSecs(700) << 10.0;
    QTest::newRow("same time: the first value") << a << a << 10.0;
}

void TestChartView::lerpPointsY()
{
    QFETCH(QDateTime, t);
    QFETCH(QDateTime, bTime);
    QFETCH(double, expected);
    const GraphPoint a = pt(local(2024, 3, 10, 10), 10, true);
    const GraphPoint b = pt(bTime, 20, true);
    // Written with its full namespace, because inside the class the plain name means this test
    // slot.
    QCOMPARE(Vesk::Orvel::Engine::Charts::lerpPointsY(a, b, t), expected);
}

// Checks the exact vertices of the second of two segments, from 13:00 to 16:00, first as steps and
// then as a straight line. It also checks that rebuilding into the same node reuses buffers whose
// size still fits.
void TestChartView::stepGeometryAndReuse()
{
    Rig rig;
    rig.place(Interval::Hour, local(2024, 3, 10, 12));
    ChartAssistant* a = rig.metric("co2");
    rig.showAll({a});
    Rig::answer(a, candles({{local(2024, 3, 10, 12), 20}, {local(2024, 3, 10, 13), 30}, {local(2024, 3, 10, 16), 25}}));
    const Graph* g = rig.view->graphs().first();
    const ChartView& v = *rig.view;
    const float x1 = float(v.timeToX(local(2024, 3, 10, 13)));
    const float x2 = float(v.timeToX(local(2024, 3, 10, 16)));
    const float y1 = float(v.valToY(30, ChartDSrcReader::DOUBLE));
    const float y2 = float(v.valToY(25, ChartDSrcReader::DOUBLE));
    const float h = float(kHeight);
    QCOMPARE(x1, float(kWidth / 4));
    QCOMPARE(x2, float(kWidth));

    GraphSGNode node;
    g->buildGeomerty(&node);
    // Steps (the default type): level at the first value, then up or down at the second time.
    const QSGGeometry::Point2D* b = node.borderGeomerty()->vertexDataAsPoint2D() + 4;
    // Lines come as pairs of vertices: level from 13:00 to 16:00 at 30, then down to 25 at 16:00.
    // The first segment's 4 vertices were skipped above.
    const QVector<QPointF> stepLine{{x1, y1}, {x2, y1}, {x2, y1}, {x2, y2}};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(QPointF(b[i].x, b[i].y), stepLine.at(i));
    const QSGGeometry::Point2D* f = node.fillGeomerty()->vertexDataAsPoint2D() + 6;
    // Two triangles that form the rectangle under the step, from the level of 30 down to the lower
    // edge. The 25 plays no part in it.
    const QVector<QPointF> stepFill{{x1, y1}, {x1, h}, {x2, h}, {x1, y1}, {x2, h}, {x2, y1}};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(QPointF(f[i].x, f[i].y), stepFill.at(i));

    // The same count again: the same buffers.
    const void* borderData = node.borderGeomerty()->vertexData();
    const void* fillData = node.fillGeomerty()->vertexData();
    rig.view->setLineColor(Qt::gray);
    g->buildGeomerty(&node);
    QCOMPARE(node.borderGeomerty()->vertexData(), borderData);
    QCOMPARE(node.fillGeomerty()->vertexData(), fillData);

    // A straight line halves the border's vertices from 8 to 4, while the fill keeps its 12 and so
    // its buffer.
    rig.view->setGraphType(0);
    g->buildGeomerty(&node);
    QCOMPARE(node.borderGeomerty()->vertexCount(), 4);
    QCOMPARE(node.fillGeomerty()->vertexData(), fillData);
    // Fetched again, since the border's buffer was replaced for the new count and the old pointer
    // no longer holds. Two vertices belong to the first segment.
    b = node.borderGeomerty()->vertexDataAsPoint2D() + 2;
    QCOMPARE(QPointF(b[0].x, b[0].y), QPointF(x1, y1));
    QCOMPARE(QPointF(b[1].x, b[1].y), QPointF(x2, y2));
    f = node.fillGeomerty()->vertexDataAsPoint2D() + 6;
    // The fill now follows the slope: its last corner lies at the second value and not at the
    // first, as it did with steps.
    QCOMPARE(QPointF(f[5].x, f[5].y), QPointF(x2, y2));
}

// Checks the fixed tree under the chart's node. Children are drawn in their order, so the grid and
// the frame lie beneath the clipped graphs.
void TestChartView::chartNode()
{
    ChartSGNode node;
    QCOMPARE(node.childCount(), 3);
    QVERIFY(node.childAtIndex(0) == &node.gridNode());
    QVERIFY(node.childAtIndex(1) == &node.frameNode());
    QVERIFY(node.childAtIndex(2) == &node.clipNode());
    node.resizeGraphs(3);
    QCOMPARE(node.graphCount(), 3);
    GraphSGNode* first = node.graph(0);
    node.resizeGraphs(3);
    // An equal count must keep the existing nodes, and with them their geometry.
    QCOMPARE(node.graph(0), first);
    node.resizeGraphs(1);
    QCOMPARE(node.graphCount(), 1);

    // The clip starts at -1 because that is where valToY places the upper edge; starting at 0 it
    // would cut the line there.
    node.setClipRect(QRect(0, -1, 300, 402));
    QCOMPARE(node.clipNode().clipRect(), QRectF(0, -1, 300, 402));
    // The renderer can clip to a plain rectangle cheaply, but only if the node is marked as
    // rectangular.
    QVERIFY(node.clipNode().isRectangular());

    node.setGrid(QRectF(0, 0, 800, 400), nullptr, nullptr, Qt::gray);
    // Without axes there are no ticks and so no grid lines, but the frame is still drawn.
    QCOMPARE(node.gridNode().geometry()->vertexCount(), 0);
    const QSGGeometry* frame = node.frameNode().geometry();
    QCOMPARE(frame->vertexCount(), 4);
    // Four corners and five indices: the strip returns to corner 0 to close the frame.
    QCOMPARE(frame->indexCount(), 5);
    QCOMPARE(frame->drawingMode(), QSGGeometry::DrawLineStrip);
    const quint16* indices = frame->indexDataAsUShort();
    QCOMPARE((QVector<quint16>{indices[0], indices[1], indices[2], indices[3], indices[4]}),
             (QVector<quint16>{0, 1, 2, 3, 0}));
    const QSGGeometry::Point2D* c = frame->vertexDataAsPoint2D();
    QCOMPARE(QPointF(c[2].x, c[2].y), QPointF(800, 400));
    QCOMPARE(QPointF(c[3].x, c[3].y), QPointF(0, 400));
}

// Checks which axes the view asks for an update, when and in what order, and then how their ticks
// become grid lines. The list and the axes are declared before the rig, so the view is destroyed
// first and never holds an axis that is gone.
void TestChartView::axesAndGrid()
{
    QList<TickAxis*> asked;
    TickAxis top({}, &asked);
    TickAxis bottom({0, 420, 840}, &asked);
    TickAxis left({100, 300}, &asked);
    TickAxis right({}, &asked);
    Rig rig;
    rig.place(Interval::Hour, local(2024, 3, 10, 12));
    QSignalSpy notified(rig.view.get(), &ChartView::rightAxisChanged);
    rig.view->setTopAxis(&top);
    rig.view->setBottomAxis(&bottom);
    rig.view->setLeftAxis(&left);
    rig.view->setRightAxis(&right);
    rig.view->setRightAxis(&right);
    // The second call with the same axis must not notify again.
    QCOMPARE(notified.count(), 1);
    // Without graphs the axes are left alone.
    rig.view->setSize(QSizeF(kWidth, kHeight + 1));
    QVERIFY(asked.isEmpty());
    ChartAssistant* a = rig.metric("co2");
    rig.showAll({a});
    // Showing the source may already have asked the axes, so the list is emptied to leave only the
    // calls caused by the new size.
    asked.clear();
    rig.view->setSize(QSizeF(kWidth, kHeight));
    QCOMPARE(asked, (QList<TickAxis*>{&top, &bottom, &left, &right}));
    // A missing axis is skipped.
    rig.view->setTopAxis(nullptr);
    asked.clear();
    rig.view->setGraphType(0);
    QCOMPARE(asked, (QList<TickAxis*>{&bottom, &left, &right}));

    // Grid lines across at the vertical axis's ticks, then along at the horizontal one's.
    ChartSGNode node;
    node.setGrid(QRectF(0, 0, kWidth, kHeight), &bottom, &left, Qt::gray);
    const QSGGeometry* grid = node.gridNode().geometry();
    // Each tick gives one line of two vertices: three from the bottom axis and two from the left
    // one.
    QCOMPARE(grid->vertexCount(), 2 * (3 + 2));
    QCOMPARE(grid->drawingMode(), QSGGeometry::DrawLines);
    const QSGGeometry::Point2D* v = grid->vertexDataAsPoint2D();
    QVector<QPointF> lines;
    for (int i = 0; i < grid->vertexCount(); ++i)
        lines.append(QPointF(v[i].x, v[i].y));
    // The bottom axis's ticks at 0, 420 and 840 come first as lines over the full height, followed
    // by the left axis's ticks at 100 and 300 as lines over the full width.
    QCOMPARE(lines, (QVector<QPointF>{{0, 0}, {0, kHeight}, {420, 0}, {420, kHeight}, {840, 0}, {840, kHeight},
                                      {0, 100}, {kWidth, 100}, {0, 300}, {kWidth, 300}}));
    node.setGrid(QRectF(0, 0, kWidth, kHeight), nullptr, &left, Qt::gray);
    // A missing axis drops only its own lines; the two ticks of the left axis remain.
    QCOMPARE(node.gridNode().geometry()->vertexCount(), 4);
}

BELVO_TEST_MAIN(TestChartView)
#include "tst_chartview.moc"
