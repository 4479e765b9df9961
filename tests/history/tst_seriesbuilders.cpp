/*
 * Pins the exact points that the series builders and their helpers give: rounding, trimming, the
 * switching wave over working hours, the composition of several series, and the sine and cosine
 * waves. Inputs are short tables of times and integers that make() turns into series, and
 * describe() or values() turn results back into text, so that one string comparison covers order,
 * count and values together. The builders get hundredths() as their value function, so expected
 * numbers are a hundred times the physical ones, and negative ones are read back through a cast to
 * int.
 */
#include <QtTest>

#include "app/AppTimer.h"
#include "app/values/Conversions.h"
#include "history/demo/SeriesBuilders.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Loopback;

namespace {

// Hundredths, as most demo resources store their values; negative values wrap to large unsigned.
unsigned int hundredths(double x)
{
    // -0.5 becomes -50 and is held as 4294967246; casting that back to int, as the checks below
    // do, gives -50 again.
    return static_cast<unsigned int>(FtoD(x));
}

// 2026-01-09 is a Friday.
QDateTime day(int dayOfJanuary, int hour, int minute = 0)
{
    // Weekdays matter to the meander rows: the 10th and 11th are the weekend, the 12th is a
    // Monday. Hour and minute must be in range, since QTime(0, 60) is invalid, so the minutes of
    // the composition rows stay below 60.
    return QDateTime(QDate(2026, 1, dayOfJanuary), QTime(hour, minute));
}

// Validity travels in the sign of the value, so a table can hold invalid points but no negative
// readings; wrappingSumIsRight() builds its negative point without make() for that reason.
struct Pt
{
    QDateTime time;
    int value; // -1: invalid
};

Series make(const QVector<Pt>& pts)
{
    Series s;
    for (const Pt& p : pts) {
        // An invalid point stores 0 instead of the -1 marker, which the cast would turn into
        // 4294967295.
        SeriesPoint point(p.value < 0 ? 0u : static_cast<unsigned int>(p.value));
        point.setFlags(p.time, p.value >= 0, false);
        s.append(point);
    }
    return s;
}

// "hh:mm=value" per point, ";"-separated, day of month in front when it is not the first one's;
// invalid points show "x".
QString describe(const Series& s)
{
    QStringList out;
    // No day of a month is -1, so the first point gets its day in front without a special case.
    int lastDay = -1;
    for (const SeriesPoint& p : s) {
        QString t = p.timestamp().toString("hh:mm");
        if (p.timestamp().date().day() != lastDay)
            t = p.timestamp().toString("d ") + t;
        lastDay = p.timestamp().date().day();
        out << t + "=" + (p.isValid() ? QString::number(static_cast<int>(p.value())) : QStringLiteral("x"));
    }
    return out.join(";");
}

// Shows neither stamps nor validity: an invalid point from make() prints as 0 here, so use
// describe() where either matters.
QString values(const Series& s)
{
    QStringList out;
    for (const SeriesPoint& p : s)
        out << QString::number(static_cast<int>(p.value()));
    return out.join(",");
}

} // namespace

// QtTest pairs a slot with the one of the same name plus _data and runs it once for each row, so
// the two must be renamed together, and the column names must match the QFETCH names.
class TestSeriesBuilders : public QObject
{
    Q_OBJECT

    AppTimer m_clock;

private slots:
    void quantises_data()
    {
        // The rows fit a fraction measured upward from the next lower whole number, also below
        // zero: -1.25 lies 0.75 above -2 and goes up to -1, while -1.5 lies 0.5 above -2 and
        // stays.
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("expected");
        QTest::newRow("negative half stays") << -1.5 << -1.5;
        QTest::newRow("beyond three quarters up") << 2.8 << 3.0;
        QTest::newRow("quarter") << 2.3 << 2.25;
        QTest::newRow("just below three quarters") << 0.74 << 0.5;
        QTest::newRow("three quarters up") << 0.75 << 1.0;
        QTest::newRow("whole") << 4.0 << 4.0;
        QTest::newRow("small negative to zero") << -0.1 << 0.0;
        QTest::newRow("negative quarter") << -1.25 << -1.0;
    }
    void quantises()
    {
        QFETCH(double, x);
        QFETCH(double, expected);
        // QCOMPARE on doubles allows a relative error, which shrinks to nothing at zero: the row
        // for -0.1 passes only on an exact zero.
        QCOMPARE(midRound(x), expected);
    }

    void trimsKeepPointsAtTheBound()
    {
        // Two points share the stamp used as the bound, so a trim that dropped the bound, or kept
        // just one point there, would show in either direction.
        const Series s = make({{day(9, 1), 1}, {day(9, 2), 2}, {day(9, 2), 3}, {day(9, 3), 4}});
        Series left = s;
        trimMapLeft(left, day(9, 2));
        QCOMPARE(values(left), QString("2,3,4"));
        Series right = s;
        trimMapRight(right, day(9, 2));
        QCOMPARE(values(right), QString("1,2,3"));
        Series none = s;
        // The bound lies after the last point, so everything goes; the second trim then runs on an
        // empty series and must leave it empty.
        trimMapLeft(none, day(9, 4));
        QVERIFY(none.isEmpty());
        trimMapRight(none, day(9, 4));
        QVERIFY(none.isEmpty());
    }

    void meanders_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QString>("expected");
        // No points fall on the 10th and 11th. The wave is already low when the span ends, so
        // nothing is added there.
        QTest::newRow("ends low: no closing point") << day(9, 12) << day(13, 9)
                                                   << "9 12:00=100;18:00=0;12 10:00=100;18:00=0";
        // The span ends while the wave is high, so a low point is put at 15:00 in place of the
        // 18:00 one that lies outside.
        QTest::newRow("same Monday: closed low at end") << day(12, 0) << day(12, 15)
                                                       << "12 00:00=0;10:00=100;15:00=0";
        // The start value follows the time of day alone, even on a Saturday, and no switch-off
        // follows at 18:00; the wave stays high until the span's end on Monday.
        QTest::newRow("Saturday start inside the hours is high") << day(10, 11) << day(12, 12)
                                                                << "10 11:00=100;12 10:00=100;12:00=0";
        // 11:00 is before the start's 12:00, so the 13th gets no points although its 10:00
        // switch-on lies inside the span.
        QTest::newRow("end earlier in the day: its day unvisited") << day(9, 12) << day(13, 11)
                                                                  << "9 12:00=100;18:00=0;12 10:00=100;18:00=0";
        QTest::newRow("ends exactly on a high point: lowered")
            << day(9, 8) << day(12, 10) << "9 08:00=0;10:00=100;18:00=0;12 10:00=0";
        // The start point and the switch-on coincide and give one point, not two with the same
        // stamp.
        QTest::newRow("starts on the switch-on") << day(12, 10) << day(12, 20) << "12 10:00=100;18:00=0";
    }
    void meanders()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(QString, expected);
        const Series s = buildMeanderVec(0, 1, QTime(10, 0), QTime(18, 0), start, end, hundredths);
        QCOMPARE(describe(s), expected);
        for (const SeriesPoint& p : s)
            QVERIFY(p.isValid() && !p.isInconsistent());
    }

    void composes_data()
    {
        QTest::addColumn<bool>("average");
        QTest::addColumn<QVector<QVector<int>>>("inputs"); // minute, value pairs; -1 invalid
        QTest::addColumn<QVector<unsigned int>>("weights"); // empty: none
        QTest::addColumn<QString>("expected");
        using V = QVector<QVector<int>>;
        // Until minute 10 the second input has no value, so the result is invalid; then 5 + 7 =
        // 12, and at minute 20 6 + 7 = 13.
        QTest::newRow("invalid until every input has a point")
            << false << V{{0, 5, 20, 6}, {10, 7}} << QVector<unsigned int>{} << "9 00:00=x;00:10=12;00:20=13";
        QTest::newRow("average whole") << true << V{{0, 20}, {0, 30}} << QVector<unsigned int>{} << "9 00:00=25";
        QTest::newRow("average truncated") << true << V{{0, 20}, {0, 31}} << QVector<unsigned int>{} << "9 00:00=25";
        // Each value is multiplied by its weight before summing: 1 * 60 + 0 * 40 = 60, with no
        // division by the weights' total.
        QTest::newRow("power weighted") << false << V{{0, 1}, {0, 0}} << QVector<unsigned int>{60, 40} << "9 00:00=60";
        // 1 + 3 and 2 + 2 are both 4, so minute 10 adds no point although both inputs changed.
        QTest::newRow("unchanged aggregate dropped")
            << false << V{{0, 1, 10, 2}, {0, 3, 10, 2}} << QVector<unsigned int>{} << "9 00:00=4";
        QTest::newRow("an invalid point taints, runs of invalid collapse")
            << false << V{{0, 1, 10, -1, 20, -1, 30, 4}, {0, 1}} << QVector<unsigned int>{}
            << "9 00:00=2;00:10=x;00:30=5";
        // Both points at minute 10 are applied one after the other, and each changes the sum, so
        // the result also holds two points with one stamp.
        QTest::newRow("same instant twice in one input")
            << false << V{{0, 1, 10, 2, 10, 3}, {0, 0}} << QVector<unsigned int>{} << "9 00:00=1;00:10=2;00:10=3";
        QTest::newRow("same instant, second changes nothing")
            << false << V{{0, 1, 10, 2, 10, 2}} << QVector<unsigned int>{} << "9 00:00=1;00:10=2";
        QTest::newRow("no inputs") << false << V{} << QVector<unsigned int>{} << "";
    }
    void composes()
    {
        QFETCH(bool, average);
        QFETCH(QVector<QVector<int>>, inputs);
        QFETCH(QVector<unsigned int>, weights);
        QFETCH(QString, expected);
        QVector<Series> series;
        for (const QVector<int>& in : inputs) {
            QVector<Pt> pts;
            for (int i = 0; i + 1 < in.size(); i += 2)
                pts.append({day(9, 0, in.at(i)), in.at(i + 1)});
            series.append(make(pts));
        }
        // Pointers are taken in a second loop, once series is complete: an append may move its
        // elements and leave earlier pointers dangling.
        QVector<const Series*> list;
        for (const Series& s : series)
            list.append(&s);
        QCOMPARE(describe(compositionOfVec(average, list, weights.isEmpty() ? nullptr : &weights)), expected);
    }

    // Values a value function turned from negative physical values into large unsigned ones sum
    // right modulo 2^32.
    void wrappingSumIsRight()
    {
        // 4294967246 + 29515 is 4294996761, which less 2^32 leaves 29465, the same as 29515 - 50.
        Series wave;
        wave.append(validPoint(day(9, 0), hundredths(-0.5)));
        const Series base = make({{day(9, 0), 29515}});
        const Series sum = compositionOfVec(false, {&wave, &base}, nullptr);
        QCOMPARE(sum.size(), 1);
        QCOMPARE(sum.first().value(), 29465u);
    }

    void oneCosinePeriod_data()
    {
        QTest::addColumn<double>("amplitude");
        QTest::addColumn<QString>("expected"); // physical values in order
        QTest::addColumn<QVector<int>>("quarters"); // indexes of the points at q, 2q, 3q
        // With a step of 0.5 the points lie where the wave meets a multiple of 0.5. At 1.5 the
        // peak, zero and trough are all such points.
        QTest::newRow("peaks on a level") << 1.5 << "150,100,50,0,-50,-100,-150,-100,-50,0,50,100"
                                          << QVector<int>{3, 6, 9};
        // The trough at -1.2 meets no level, so nothing lies at 2q (hence -1) and -100 appears
        // twice, once on the way down and once on the way up.
        QTest::newRow("peaks between levels") << 1.2 << "100,50,0,-50,-100,-100,-50,0,50,100"
                                              << QVector<int>{2, -1, 7};
    }
    void oneCosinePeriod()
    {
        QFETCH(double, amplitude);
        QFETCH(QString, expected);
        QFETCH(QVector<int>, quarters);
        const qint64 q = 6 * 3600 * 1000;
        const QDateTime t0 = day(9, 0);
        const Series s = buildLocalACosVec(amplitude, 0.5, q, t0, hundredths);
        QStringList got;
        for (const SeriesPoint& p : s)
            got << QString::number(static_cast<int>(p.value()));
        QCOMPARE(got.join(","), expected);
        for (int i = 1; i < s.size(); ++i)
            QVERIFY(s.at(i - 1).timestamp() < s.at(i).timestamp());
        // The period's end is left out, so that it does not repeat the first point of a following
        // period.
        QVERIFY(s.last().timestamp() < t0.addMSecs(4 * q));
        for (int k = 0; k < 3; ++k) {
            if (quarters.at(k) >= 0)
                QCOMPARE(s.at(quarters.at(k)).timestamp(), t0.addMSecs((k + 1) * q));
        }
        if (amplitude == 1.5)
            QCOMPARE(s.first().timestamp(), t0);
        else
            QVERIFY(s.first().timestamp() > t0);
        // The crossing of 1.0 lies where cos reaches 1.0 / a, cut to whole ms.
        const qint64 theta = static_cast<qint64>(std::acos(1.0 / amplitude) * 2 * q / 3.141592653589793);
        // A quarter period is pi / 2, so radians times 2q / pi give ms. For 1.2 this is the first
        // point, about 2 h 14 min after t0; for 1.5 the peak comes before it.
        QCOMPARE(s.at(amplitude == 1.5 ? 1 : 0).timestamp(), t0.addMSecs(theta));
    }

    void oneSinePeriod()
    {
        const qint64 q = 1000;
        const QDateTime t0 = day(9, 0);
        const Series s = buildLocalASinVec(1.5, 0.5, q, t0, hundredths);
        QCOMPARE(values(s).split(',').size(), 12);
        QStringList got;
        for (const SeriesPoint& p : s)
            got << QString::number(static_cast<int>(p.value()));
        QCOMPARE(got.join(","), QString("0,50,100,150,100,50,0,-50,-100,-150,-100,-50"));
        QCOMPARE(s.at(0).timestamp(), t0);
        QCOMPARE(s.at(3).timestamp(), t0.addMSecs(q));
        QCOMPARE(s.at(6).timestamp(), t0.addMSecs(2 * q));
        QCOMPARE(s.at(9).timestamp(), t0.addMSecs(3 * q));
        // asin(1/3) * 2000 / pi = 216.3 ms: the 0.5 crossing.
        QCOMPARE(s.at(1).timestamp(), t0.addMSecs(216));
        // -216.35 + 4000, cut toward zero.
        QCOMPARE(s.at(11).timestamp(), t0.addMSecs(3783));
        for (int i = 1; i < s.size(); ++i)
            QVERIFY(s.at(i - 1).timestamp() < s.at(i).timestamp());
    }

    // A daily wave of amplitude 2.5 and phase 16 h over whole days peaks at 16:00 and bottoms at
    // 04:00; it starts at midnight with the quantised value of the wave there.
    void dailyWavePeaksAtSixteen()
    {
        const QDateTime start = day(5, 0);
        const QDateTime end = day(8, 0);
        const Series s = buildACosVec(2.5, 0.5, 21600000, 57600000, start, end, hundredths);
        QCOMPARE(s.first().timestamp(), start);
        // The last peak before the start was 8 h earlier and the next is 16 h later, two thirds of
        // a period, so the wave stands at 2.5 * cos(-4 pi / 3), about -1.25.
        QCOMPARE(static_cast<int>(s.first().value()), FtoD(midRound(2.5 * std::cos(-2 * 3.141592653589793 * 2 / 3))));
        QVERIFY(s.last().timestamp() <= end);
        int peaks = 0;
        int lows = 0;
        for (const SeriesPoint& p : s) {
            if (p.value() == 250u) {
                QCOMPARE(p.timestamp().time(), QTime(16, 0));
                ++peaks;
            }
            if (static_cast<int>(p.value()) == -250) {
                QCOMPARE(p.timestamp().time(), QTime(4, 0));
                ++lows;
            }
        }
        // One peak and one low for each of the 5th, 6th and 7th; the next low, at 04:00 on the
        // 8th, is past the end.
        QCOMPARE(peaks, 3);
        QCOMPARE(lows, 3);
    }

    void sineWaveOverASpan()
    {
        const QDateTime start = day(5, 0);
        const Series s = buildASinVec(1.0, 0.5, 1000, 0, start, start.addMSecs(8000), hundredths);
        // Phase 0: periods start at start itself, so the first point is the wave's own.
        QCOMPARE(s.first().timestamp(), start);
        QCOMPARE(s.first().value(), 0u);
        // Unlike the single period, a span includes its end when a point falls exactly on it.
        QCOMPARE(s.last().timestamp(), start.addMSecs(8000));
        // Two whole periods of 8 points plus the start of a third.
        QCOMPARE(s.size(), 17);
        const Series shifted = buildASinVec(1.0, 0.5, 1000, 1000, start, start.addMSecs(4000), hundredths);
        // A quarter period late: the wave stands at its low when the span starts.
        QCOMPARE(static_cast<int>(shifted.first().value()), -100);
    }
};

BELVO_TEST_MAIN(TestSeriesBuilders)
#include "tst_seriesbuilders.moc"
