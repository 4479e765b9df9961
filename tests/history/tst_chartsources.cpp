/*
 * Checks how the typed sources turn raw numbers into shown ones, how the upper line and the sum
 * over a window are computed, and when a power source reports its energy totals. The conversions
 * and sums are plain functions run over data tables. The reporting cases put a whole power source
 * into a ChartRig and listen to its requester. There the installed power is passed by pointer, so
 * the variable is declared before the rig and outlives it.
 */
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

#include "app/AppTimer.h"
#include "history/ChartFixture.h"
#include "history/chart/ChartDSrcWriter.h"
#include "history/chart/TypedSources.h"
#include "support/TestMain.h"

// The series in the data table holds optional numbers, and a test column needs a type known to
// Qt's meta-type system. The macro belongs at global scope, ahead of the first use.
Q_DECLARE_METATYPE(std::optional<double>)

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using BelvoTest::ChartRig;

namespace {

// A fixed day keeps the sums independent of the clock.
QDateTime at(int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 1, 10), QTime(hour, minute));
}

} // namespace

class TestChartSources : public QObject
{
    Q_OBJECT

    AppTimer m_clock;

private slots:
    void valueFunctions_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("shown");
        // Raw values under 50 show as 0 and the others as 100, NaN included; nothing lies in
        // between.
        QTest::newRow("bool below half") << "bool" << 49.9 << 0.0;
        QTest::newRow("bool half") << "bool" << 50.0 << 100.0;
        QTest::newRow("bool full") << "bool" << 10000.0 << 100.0;
        QTest::newRow("bool not a number") << "bool" << qQNaN() << 100.0;
        // Levels arrive in hundredths of a percent: 5000 / 100 = 50.
        QTest::newRow("level") << "level" << 5000.0 << 50.0;
        // 29815 / 100 - 273.15 = 25.0, and 26315 gives -10.0 in the row below.
        QTest::newRow("temperature") << "tempr" << 29815.0 << 25.0;
        QTest::newRow("temperature below zero") << "tempr" << 26315.0 << -10.0;
        QTest::newRow("double") << "double" << 12.34 << 12.34;
        QTest::newRow("power") << "power" << 1500.0 << 1500.0;
    }
    void valueFunctions()
    {
        QFETCH(QString, source);
        QFETCH(double, value);
        QFETCH(double, shown);
        const QMap<QString, const ChartDSrcReader::DataSrcFns*> fns{
            {"bool", &BoolDS::fnsBool}, {"level", &LevelDS::fnsLevel}, {"tempr", &TemprDS::fnsTempr},
            {"double", &DoubleDS::fnsDouble}, {"power", &PowerDS::fnsPower}};
        QVERIFY(qAbs(fns.value(source)->value(value) - shown) < 1e-9);
        // Of these five sources the power source alone has a function for the upper line.
        QCOMPARE(fns.value(source)->upper != nullptr, source == "power");
    }

    // With baseline type 0 the line drops to 0 while nothing is used and otherwise stands at the
    // full 1200; with type 1 it stands at 1200 even when idle.
    void upperLine_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("baseline");
        QTest::addColumn<double>("expected");
        QTest::newRow("idle, type 0") << 0.0 << 0 << 0.0;
        QTest::newRow("idle, type 1") << 0.0 << 1 << 1200.0;
        QTest::newRow("used, type 0") << 350.0 << 0 << 1200.0;
        QTest::newRow("not a number counts as used") << qQNaN() << 0 << 1200.0;
    }
    void upperLine()
    {
        QFETCH(double, value);
        QFETCH(int, baseline);
        QFETCH(double, expected);
        QCOMPARE(upper(value, 1200, baseline), expected);
    }

    void calcSum_data()
    {
        using Series = PowerDS::Series;
        QTest::addColumn<Series>("series");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<double>("sum");
        // Each entry holds until the time of the next. An entry without a value adds nothing, and
        // the last one has no end, so it merely closes the step before it.
        const Series example{{at(10), 100.0}, {at(11), 50.0}, {at(12), std::nullopt}, {at(13), 80.0}};
        // 100 for the 1800 s from 10:30, 50 for the 3600 s from 11:00 and nothing from 12:00:
        // 180000 + 180000 = 360000.
        QTest::newRow("steps cut to the window") << example << at(10, 30) << at(12, 30) << 360000.0;
        QTest::newRow("window before the first entry") << example << at(8) << at(9) << 0.0;
        QTest::newRow("window after the last entry") << example << at(14) << at(15) << 0.0;
        // With no second entry the step has no length, so the sum is 0.
        QTest::newRow("single entry") << Series{{at(10), 100.0}} << at(9) << at(12) << 0.0;
        QTest::newRow("empty") << Series{} << at(9) << at(12) << 0.0;
        // One hour at 100 and one at 50; the final 80 does not count.
        QTest::newRow("whole series") << example << at(9) << at(14) << 3600 * 150.0;
    }
    void calcSum()
    {
        QFETCH(PowerDS::Series, series);
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(double, sum);
        QCOMPARE(PowerDS::calcSum(series, from, to), sum);
    }

    // The power source reports the energy of the visible window to its parent on a scroll, on
    // the first answer of an interval and on a baseline change, and only then.
    void economy()
    {
        double installed = 1000;
        ChartRig rig([&installed](QObject* p) { return new PowerDS(p, {ChartDSrcReader::DOUBLE, 1, "Wt"}, PowerDS::fnsPower, &installed); });
        QSignalSpy economy(&rig.requester, &BelvoTest::RecordingRequester::economy);
        ChartDSrcWriter* w = rig.attach();
        const QDateTime t = rig.firstEnd();
        // Four hours shown: 250 W for the first two, off for the last two.
        rig.view->setWindow(t.addSecs(-4 * 3600));
        QVERIFY(economy.isEmpty());
        // The first answer of the interval fills the window and triggers the first report.
        rig.answer(BelvoTest::blocksAnswer({{t.addSecs(-4 * 3600), 250}, {t.addSecs(-2 * 3600), 0}}, t, 0), t);
        QCOMPARE(economy.count(), 1);
        // 250 W over two hours, in watt-hours, whereas calcSum works in value times seconds.
        QCOMPARE(economy.last().at(0).toDouble(), 500.0);
        QCOMPARE(economy.last().at(1).toDouble(), 2000.0);   // 1000 W where power was used

        // Later answers and live values leave the totals alone.
        rig.answer(BelvoTest::blocksAnswer({{t.addSecs(-3600), 250}}), t);
        rig.live(100, t.addSecs(1));
        QCOMPARE(economy.count(), 1);

        // The window stays where it was, but the later answer has since added a third hour at 250
        // W: 3 x 250 = 750, and 3 x 1000 for the upper total.
        rig.view->scrollTo(t.addSecs(-4 * 3600));
        // The report on a scroll is looked for after pending events have run; the one on a
        // baseline change below is there at once.
        QCoreApplication::processEvents();
        QCOMPARE(economy.count(), 2);
        QCOMPARE(economy.last().at(0).toDouble(), 750.0);
        QCOMPARE(economy.last().at(1).toDouble(), 3000.0);

        rig.reader->setBaselineType(rig.view, 1);
        QCOMPARE(economy.count(), 3);
        QCOMPARE(economy.last().at(1).toDouble(), 4000.0);   // the installed power throughout
        // The new type also rewrites the upper values already stored in the blocks and in the
        // tail.
        QCOMPARE(w->getBlocks()->timeBlocks.last()->get_upper()->value(), 1000.0);
        QCOMPARE(w->getBlocks()->get_tailBlock()->get_upper()->value(), 1000.0);
    }

    // A baseline change and a scroll would each cause a report, but no answer has come, so there
    // is no series to sum and the requester hears nothing.
    void nothingShownNothingReported()
    {
        double installed = 1000;
        ChartRig rig([&installed](QObject* p) { return new PowerDS(p, {ChartDSrcReader::DOUBLE, 1, "Wt"}, PowerDS::fnsPower, &installed); });
        QSignalSpy economy(&rig.requester, &BelvoTest::RecordingRequester::economy);
        rig.attach();
        rig.reader->setBaselineType(rig.view, 1);
        rig.view->scrollTo(rig.firstEnd().addSecs(-3600));
        QCoreApplication::processEvents();
        QVERIFY(economy.isEmpty());
    }
};

BELVO_TEST_MAIN(TestChartSources)
#include "tst_chartsources.moc"
