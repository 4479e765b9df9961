/*
 * Runs a chart reader inside a ChartRig, with a recording requester in place of the server. Views
 * are attached to get writers, then answers, live values and session states are fed to the reader,
 * and the effect is read from the writers' series, their timers and the recorded requests. The
 * current value and the session state belong to the reader and are shared, while each writer has
 * its own key, series and open queries. A writer has to be attached and initialised before an
 * answer can reach it.
 */
#include <QSignalSpy>
#include <QtTest>

#include "app/AppTimer.h"
#include "app/settings/CoreOptions.h"
#include "history/ChartFixture.h"
#include "history/chart/ChartDSrcWriter.h"
#include "history/chart/TypedSources.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using BelvoTest::ChartRig;
using BelvoTest::TestChartView;

namespace {

// Gives the rig a factory, since the source must be created with the rig's requester as its
// parent. The source turns hundredths of a kelvin into degrees Celsius.
ChartRig::MakeReader tempr()
{
    return [](QObject* p) { return new TemprDS(p, {ChartDSrcReader::DOUBLE, 1, "°C"}); };
}

// Looks for an exact match of the time, so a block that was shifted or rounded counts as missing.
bool hasBlockAt(const ChartDSrcWriter* w, const QDateTime& t)
{
    for (const auto& b : w->getBlocks()->timeBlocks) {
        if (b->time == t)
            return true;
    }
    return false;
}

} // namespace

class TestChartReader : public QObject
{
    Q_OBJECT

    AppTimer m_clock;
    // Shared by all cases of the class, which is why init sets the switch anew each time.
    System::CoreOptions m_options;

private slots:
    // QtTest calls this before each test function and each data row. With the internal key on,
    // requests carry the writer's key, which several cases read back.
    void init() { m_options.setUseInternalChartKey(true); }

    void describesItsValues()
    {
        ChartRig rig([](QObject* p) { return new LevelDS(p, {ChartDSrcReader::PERCENT, 0, "%"}); });
        QCOMPARE(rig.reader->dataType(), ChartDSrcReader::PERCENT);
        QCOMPARE(rig.reader->dataPrec(), 0);
        QCOMPARE(rig.reader->dataUnits(), QString("%"));
        // Through the property system the type arrives as the number behind the enumerator, here 3
        // for PERCENT.
        QCOMPARE(rig.reader->property("dataType").toInt(), 3);
        // The source takes its requester from its parent; the cast brings both sides to the
        // interface type before the pointers are compared.
        QCOMPARE(rig.reader->sender(), static_cast<Zir::IChartRequester*>(&rig.requester));
        // Before the first live value there is neither a number nor a time stamp.
        QVERIFY(!rig.reader->currentValue().isValid());
        QVERIFY(!rig.reader->currentValue().timestamp().isValid());
        QVERIFY(!rig.reader->sessionStateIsValid());
        // Without a requester as parent nothing is sent, and nothing breaks.
        QObject plain;
        LevelDS orphan(&plain, {ChartDSrcReader::PERCENT, 0, "%"});
        QVERIFY(!orphan.sender());
        TestChartView view;
        orphan.initChart(orphan.setChartView(&view));
    }

    void answersByKey_data()
    {
        QTest::addColumn<int>("keyOf");   // 0: first view's, 1: second's, -1: none, -2: unknown
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("second");
        QTest::newRow("key of A") << 0 << true << false;
        QTest::newRow("key of B") << 1 << false << true;
        QTest::newRow("no key") << -1 << true << true;
        QTest::newRow("unknown key") << -2 << false << false;
    }
    // Two writers hang on one reader and a single answer comes in. A key limits it to its writer,
    // a null key hands it to both, and a key nobody owns changes neither series.
    void answersByKey()
    {
        QFETCH(int, keyOf);
        QFETCH(bool, first);
        QFETCH(bool, second);

        ChartRig rig(tempr());
        ChartDSrcWriter* a = rig.attach();
        TestChartView otherView;
        ChartDSrcWriter* b = rig.reader->setChartView(&otherView);
        QVERIFY(a && b && a->key() != b->key());
        rig.reader->initChart(b);
        // The rig's attach has already sent the first request, so the one at index 1 belongs to
        // the second writer.
        QCOMPARE(rig.requester.requests.size(), 2);
        QCOMPARE(QUuid::fromString(rig.requester.requests.at(1).value("key").toString()), b->key());

        // A null id stands for an answer without a key; a freshly created one matches no writer.
        const QUuid key = keyOf == 0 ? a->key() : keyOf == 1 ? b->key() : keyOf == -1 ? QUuid() : QUuid::createUuid();
        // Five minutes before the end of the first interval, so the block falls inside what was
        // asked for.
        const QDateTime t = rig.firstEnd().addSecs(-300);
        rig.answer(BelvoTest::blocksAnswer({{t, 29815}}), rig.firstEnd(), key);
        QCOMPARE(hasBlockAt(a, t), first);
        QCOMPARE(hasBlockAt(b, t), second);
        if (first)
            QCOMPARE(a->getBlocks()->timeBlocks.first()->get_data()->get_avg()->value(), 29815.0 / 100 - 273.15);
    }

    void liveValues_data()
    {
        QTest::addColumn<bool>("reset");
        QTest::newRow("value") << false;
        QTest::newRow("empty value resets") << true;
    }
    // One live value must reach both writers with exactly one change signal each. Without the
    // reset flag it just moves the tail; with it the writers drop their interval and ask again.
    void liveValues()
    {
        QFETCH(bool, reset);
        ChartRig rig(tempr());
        ChartDSrcWriter* a = rig.attach();
        TestChartView otherView;
        // Only the second view gets a window, which makes the two new requests differ after a
        // reset.
        otherView.setWindow(m_clock.localDateTime().addSecs(-8 * 3600));
        ChartDSrcWriter* b = rig.reader->setChartView(&otherView);
        rig.reader->initChart(b);
        // Drops the requests made while attaching, so that what is counted later was caused by the
        // live value.
        rig.requester.requests.clear();
        QSignalSpy changedA(a, &ChartDSrcWriter::timeBlocksChanged);
        QSignalSpy changedB(b, &ChartDSrcWriter::timeBlocksChanged);

        const QDateTime t = m_clock.localDateTime();
        rig.live(29815, t, true, reset);
        QCOMPARE(rig.reader->currentValue().value(), 25.0);
        QVERIFY(rig.reader->currentValue().isValid());
        QCOMPARE(rig.reader->currentValue().timestamp(), t);
        QCOMPARE(changedA.count(), 1);
        QCOMPARE(changedB.count(), 1);
        if (!reset) {
            for (const ChartDSrcWriter* w : {a, b}) {
                QCOMPARE(w->getBlocks()->get_tailBlock()->time, t);
                QCOMPARE(w->getBlocks()->get_tailBlock()->get_last()->value(), 25.0);
            }
            QVERIFY(rig.requester.requests.isEmpty());
            return;
        }
        // Each writer opens a new interval: one request each, the old handles forgotten.
        QCOMPARE(rig.requester.requests.size(), 2);
        // The earlier query is gone from the list; just the one for the new interval remains.
        QCOMPARE(a->queries().size(), 1);
        QCOMPARE(b->queries().size(), 1);
        // Keyed by writer, so the check does not depend on which of the two asks first.
        QMap<QUuid, bool> open;
        for (const QJsonObject& r : qAsConst(rig.requester.requests))
            open.insert(QUuid::fromString(r.value("key").toString()), r.value("isOpen").toBool());
        // A has no window yet, so its new interval runs up to the present.
        QCOMPARE(open, (QMap<QUuid, bool>{{a->key(), true}, {b->key(), false}}));
    }

    void baselineTypes_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("critical");
        QTest::newRow("attached view") << "attached" << 1 << QString();
        QTest::newRow("no chart view") << "object" << -1 << "cannot cast to IChartView *";
        // The text must match the logged message letter for letter, its spelling included.
        QTest::newRow("view never attached") << "stranger" << -1 << "Enexpected key";
        QTest::newRow("null") << "null" << -1 << "cannot cast to IChartView *";
    }
    // Sets a type and reads it back through the same pointer. A view the reader cannot resolve
    // makes the getter return -1 and leaves the attached writer untouched.
    void baselineTypes()
    {
        QFETCH(QString, target);
        QFETCH(int, result);
        QFETCH(QString, critical);
        ChartRig rig;
        ChartDSrcWriter* w = rig.attach();
        QObject object;
        TestChartView stranger;
        QObject* view = target == "attached" ? rig.view : target == "object" ? &object : target == "stranger" ? &stranger : nullptr;

        // Starts after the view is attached, so messages from the setup are not counted.
        BelvoTest::MessageCapture capture;
        rig.reader->setBaselineType(view, 1);
        QCOMPARE(rig.reader->getBaselineType(view), result);
        if (critical.isEmpty()) {
            QVERIFY(capture.texts(QtCriticalMsg).isEmpty());
            QCOMPARE(w->getBaselineType(), 1);
        } else {
            // Two messages, one from the setter and one from the getter.
            QCOMPARE(capture.count(QtCriticalMsg, critical), 2);
            // The attached writer keeps its initial type, so a bad pointer does not fall back to
            // some other view.
            QCOMPARE(w->getBaselineType(), 0);
        }
    }

    // The tick timers of all writers in a chart follow the session state that the reader is told.
    // The steps build on one another, so their order is part of the test.
    void sessionStates()
    {
        ChartRig rig({}, 60, 600);
        ChartDSrcWriter* w = rig.attach();
        TestChartView otherView(60, 600);
        ChartDSrcWriter* b = rig.reader->setChartView(&otherView);
        rig.reader->initChart(b);
        // An answer with a tail and no blocks is enough to start the timers, and with a null key
        // it serves both writers.
        rig.answer(BelvoTest::blocksAnswer({}, rig.firstEnd(), 1.0), rig.firstEnd());
        QVERIFY(w->tickTimer().isActive() && b->tickTimer().isActive());

        using S = Synchronizer::PendingSession;
        // Idle stops the timers and Init already restarts them, although the session counts as
        // valid in Ready alone. The last step goes from Idle straight to Ready: the session is
        // valid, yet the timers stay stopped because no Init came between.
        const QList<QPair<S::State, bool>> steps{{S::Idle, false}, {S::Init, true}, {S::Ready, true}, {S::Idle, false}, {S::Ready, false}};
        for (const auto& step : steps) {
            rig.reader->onSessionStateChanged(step.first);
            QCOMPARE(w->tickTimer().isActive(), step.second);
            QCOMPARE(b->tickTimer().isActive(), step.second);
            QCOMPARE(rig.reader->sessionStateIsValid(), step.first == S::Ready);
        }
        // A writer that has left its chart no longer follows the session.
        rig.reader->onSessionStateChanged(S::Init);
        rig.reader->exitChart(b);
        QVERIFY(!b->tickTimer().isActive());
        // The same pair of states restarted both timers in the steps above; now it may restart
        // only the one still in its chart.
        rig.reader->onSessionStateChanged(S::Idle);
        rig.reader->onSessionStateChanged(S::Init);
        QVERIFY(!b->tickTimer().isActive());
        QVERIFY(w->tickTimer().isActive());
    }

    // Whatever an answer holds, the reader's slots return normally and the series stays usable.
    void brokenAnswers_data()
    {
        // The rows break the answer at different depths: the list itself, its elements, the fields
        // inside a block, and the tail. The last row has no fields at all.
        QTest::addColumn<QJsonObject>("answer");
        QTest::newRow("blocks not a list") << QJsonObject{{"timeBlocks", "many"}};
        QTest::newRow("block not an object") << QJsonObject{{"timeBlocks", QJsonArray{42, "x"}}};
        QTest::newRow("data of the wrong types") << QJsonObject{{"timeBlocks", QJsonArray{QJsonObject{{"time", 5}, {"data", QJsonObject{{"avg", "warm"}}}}}}};
        QTest::newRow("tail not an object") << QJsonObject{{"tailBlock", 12}};
        QTest::newRow("empty") << QJsonObject{};
    }
    // Feeds the broken answer first and a good one for the same interval after it. The good block
    // must still be stored, so a bad answer may not use up the interval or block the series.
    void brokenAnswers()
    {
        QFETCH(QJsonObject, answer);
        ChartRig rig(tempr());
        ChartDSrcWriter* w = rig.attach();
        BelvoTest::MessageCapture capture(false);
        rig.answer(answer, rig.firstEnd());
        const QDateTime t = rig.firstEnd().addSecs(-60);
        rig.answer(BelvoTest::blocksAnswer({{t, 29815}}), rig.firstEnd());
        QVERIFY(hasBlockAt(w, t));
        // Guards against half-read entries: a block whose time could not be parsed, such as the
        // number 5, must not stay in the series with an invalid time.
        for (const auto& b : w->getBlocks()->timeBlocks)
            QVERIFY(b->time.isValid());
    }

    // Follows one view through attach, a second attach, detach and attach again. Failures are
    // reported by a null writer or by false, and the writer count shows that a refused call
    // changes nothing.
    void attachAndDetach()
    {
        ChartRig rig;
        QObject notAView;
        QVERIFY(!rig.reader->setChartView(&notAView));
        QVERIFY(!rig.reader->setChartView(nullptr));
        // A guarded pointer, because the test watches this writer being deleted.
        QPointer<ChartDSrcWriter> w = rig.reader->setChartView(rig.view);
        QVERIFY(w);
        // The view is the writer's parent, so the writer's life is tied to the view and not to the
        // reader.
        QCOMPARE(w->parent(), rig.view);
        QCOMPARE(w->chartIView(), static_cast<IChartView*>(rig.view));
        // A view can be attached once at a time; the second call gives null and the count stays at
        // 1.
        QVERIFY(!rig.reader->setChartView(rig.view));
        QCOMPARE(rig.reader->writerCount(), 1);

        QVERIFY(rig.reader->unsetChartView(rig.view));
        QVERIFY(!rig.reader->unsetChartView(rig.view));
        QVERIFY(!rig.reader->unsetChartView(&notAView));
        QCOMPARE(rig.reader->writerCount(), 0);
        // Detaching forgets the writer at once but deletes it later, so code still running in it
        // can finish.
        QVERIFY(w);
        QTest::qWait(0);
        // Deferred deletions wait for control to return to the event loop; sending them by hand
        // makes the writer go now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w);
        // Attached again: a new writer with a new key.
        QVERIFY(rig.reader->setChartView(rig.view));
    }
};

BELVO_TEST_MAIN(TestChartReader)
#include "tst_chartreader.moc"
