/*
 * Checks a fading item's decay over time, the end of its timer, and what a press on a child or a
 * repeated call does to it. Each test builds its own item; the timed ones attach a DecayRecorder,
 * start a fade through it and compare its samples with the ideal curve. Decay moves on timer
 * events, so a test has to let the event loop run, by a QTRY macro or qWait, before it can see a
 * value after the reset to 0.
 */
#include "FadingFixture.h"

#include <QSignalSpy>
#include <QtTest>

using Vesk::Orvel::Engine::FadingControl;
using namespace FadingTest;

// The fade of a real fading item on the application's window, measured against the test's own
// clock, and what a press on its children does to it.
class tst_FadingControl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void curve_data();
    void curve();
    void timerStops();
    void pressOnChild_data();
    void pressOnChild();
    void changesOnly();
};

void tst_FadingControl::initTestCase()
{
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    prepareWindow();
}

void tst_FadingControl::curve_data()
{
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QString>("earlier");   // the fade already running: "", "normal", "reverse"
    QTest::addColumn<double>("last");

    // A normal fade jumps close to 0.5 and falls to 0, a reverse one climbs from 0 to 0.5: at 100
    // ms the ideal values are 0.4 and 0.1.
    QTest::newRow("normal") << false << "" << 0.0;
    QTest::newRow("reverse") << true << "" << 0.5;
    QTest::newRow("normal over a normal") << false << "normal" << 0.0;
    QTest::newRow("reverse over a normal") << true << "normal" << 0.5;
    QTest::newRow("normal over a reverse") << false << "reverse" << 0.0;
}

void tst_FadingControl::curve()
{
    QFETCH(bool, reverse);
    QFETCH(QString, earlier);
    QFETCH(double, last);

    auto pad = makeItem(kPad);
    auto* control = qobject_cast<FadingControl*>(pad.get());
    QVERIFY(control);
    // Declared after pad, so it is destroyed first, while the control it points to still exists.
    DecayRecorder recorder(control);
    if (!earlier.isEmpty()) {
        QMetaObject::invokeMethod(control, "startFading", Q_ARG(bool, earlier == "reverse"));
        QTRY_VERIFY_WITH_TIMEOUT(control->decay() > 0.0f, 1000);
        // Lets the earlier fade get about halfway, where decay is near 0.25 in either direction,
        // so the new start has a running fade to replace.
        QTest::qWait(250);
    }

    recorder.start(reverse);
    QCOMPARE(control->decay(), 0.0f);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.now() > 600, 2000);

    // checkSamples finds no fault in an empty list, so the number of samples has to be checked
    // first.
    QVERIFY(recorder.samples.size() >= 2);
    const QString fault = checkSamples(recorder.samples, reverse);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // Every signal is a change.
    for (int k = 1; k < recorder.samples.size(); ++k)
        QVERIFY(recorder.samples[k].decay != recorder.samples[k - 1].decay);
    QCOMPARE(double(control->decay()), last);
}

void tst_FadingControl::timerStops()
{
    auto pad = makeItem(kPad);
    auto* control = qobject_cast<FadingControl*>(pad.get());
    QVERIFY(control);
    DecayRecorder recorder(control);
    recorder.start(false);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.now() > 1300, 3000);

    QVERIFY(!recorder.ticks.isEmpty());
    // The control's elapsed time has passed 999 ms by this test time; its next tick stops it.
    const qint64 stopAfter = 1000 + recorder.span() + 1;
    // The control may start its clock up to span() after the recorder's. With a span of 2 ms the
    // limit is 1003: a tick at 1010 may be the one that stops the timer, but a second after it
    // means the timer ran on.
    const auto late = std::count_if(recorder.ticks.begin(), recorder.ticks.end(),
                                    [&](qint64 t) { return t >= stopAfter; });
    QVERIFY2(late <= 1, qPrintable(QStringLiteral("%1 ticks after %2 ms").arg(late).arg(stopAfter)));
    // Past 500 ms only the step to 0 is signalled, once.
    const auto after = std::count_if(recorder.samples.begin(), recorder.samples.end(),
                                     [](const DecayRecorder::Sample& s) { return s.earliest > 500; });
    QVERIFY(after <= 1);
    QCOMPARE(recorder.samples.last().decay, 0.0);

    const int ticks = recorder.ticks.size();
    QTest::qWait(100);
    QCOMPARE(recorder.ticks.size(), ticks);
}

void tst_FadingControl::pressOnChild_data()
{
    QTest::addColumn<QString>("child");
    QTest::addColumn<bool>("showLP");
    QTest::addColumn<bool>("stops");
    QTest::addColumn<double>("held");   // decay after holding the finger 600 ms

    QTest::newRow("inside") << "inner" << false << true << 0.0;
    QTest::newRow("inside, long press shown") << "inner" << true << true << 0.5;
    QTest::newRow("child outside the item") << "outer" << false << false << 0.0;
    QTest::newRow("child outside, long press shown") << "outer" << true << false << 0.0;
}

void tst_FadingControl::pressOnChild()
{
    QFETCH(QString, child);
    QFETCH(bool, showLP);
    QFETCH(bool, stops);
    QFETCH(double, held);

    auto pad = makeItem(kPad);
    auto* control = qobject_cast<FadingControl*>(pad.get());
    QVERIFY(control);
    control->setShowLP(showLP);
    QQuickItem* target = findItem(control, child);
    QVERIFY(target);
    QMetaObject::invokeMethod(control, "startFading", Q_ARG(bool, false));
    // Above 0.3 a normal fade is less than 200 ms old, so when a press leaves it alone there is
    // still decay left to see.
    QTRY_VERIFY_WITH_TIMEOUT(control->decay() > 0.3f, 1000);

    DecayRecorder recorder(control);
    const QPoint point = sceneRect(target).center().toPoint();
    // With long press shown, the press itself starts a reverse fade, so the recorder has to
    // bracket the press to time its samples.
    recorder.startBy([&] { QTest::mousePress(host()->window(), Qt::LeftButton, {}, point); });
    QCOMPARE(target->property("presses").toInt(), 1);
    if (stops) {
        QCOMPARE(control->decay(), 0.0f);
    } else {
        QVERIFY(control->decay() > 0.0f);
    }
    QTest::qWait(600);
    QCOMPARE(double(control->decay()), held);
    if (stops && showLP) {
        const QString fault = checkSamples(recorder.samples, true);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    // Decay at 0 alone would not show that the timer stopped; the lack of ticks during the hold
    // does.
    if (stops && !showLP)
        QVERIFY(recorder.ticks.isEmpty());
    QTest::mouseRelease(host()->window(), Qt::LeftButton, {}, point);
}

void tst_FadingControl::changesOnly()
{
    auto pad = makeItem(kPad);
    auto* control = qobject_cast<FadingControl*>(pad.get());
    QVERIFY(control);
    QSignalSpy decay(control, &FadingControl::decayChanged);
    QSignalSpy showLP(control, &FadingControl::showLPChanged);

    control->stopFading();
    QMetaObject::invokeMethod(control, "startFading", Q_ARG(bool, false));
    QCOMPARE(decay.count(), 0);   // it was 0 already
    // No events have been handled since the start, so the fade is cancelled before its first tick;
    // the wait further down shows that it stays cancelled.
    control->stopFading();
    control->setShowLP(false);
    QCOMPARE(showLP.count(), 0);
    control->setShowLP(true);
    control->setShowLP(true);
    QCOMPARE(showLP.count(), 1);
    QTest::qWait(100);
    QCOMPARE(decay.count(), 0);
    QCOMPARE(control->decay(), 0.0f);
}

BELVO_SHELL_TEST_MAIN(tst_FadingControl)
#include "tst_fadingcontrol.moc"
