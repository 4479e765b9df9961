/*
 * Checks how ChartDSrcWriter turns a view's range and width into data requests, merges the answers
 * with live values and moves the tail along by timer. Apart from the slot arithmetic and the last
 * clock case, a case builds a ChartRig, attaches a writer and then plays the other sides by hand:
 * rig.answer hands in an answer with its time stamp, rig.live a live value, rig.view a scroll or a
 * new interval. Requests collect in rig.requester, which some cases clear before the next step.
 * Attaching sends the first request, so firstEnd, that request's end, is read after it. The clock
 * and the options are shared by the cases.
 */
#include <QSignalSpy>
#include <QtTest>

#include "app/AppTimer.h"
#include "app/settings/CoreOptions.h"
#include "history/ChartFixture.h"
#include "history/chart/ChartDSrcWriter.h"
#include "history/chart/TypedSources.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using BelvoTest::ChartRig;

namespace {

// In milliseconds, and qint64 on purpose: a test row checks that a streamed value has exactly its
// column's type, so an int product would not be accepted for a qint64 column. An int would also
// overflow beyond 596 hours.
constexpr qint64 kHour = 3600 * 1000;

using Blocks = QList<QPair<QDateTime, double>>;
using Slots = ChartDSrcWriter::Slots;

// (time, avg) of the writer's blocks; NaN where a block has no average.
Blocks heldBlocks(const ChartDSrcWriter* w)
{
    Blocks out;
    for (const auto& b : w->getBlocks()->timeBlocks) {
        // The data record and its average can each be null, so both are checked before the value
        // is read.
        const auto* avg = b->get_data() ? b->get_data()->get_avg() : nullptr;
        // NaN equals nothing, itself included, so a block without an average cannot match an
        // expected pair by accident when whole lists are compared.
        out.append({b->time, avg ? avg->value() : qQNaN()});
    }
    return out;
}

QDateTime at(int minutes)
{
    // A fixed day keeps the tables independent of the running clock. The rows in seconds start
    // from at(0), so noon + 144 s is 12:02:24.
    return QDateTime(QDate(2026, 1, 10), QTime(12, 0)).addSecs(minutes * 60);
}

// Slots on whole seconds from the epoch, for the slot arithmetic table.
Slots secs(const QList<QPair<int, int>>& pairs)
{
    // The pairs are taken over in order, neither sorted nor joined, so the rows list rising slots
    // that do not overlap.
    Slots out;
    for (const auto& p : pairs)
        out.append({QDateTime::fromSecsSinceEpoch(p.first), QDateTime::fromSecsSinceEpoch(p.second)});
    return out;
}

} // namespace

class TestChartWriter : public QObject
{
    Q_OBJECT

    // The application clock first: without it the writer reads the system clock.
    AppTimer m_clock;
    System::CoreOptions m_options;

private slots:
    // Qt Test calls init before each data row as well as before each plain case. The options
    // object outlives the rows, so without this the row that switches the key off would leave it
    // off for whatever runs next.
    void init() { m_options.setUseInternalChartKey(true); }

    void firstInterval_data()
    {
        // The request spans four view ranges, and the numbers fit one step per 7 pixels and one
        // tick per pixel. For 4 h on 700 px that is 57,600,000 ms / 400 = 144,000 ms a step and
        // 14,400,000 / 700 = 20,571 ms a tick. On 600 px the count 342.86 is cut to 342 while the
        // step stays 700 ms, so count times step (239,400 ms) falls a little short of the 240,000
        // ms window.
        QTest::addColumn<double>("range");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("useKey");
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("step");
        QTest::addColumn<int>("tick");

        QTest::newRow("4 h, 700 px") << 14400.0 << 700.0 << true << 400 << qint64(144000) << 20571;
        QTest::newRow("4 h, 700 px, no key") << 14400.0 << 700.0 << false << 400 << qint64(144000) << 20571;
        QTest::newRow("1 min, 600 px") << 60.0 << 600.0 << true << 342 << qint64(700) << 100;
        // A step or a tick shorter than a millisecond is held at one.
        QTest::newRow("a millisecond's range") << 0.001 << 700.0 << true << 400 << qint64(1) << 1;
        // Without a width or range nothing can be sized: nothing asked, no timer.
        QTest::newRow("no width") << 14400.0 << 0.0 << true << 0 << qint64(0) << 0;
        QTest::newRow("no range") << 0.0 << 700.0 << true << 0 << qint64(0) << 0;
        QTest::newRow("negative width") << 14400.0 << -5.0 << true << 0 << qint64(0) << 0;
    }
    void firstInterval()
    {
        QFETCH(double, range);
        QFETCH(double, width);
        QFETCH(bool, useKey);
        QFETCH(int, count);
        QFETCH(qint64, step);
        QFETCH(int, tick);
        // Has to come before the writer is attached: attaching sends the first request, and the
        // key is part of it.
        m_options.setUseInternalChartKey(useKey);

        ChartRig rig({}, range, width);
        // The window's end is taken from the clock during attach, so its exact value cannot be
        // known here. The readings around the call bound it, and the check below accepts both
        // bounds themselves.
        const QDateTime before = m_clock.localDateTime();
        ChartDSrcWriter* w = rig.attach();
        const QDateTime after = m_clock.localDateTime();
        QVERIFY(w);
        QCOMPARE(w->getStepSize(), step);

        // The query is held even when nothing could be asked, with no answer awaited. An answer is
        // handed in all the same, to show that it does not start the timer when there is no tick
        // to run at. The checks after this branch need a request, hence the early return.
        if (count == 0) {
            QVERIFY(rig.requester.requests.isEmpty());
            QCOMPARE(w->queries().size(), 1);
            QCOMPARE(w->queries().first().pending, 0);
            rig.answer(BelvoTest::blocksAnswer({{before.addSecs(-60), 1.0}}, before, 1.0), before);
            QVERIFY(!w->tickTimer().isActive());
            return;
        }
        QCOMPARE(rig.requester.requests.size(), 1);
        const QJsonObject r = rig.requester.requests.first();
        QCOMPARE(r.value("algorithm").toString(), QString("candles"));
        QCOMPARE(r.value("count").toInt(), count);
        QCOMPARE(r.value("isOpen").toBool(), true);
        QCOMPARE(r.contains("key"), useKey);
        if (useKey)
            QCOMPARE(QUuid::fromString(r.value("key").toString()), w->key());
        const QDateTime end = rig.firstEnd();
        QVERIFY(!(end < before) && !(after < end));
        // The range is in seconds, so four ranges in milliseconds are range * 4000: 14400 s gives
        // 57,600,000 ms, which is 16 h, and 0.001 s gives 4 ms.
        QCOMPARE(rig.requestTime(0, "startTime").msecsTo(end), qint64(range * 4000));
        QCOMPARE(w->queries().first().pending, 1);
        QVERIFY(!w->tickTimer().isActive());

        // The stamp equals the requested end, so the shift comes out as 0. The timer was idle up
        // to here, with one answer pending; this first answer is what sets the tick interval and
        // starts it.
        rig.answer(BelvoTest::blocksAnswer({{end.addSecs(-600), 1.0}}, end, 2.0), end);
        QCOMPARE(w->tickInterval(), tick);
        QVERIFY(w->tickTimer().isActive());
        QCOMPARE(w->tickTimer().interval(), tick);
        QCOMPARE(w->timeShift(), qint64(0));
    }

    void scrollPlanning_data()
    {
        // T is the end of the first request. The view is 4 h wide, so the first slot runs from -16
        // h to 0 and a step is 144 s. That explains the counts: 16 h are 400 steps, 26 h are 650
        // and 28 h are 700.
        QTest::addColumn<qint64>("fvdFromT");        // ms
        // Worked for the far rows: at -240 h the request runs from -240 - 12 = -252 h to -240 + 4
        // + 12 = -224 h, three ranges on each side of the view. At -30 h the right end would be
        // -14 h, but it stops at -16 h, where the first slot begins.
        QTest::addColumn<QList<qint64>>("request");  // start, end from T in ms; empty: none sent
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<qint64>>("ranges");   // the slots after, flattened, from T

        QTest::newRow("inside the first slot") << -6 * kHour << QList<qint64>{}
                                               << 0 << QList<qint64>{-16 * kHour, 0};
        // The view from -12 h to -8 h still lies inside the slot, yet the 16 h before the slot are
        // fetched. The request ends exactly where the slot begins, and the two then count as one
        // slot from -32 h to 0 rather than as two neighbours.
        QTest::newRow("overlapping on the left") << -12 * kHour << QList<qint64>{-32 * kHour, -16 * kHour}
                                                 << 400 << QList<qint64>{-32 * kHour, 0};
        // Far from everything asked: three view ranges either side, kept apart from the first slot.
        QTest::newRow("ten days back") << -240 * kHour << QList<qint64>{-252 * kHour, -224 * kHour}
                                       << 700 << QList<qint64>{-252 * kHour, -224 * kHour, -16 * kHour, 0};
        // Three view ranges reach into the first slot: the slots merge, the covered part is not
        // asked again.
        QTest::newRow("reaching into the first slot") << -30 * kHour << QList<qint64>{-42 * kHour, -16 * kHour}
                                                      << 650 << QList<qint64>{-42 * kHour, 0};
    }
    void scrollPlanning()
    {
        QFETCH(qint64, fvdFromT);
        QFETCH(QList<qint64>, request);
        QFETCH(int, count);
        QFETCH(QList<qint64>, ranges);

        ChartRig rig;
        ChartDSrcWriter* w = rig.attach();
        const QDateTime t = rig.firstEnd();
        rig.answer(BelvoTest::blocksAnswer({{t.addSecs(-600), 1.0}}, t, 1.0), t);
        // With the first request answered and removed from the list, whatever stands in the list
        // afterwards comes from the scroll, and requests.first() is the scroll's own request.
        rig.requester.requests.clear();
        const int pendingBefore = w->queries().last().pending;

        rig.view->scrollTo(t.addMSecs(fvdFromT));
        // Planned after the view's own update, never inside the emitting call.
        QVERIFY(rig.requester.requests.isEmpty());
        // Runs the planning that the scroll has put off. Without this pass through the event loop
        // the list would still be empty in the rows that expect a request.
        QCoreApplication::processEvents();

        if (request.isEmpty()) {
            QVERIFY(rig.requester.requests.isEmpty());
        } else {
            QCOMPARE(rig.requester.requests.size(), 1);
            QCOMPARE(t.msecsTo(rig.requestTime(0, "startTime")), request.at(0));
            QCOMPARE(t.msecsTo(rig.requestTime(0, "endTime")), request.at(1));
            QCOMPARE(rig.requester.requests.first().value("count").toInt(), count);
            QCOMPARE(rig.requester.requests.first().value("isOpen").toBool(), false);
        }
        QCOMPARE(w->queries().last().pending, pendingBefore + (request.isEmpty() ? 0 : 1));
        QList<qint64> got;
        for (const auto& s : w->queries().last().ranges)
            got << t.msecsTo(s.first) << t.msecsTo(s.second);
        QCOMPARE(got, ranges);

        // The same scroll again asks for nothing more.
        rig.requester.requests.clear();
        // The scroll's request has not been answered at this point, yet its range already counts
        // among the slots. If slots were added only with the answer, moving about in the same
        // place would send the same request again and again.
        rig.view->scrollTo(t.addMSecs(fvdFromT));
        QCoreApplication::processEvents();
        QVERIFY(rig.requester.requests.isEmpty());
    }

    void slotArithmetic_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<Slots>("input");
        QTest::addColumn<int>("first");   // the range's first, or t
        QTest::addColumn<int>("last");    // the range's last
        QTest::addColumn<Slots>("expected");
        QTest::addColumn<int>("movedT");

        // remainder gives the parts of first..last that no slot covers: 0..10 without 2..3 and
        // 5..6 leaves 0..2, 3..5 and 6..10. A slot that merely touches the end, 10..12, takes
        // nothing away and adds no empty piece, and a slot that reaches past both ends leaves an
        // empty list.
        QTest::newRow("remainder between two") << "remainder" << secs({{2, 3}, {5, 6}}) << 0 << 10
                                               << secs({{0, 2}, {3, 5}, {6, 10}}) << 0;
        QTest::newRow("remainder touching only") << "remainder" << secs({{10, 12}}) << 0 << 10 << secs({{0, 10}}) << 0;
        QTest::newRow("remainder covered") << "remainder" << secs({{-1, 11}}) << 0 << 10 << secs({}) << 0;
        QTest::newRow("remainder no slots") << "remainder" << secs({}) << 0 << 10 << secs({{0, 10}}) << 0;
        // cutL keeps what lies left of t. With t = 4, slot 6..8 is dropped for lying beyond it,
        // and 3..5 is dropped for containing it; t then moves back to 3, the start of that slot,
        // so the dropped stretch is not lost. When t lies in no slot it stays where it is.
        QTest::newRow("cutL into a slot") << "cutL" << secs({{0, 2}, {3, 5}, {6, 8}}) << 4 << 0 << secs({{0, 2}}) << 3;
        QTest::newRow("cutL clear of all") << "cutL" << secs({{0, 2}}) << 4 << 0 << secs({{0, 2}}) << 4;
        QTest::newRow("cutL removes all") << "cutL" << secs({{5, 6}, {7, 8}}) << 4 << 0 << secs({}) << 4;
        // cutR mirrors this and keeps what lies right of t. With t = 2, slot 1..3 contains it and
        // is dropped, and t moves forward to 3, the end of that slot.
        QTest::newRow("cutR into a slot") << "cutR" << secs({{1, 3}, {5, 7}}) << 2 << 0 << secs({{5, 7}}) << 3;
        QTest::newRow("cutR clear of all") << "cutR" << secs({{5, 7}}) << 2 << 0 << secs({{5, 7}}) << 2;
        QTest::newRow("cutR removes all") << "cutR" << secs({{0, 1}}) << 2 << 0 << secs({}) << 2;
    }
    void slotArithmetic()
    {
        QFETCH(QString, op);
        QFETCH(Slots, input);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(Slots, expected);
        QFETCH(int, movedT);

        if (op == "remainder") {
            const auto range = ChartDSrcWriter::Slot(QDateTime::fromSecsSinceEpoch(first), QDateTime::fromSecsSinceEpoch(last));
            QCOMPARE(ChartDSrcWriter::remainder(range, input), expected);
            return;
        }
        // The cut functions change both arguments in place, so the row's own input list and t are
        // compared afterwards. They use first as t and leave last alone; only remainder needs both
        // ends.
        QDateTime t = QDateTime::fromSecsSinceEpoch(first);
        if (op == "cutL")
            ChartDSrcWriter::cutLSlots(input, t);
        else
            ChartDSrcWriter::cutRSlots(input, t);
        QCOMPARE(input, expected);
        QCOMPARE(t.toSecsSinceEpoch(), qint64(movedT));
    }

    void merge_data()
    {
        QTest::addColumn<Blocks>("held");      // first answer, device units
        QTest::addColumn<QJsonArray>("answer");
        QTest::addColumn<Blocks>("expected");  // display units (level: / 100)

        auto block = [](int m, double v) { return QJsonObject{{"time", BelvoTest::isoMs(at(m))}, {"data", QJsonObject{{"len", 1}, {"num", 1}, {"avg", v}}}}; };
        QTest::newRow("into nothing") << Blocks{} << QJsonArray{block(0, 1000), block(5, 2000)}
                                      << Blocks{{at(0), 10}, {at(5), 20}};
        QTest::newRow("same time replaces") << Blocks{{at(0), 1000}, {at(5), 2000}} << QJsonArray{block(5, 5000)}
                                            << Blocks{{at(0), 10}, {at(5), 50}};
        QTest::newRow("between two inserted") << Blocks{{at(0), 1000}, {at(10), 2000}} << QJsonArray{block(5, 3000)}
                                              << Blocks{{at(0), 10}, {at(5), 30}, {at(10), 20}};
        QTest::newRow("before all and leftovers appended") << Blocks{{at(5), 1000}} << QJsonArray{block(0, 3000), block(9, 4000), block(12, 6000)}
                                                           << Blocks{{at(0), 30}, {at(5), 10}, {at(9), 40}, {at(12), 60}};
        // A null element is kept by the record as a null entry and has no place in the series.
        QTest::newRow("null element skipped") << Blocks{{at(0), 1000}} << QJsonArray{QJsonValue(), block(3, 3000)}
                                              << Blocks{{at(0), 10}, {at(3), 30}};
        QTest::newRow("block without time skipped") << Blocks{{at(0), 1000}}
                                                    << QJsonArray{QJsonObject{{"data", QJsonObject{{"len", 1}, {"num", 1}, {"avg", 7}}}}, block(3, 3000)}
                                                    << Blocks{{at(0), 10}, {at(3), 30}};
    }
    void merge()
    {
        QFETCH(Blocks, held);
        QFETCH(QJsonArray, answer);
        QFETCH(Blocks, expected);

        // This source divides device values by 100, so a block that slipped into the series
        // unconverted would show up as 3000 instead of 30. The first answer and the merged one
        // must both go through the conversion.
        ChartRig rig([](QObject* p) { return new LevelDS(p, {ChartDSrcReader::PERCENT, 0, "%"}); });
        ChartDSrcWriter* w = rig.attach();
        QSignalSpy changed(w, &ChartDSrcWriter::timeBlocksChanged);
        if (!held.isEmpty()) {
            rig.answer(BelvoTest::blocksAnswer(held), rig.firstEnd());
            QCOMPARE(changed.count(), 1);
        }
        // When blocks are held, this is a second answer to a single request. It is merged although
        // no answer is awaited any more.
        rig.answer(QJsonObject{{"timeBlocks", answer}}, rig.firstEnd());
        // One signal per answer, no matter how many blocks it brings or whether they replace,
        // insert or append.
        QCOMPARE(changed.count(), held.isEmpty() ? 1 : 2);
        QCOMPARE(heldBlocks(w), expected);
    }

    void queryAccounting_data()
    {
        // The words of a script are played in order, and handles is the number of queries held at
        // the end. A replaced query stays until its outstanding answer has come, and answers are
        // charged to it first. So in reopen, answer, answer the first answer is dropped and takes
        // the old query with it, and the second one reaches the series.
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<bool>("lastUsed");   // the last answer reached the series
        QTest::addColumn<int>("handles");

        QTest::newRow("replaced interval: its answer dropped, the next merged")
            << QStringList{"reopen", "answer", "answer"} << true << 1;
        QTest::newRow("replaced interval: only its answer")
            << QStringList{"reopen", "answer"} << false << 1;
        QTest::newRow("answered interval replaced: the new answer merged")
            << QStringList{"answer", "reopen", "answer"} << true << 1;
        // Without keys another view's answers reach every writer; the count stays at 0.
        QTest::newRow("foreign answers never count below zero")
            << QStringList{"answer", "answer", "answer", "reopen", "answer"} << true << 1;
        // The first interval asked nothing (no width yet), so it expects nothing.
        QTest::newRow("unsent interval expects no answer")
            << QStringList{"reopen", "answer"} << true << 1;
        QTest::newRow("after exitChart ignored") << QStringList{"exit", "answer"} << false << 0;
    }
    void queryAccounting()
    {
        QFETCH(QStringList, script);
        QFETCH(bool, lastUsed);
        QFETCH(int, handles);
        // The row is recognised by its name. If it were renamed, the rig would start with a width
        // of 700, the first interval would send a request, and the case would no longer test what
        // it is for.
        const bool unsentFirst = QString(QTest::currentDataTag()).startsWith("unsent");

        ChartRig rig({}, 14400, unsentFirst ? 0 : 700);
        ChartDSrcWriter* w = rig.attach();
        // Done after attach, so in the unsent row the first interval has already passed without a
        // request, while the reopened one has a width and can ask.
        rig.view->setSize(14400, 700);
        const QDateTime t = m_clock.localDateTime();
        rig.view->setWindow(t.addSecs(-3600 * 8));
        int n = 0;
        for (const QString& step : script) {
            if (step == "reopen") {
                emit rig.view->intervalChanged(false);
            } else if (step == "exit") {
                rig.reader->exitChart(w);
            } else {
                // The n-th answer brings a block of its own, n minutes before t with the value n,
                // so the check at the end can tell which answer was merged. After two answers it
                // looks for t - 120 s with 2.0.
                ++n;
                rig.answer(BelvoTest::blocksAnswer({{t.addSecs(-60 * n), double(n)}}), t);
            }
        }
        const Blocks got = heldBlocks(w);
        QCOMPARE(got.contains({t.addSecs(-60 * n), double(n)}), lastUsed);
        QCOMPARE(w->queries().size(), handles);
        // Three answers to one request must leave 0 here, not -2, or the reopened interval's own
        // answer would be booked wrongly. After an exit no query is held and the loop has nothing
        // to check.
        for (const auto& q : w->queries()) {
            QVERIFY(q.pending >= 0);
            // Reopened before any live value: bounded by the present, never unbounded.
            QVERIFY(q.upperLimit.isValid());
        }
    }

    void tailAnswer_data()
    {
        QTest::addColumn<QJsonValue>("last");
        QTest::addColumn<qint64>("shift");
        QTest::addColumn<bool>("valid");

        QTest::newRow("tail with last, answer 5 s late") << QJsonValue(29815) << qint64(5000) << true;
        QTest::newRow("tail with last, answer early") << QJsonValue(29315) << qint64(-2000) << true;
        // Without a last value the tail still ends the open step, as an invalid sample at its time.
        QTest::newRow("tail without last") << QJsonValue(QJsonValue::Undefined) << qint64(1000) << false;
    }
    void tailAnswer()
    {
        QFETCH(QJsonValue, last);
        QFETCH(qint64, shift);
        QFETCH(bool, valid);

        ChartRig rig([](QObject* p) { return new TemprDS(p, {ChartDSrcReader::DOUBLE, 1, "°C"}); });
        const QDateTime before = m_clock.localDateTime().addSecs(-120);
        // This sample is older than the tail of the answer and would open the writer's step. The
        // tail must take its place, which is why the open slot later starts at tailTime and holds
        // one sample, not two.
        rig.live(29015, before);
        ChartDSrcWriter* w = rig.attach();
        const QDateTime t = rig.firstEnd();
        // The shift is the answer's stamp less the requested end. A stamp 5000 ms late moves both
        // ends of the first slot by +5000, so the slot keeps its length of 16 h while its upper
        // limit becomes the stamp itself. An early stamp moves them back.
        const QDateTime stamp = t.addMSecs(shift);
        const QDateTime tailTime = stamp.addSecs(-10);
        const auto firstSlot = w->queries().first().ranges.first();
        QSignalSpy changed(w, &ChartDSrcWriter::timeBlocksChanged);

        rig.answer(BelvoTest::blocksAnswer({{t.addSecs(-600), 29215}}, tailTime, last), stamp);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(w->timeShift(), shift);
        QCOMPARE(w->queries().first().upperLimit, stamp);
        QCOMPARE(w->lastTime(), stamp);
        QCOMPARE(w->queries().first().ranges.first().first, firstSlot.first.addMSecs(shift));
        QCOMPARE(w->queries().first().ranges.first().second, firstSlot.second.addMSecs(shift));
        const auto* tail = w->getBlocks()->get_tailBlock();
        QVERIFY(tail);
        QCOMPARE(tail->get_last() != nullptr, valid);
        // The source turns hundredths of a kelvin into °C: 29815 / 100 - 273.15 is 25 °C.
        if (valid)
            QCOMPARE(tail->get_last()->value(), last.toDouble() / 100 - 273.15);
        QCOMPARE(w->openSlot()->firstTime(), tailTime);
        QCOMPARE(w->openSlot()->size(), 1);
        QCOMPARE(w->openSlot()->latest().isValid(), valid);
        QCOMPARE(heldBlocks(w).first().second, 29215.0 / 100 - 273.15);
    }

    void liveValues_data()
    {
        QTest::addColumn<QList<int>>("seconds");      // after 12:00:00, in order
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<Blocks>("blocks");
        QTest::addColumn<QDateTime>("openFirst");
        QTest::addColumn<int>("openSize");
        QTest::addColumn<double>("tailLast");

        const QDateTime noon = at(0);
        // The step runs 144 s from noon. The sample at 180 s lies past its end, so a block is
        // closed at noon + 144 s with 2, the value held at that moment, not a mean with the
        // earlier 1. The open step then begins with the sample at 60 s, which is carried over, and
        // the new one makes two.
        QTest::newRow("closed at the second value") << QList<int>{60, 180} << QList<double>{2, 3}
                                                    << Blocks{{noon.addSecs(144), 2}} << noon.addSecs(60) << 2 << 3.0;
        // 300 s lies past both 144 s and 288 s. Each boundary gets its own block, and both carry
        // the held 2, because 5 applies only from 300 s on.
        QTest::newRow("a gap gives two blocks") << QList<int>{60, 300} << QList<double>{2, 5}
                                                << Blocks{{noon.addSecs(144), 2}, {noon.addSecs(288), 2}} << noon.addSecs(60) << 2 << 5.0;
        QTest::newRow("inside the step") << QList<int>{60, 120} << QList<double>{2, 4}
                                         << Blocks{} << noon << 3 << 4.0;
        // The size stays at 2 because 7 takes the place of 2 at the same second. In the next row
        // the sample from second 30 comes after the one from second 60 and changes neither the
        // size nor the tail.
        QTest::newRow("equal time replaces") << QList<int>{60, 60} << QList<double>{2, 7}
                                             << Blocks{} << noon << 2 << 7.0;
        QTest::newRow("older ignored") << QList<int>{60, 30} << QList<double>{2, 9}
                                       << Blocks{} << noon << 2 << 2.0;
        // A single sample never closes a step, however late.
        QTest::newRow("single sample, late") << QList<int>{} << QList<double>{}
                                             << Blocks{} << noon << 1 << 1.0;
    }
    void liveValues()
    {
        QFETCH(QList<int>, seconds);
        QFETCH(QList<double>, values);
        QFETCH(Blocks, blocks);
        QFETCH(QDateTime, openFirst);
        QFETCH(int, openSize);
        QFETCH(double, tailLast);

        ChartRig rig;
        // Sent before attach, so the writer starts with the noon sample in its open step. That is
        // why a row that closes no block counts it too: two values inside the step give a size of
        // 3.
        rig.live(1, at(0));
        ChartDSrcWriter* w = rig.attach();
        QCOMPARE(w->getStepSize(), qint64(144000));
        QSignalSpy changed(w, &ChartDSrcWriter::timeBlocksChanged);
        for (int i = 0; i < seconds.size(); ++i)
            rig.live(values.at(i), at(0).addSecs(seconds.at(i)));
        QCOMPARE(heldBlocks(w), blocks);
        QCOMPARE(w->openSlot()->firstTime(), openFirst);
        QCOMPARE(w->openSlot()->size(), openSize);
        // Without a live value after attach the case makes no claim about the tail, so the tail is
        // not touched.
        if (!seconds.isEmpty())
            QCOMPARE(w->getBlocks()->get_tailBlock()->get_last()->value(), tailLast);
        // A block closed from live values carries its value, while len and num stay 0.
        for (const auto& b : w->getBlocks()->timeBlocks) {
            QCOMPARE(b->get_data()->len, 0);
            QCOMPARE(b->get_data()->num, 0);
        }
    }

    void ticks()
    {
        // 60 s on 600 px give a tick of 100 ms and a step of 700 ms, short enough to watch. The
        // live sample is 30 s old, many steps back, but a lone sample closes no block, so the
        // ticks below must leave the number of blocks and the open slot as they are.
        ChartRig rig({}, 60, 600);
        rig.live(4, m_clock.localDateTime().addSecs(-30));
        ChartDSrcWriter* w = rig.attach();
        const QDateTime t = rig.firstEnd();
        // No tail: the last time stays unset and the first tick moves the tail at once.
        rig.answer(BelvoTest::blocksAnswer({{t.addSecs(-20), 3.0}}), t);
        QCOMPARE(w->tickTimer().interval(), 100);
        const int held = w->getBlocks()->timeBlocks.size();

        bool onGuiThread = true;
        connect(w, &ChartDSrcWriter::timeBlocksChanged, this, [&]() { onGuiThread &= QThread::currentThread() == qApp->thread(); });
        QSignalSpy changed(w, &ChartDSrcWriter::timeBlocksChanged);
        // Each wait runs the event loop until a further signal comes. Passing both shows that the
        // timer repeats and does not fire just once.
        QVERIFY(changed.wait(1000));
        QVERIFY(changed.wait(1000));
        QVERIFY(onGuiThread);
        const QDateTime now = m_clock.localDateTime();
        const QDateTime tail = w->getBlocks()->get_tailBlock()->time;
        // now + shift (0) − 10 s, read a moment after the tick.
        QCOMPARE(w->timeShift(), qint64(0));
        // The tail was placed at the last tick, up to 100 ms ago, and the clock is read only
        // afterwards. The half second covers both.
        QVERIFY(qAbs(tail.msecsTo(now.addMSecs(-10000))) < 500);
        QCOMPARE(w->getBlocks()->get_tailBlock()->get_last()->value(), 4.0);
        QCOMPARE(w->getBlocks()->timeBlocks.size(), held);
        QCOMPARE(w->openSlot()->size(), 1);
    }

    void pause_data()
    {
        QTest::addColumn<bool>("answered");   // the tick interval is set by the first answer
        QTest::newRow("running") << true;
        QTest::newRow("before any answer") << false;
    }
    void pause()
    {
        QFETCH(bool, answered);
        ChartRig rig({}, 60, 600);
        ChartDSrcWriter* w = rig.attach();
        if (answered)
            rig.answer(BelvoTest::blocksAnswer({}, rig.firstEnd(), 1.0), rig.firstEnd());
        QCOMPARE(w->tickTimer().isActive(), answered);
        w->setPause(true);
        QVERIFY(!w->tickTimer().isActive());
        QVERIFY(w->isPaused());
        // Resuming restarts the timer only when an answer has given it an interval. In the row
        // without an answer it has to stay idle, since there is no tick length yet.
        w->setPause(false);
        QCOMPARE(w->tickTimer().isActive(), answered);
        if (answered)
            QCOMPARE(w->tickTimer().interval(), 100);
        // A paused writer's first answer does not start the timer.
        w->setPause(true);
        emit rig.view->intervalChanged(false);
        rig.answer(BelvoTest::blocksAnswer({{rig.firstEnd(), 1.0}}), rig.firstEnd());
        QVERIFY(!w->tickTimer().isActive());
    }

    // A view that goes while the reader lives, a reader that goes while a view holds its writer:
    // every order ends clean, and an orphaned writer does nothing.
    void lifetimes_data()
    {
        QTest::addColumn<QString>("first");
        QTest::newRow("view first") << "view";
        QTest::newRow("reader first") << "reader";
    }
    void lifetimes()
    {
        QFETCH(QString, first);
        ChartRig rig({}, 60, 600);
        // A QPointer turns null when its object is destroyed, which is how both rows find out
        // whether the writer still lives.
        QPointer<ChartDSrcWriter> w = rig.attach();
        const QDateTime t = rig.firstEnd();
        rig.answer(BelvoTest::blocksAnswer({{t.addSecs(-5), 1.0}}, t, 1.0), t);
        if (first == "view") {
            delete rig.view;
            // The view has just been deleted, so the rig must not be left holding its address; the
            // same goes for the reader below.
            rig.view = nullptr;
            QVERIFY(!w);
            QCOMPARE(rig.reader->writerCount(), 0);
            return;
        }
        delete rig.reader;
        rig.reader = nullptr;
        QVERIFY(w);
        QVERIFY(!w->tickTimer().isActive());
        rig.requester.requests.clear();
        QSignalSpy changed(w.data(), &ChartDSrcWriter::timeBlocksChanged);
        rig.view->scrollTo(t.addSecs(-7200));
        // 250 ms cover two ticks of 100 ms, and the wait also runs any planning the scroll has
        // queued, so silence here speaks for both paths.
        QTest::qWait(250);
        emit rig.view->intervalChanged(false);
        // Called on the writer itself, because the reader that would hand over live values is
        // gone.
        w->append(StoredValueBase<double>(5.0));
        QCOMPARE(changed.count(), 0);
        QVERIFY(rig.requester.requests.isEmpty());
    }

    void clockWithoutApplicationTimer()
    {
        // The writer's clock helper stands in with the system clock while no clock exists.
        AppTimer* saved = AppTimer::m_current;
        AppTimer::m_current = nullptr;
        const QDateTime now = ChartDSrcWriter::now();
        // Put back before the check: QVERIFY leaves the function when it fails, and the clock
        // pointer would then stay null for the cases that follow.
        AppTimer::m_current = saved;
        QVERIFY(qAbs(now.msecsTo(QDateTime::currentDateTime())) < 1000);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// after it; otherwise its meta object would be missing at link time.
BELVO_TEST_MAIN(TestChartWriter)
#include "tst_chartwriter.moc"
