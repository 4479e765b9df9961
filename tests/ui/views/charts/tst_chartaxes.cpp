/*
 * Checks where the chart's time and value axes put their ticks and what they write on them. A test
 * gives an axis to the view of a Rig, sets the window, shows sources and possibly answers them
 * with values, then has the view recompute and reads the axis points back. Labels depend on the
 * default locale and tick positions on the time zone, so initTestCase() sets the first and insists
 * on the second. It also builds the QML engine, grid and skin with which the last test loads the
 * QML axes and compares their texts with the same points.
 */
#include "ChartRig.h"

#include "ui/shell/ShellQml.h"
#include "ui/shell/ShellResources.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinFile.h"
#include "ui/views/ViewsQml.h"
#include "ui/views/ViewsResources.h"
#include "ui/views/charts/Axes.h"

#include "support/TestMain.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

#include <cmath>
#include <memory>

using namespace ChartTest;

namespace {

// The application's default locale for one test, the test's own again afterwards.
struct LocaleScope
{
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    // Returns to the German locale of initTestCase(), not to whatever was set before. As a
    // destructor it also runs when a failed check leaves the test early, so later tests keep their
    // labels.
    ~LocaleScope() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
};

QStringList labels(const Axis& axis)
{
    QStringList out;
    for (const AxisPoint& p : axis.points())
        out << p.label;
    return out;
}

// Positions as fractions of the width.
QVector<double> fractions(const Axis& axis)
{
    // The axis needs a width first, which sizeLike() gives it. At 1680 pixels a tick at 420 reads
    // as 0.25.
    QVector<double> out;
    for (const AxisPoint& p : axis.points())
        out << p.pos / axis.width();
    return out;
}

// Lists of different length never match. The tolerance of 1e-9 is for fractions of the width,
// under two millionths of a pixel at 1680.
bool near(const QVector<double>& a, const QVector<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (std::abs(a.at(i) - b.at(i)) > 1e-9)
            return false;
    }
    return true;
}

// Twelve digits, so that a difference just above the tolerance of near() still shows in the
// message.
QString describe(const QVector<double>& v)
{
    QStringList out;
    for (double x : v)
        out << QString::number(x, 'g', 12);
    return out.join(' ');
}

// Has the view recompute its range and its axes, as any change of size does.
void refresh(Rig& rig)
{
    // Setting the size it already has would be no change, so the height goes up by a pixel and
    // back. The view ends at the size sizeLike() gives the axes.
    rig.view->setSize(QSizeF(kWidth, kHeight + 1));
    rig.view->setSize(QSizeF(kWidth, kHeight));
}

// The same size as the view of a Rig, so that positions on the axis and those from valToY() are in
// the same pixels.
void sizeLike(Axis& axis)
{
    axis.setSize(QSizeF(kWidth, kHeight));
}

// A metric with four values, at 12:00, 13:00, 14:00 and 16:00 of 10 March 2024, shown in an Hour
// window over them; no values: shown without an answer.
ChartAssistant* showValues(Rig& rig, const QVector<double>& values)
{
    rig.place(Interval::Hour, local(2024, 3, 10, 12));
    ChartAssistant* a = rig.metric("co2");
    rig.showAll({a});
    if (!values.isEmpty()) {
        // 16:00 is the end of the four-hour window, so the last value lies right on its edge. The
        // values must be four, or none at all.
        const int hours[] = {12, 13, 14, 16};
        QVector<Blk> blocks;
        for (int i = 0; i < 4; ++i)
            blocks.append({local(2024, 3, 10, hours[i]), values.at(i)});
        Rig::answer(a, candles(blocks));
    }
    // Needed with and without an answer: the tests read the axis right after this and expect it to
    // be computed.
    refresh(rig);
    return a;
}

} // namespace

class TestChartAxes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void bottom_data();
    void bottom();
    void top_data();
    void top();
    void invalidWindowLeavesTimeAxesEmpty();
    void showLabels();

    void left_data();
    void left();
    void percent();
    void temperature_data();
    void temperature();

    void components_data();
    void components();

private:
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<Engine::OrvelUI> m_grid;
    std::unique_ptr<Logic::Skin> m_skin;
};

void TestChartAxes::initTestCase()
{
    // Expected labels such as "März" and "18,30" are in this locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The zone has to be set in the environment before the program starts. Without it the year's
    // quarters would not lie where summer time puts them; a failure here keeps the tests from
    // running.
    QCOMPARE(qgetenv("TZ"), QByteArray("Europe/Berlin"));
    // This global is separate from m_grid, which is the object that QML gets under the name "ui".
    if (!Engine::ui)
        Engine::ui = new Engine::OrvelUI;

    // Types and resources are in place before the skin is made and before components() loads its
    // files from qrc.
    Engine::registerShellQmlTypes();
    Engine::initShellResources();
    Engine::registerViewsQmlTypes();
    Engine::initViewsResources();
    m_engine = std::make_unique<QQmlEngine>();
    m_grid = std::make_unique<Engine::OrvelUI>();
    // components() takes the expected height and margins from this grid, through c() and i().
    m_grid->calculate(1920, 1080);
    QString error;
    m_skin.reset(Engine::createSkin(*m_engine, QStringLiteral("Belvo"), nullptr, &error));
    QVERIFY2(m_skin, qPrintable(error));
    m_engine->rootContext()->setContextProperty(QStringLiteral("ui"), m_grid.get());
    m_engine->rootContext()->setContextProperty(QStringLiteral("Skin"), m_skin.get());
}

void TestChartAxes::cleanupTestCase()
{
    // The root context refers to the grid and the skin without owning them, so the engine goes
    // first.
    m_engine.reset();
    m_skin.reset();
    m_grid.reset();
}

void TestChartAxes::bottom_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<QDateTime>("fvd");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QVector<double>>("at");

    QTest::newRow("hour: every hour, both ends") << int(Interval::Hour) << local(2024, 3, 10, 12)
                                                 << QStringList{"12:00", "13:00", "14:00", "15:00", "16:00"}
                                                 << QVector<double>{0, 0.25, 0.5, 0.75, 1};
    // Summer time starts on 31 March in 2024, so this day has its full 24 hours and the quarters
    // are even.
    QTest::newRow("day 10 March: quarter days") << int(Interval::Day) << local(2024, 3, 10)
                                                << QStringList{"00:00", "06:00", "12:00", "18:00", "00:00"}
                                                << QVector<double>{0, 0.25, 0.5, 0.75, 1};
    // Eight ticks for seven days: the last one, 18, is the start of the day on which the window
    // ends.
    QVector<double> week;
    for (int i = 0; i <= 7; ++i)
        week << i / 7.0;
    QTest::newRow("week: the days") << int(Interval::Week) << local(2024, 3, 11)
                                    << QStringList{"11", "12", "13", "14", "15", "16", "17", "18"} << week;
    // 1 May is 30 days on; 3 May would be the next tick and is past the window.
    QVector<double> april;
    QStringList aprilDays;
    // Runs over 1, 5, 9 and so on up to 29, eight ticks in all; the last lies at 28/30, about
    // 0.933 of the width.
    for (int d = 1; d <= 29; d += 4) {
        april << (d - 1) / 30.0;
        aprilDays << QString::number(d);
    }
    QTest::newRow("month April: every fourth day") << int(Interval::Month) << local(2024, 4, 1) << aprilDays << april;
    // Local time: the quarters of 2023 lie one hour apart from whole days where summer time holds.
    const QDateTime y0 = local(2023, 1, 1);
    // In seconds, so that the lost hour counts: 1 April is 90 days less one hour after New Year,
    // 7772400 of 31536000 seconds or 0.24646, where whole days would give 0.24658.
    const double year = y0.secsTo(local(2024, 1, 1));
    QTest::newRow("year 2023: quarters, named by the locale")
        << int(Interval::Year) << y0 << QStringList{"Januar", "April", "Juli", "Oktober", "Januar"}
        << QVector<double>{0, y0.secsTo(local(2023, 4, 1)) / year, y0.secsTo(local(2023, 7, 1)) / year,
                           y0.secsTo(local(2023, 10, 1)) / year, 1};
    // A window set by two dates gets no ticks on this axis; the first time is not used for it.
    QTest::newRow("custom: none") << int(Interval::Custom) << QDateTime() << QStringList() << QVector<double>();
}

void TestChartAxes::bottom()
{
    QFETCH(int, interval);
    QFETCH(QDateTime, fvd);
    QFETCH(QStringList, labels);
    QFETCH(QVector<double>, at);

    // Declared before the rig and so destroyed after it: the view goes while its axis still
    // exists.
    XAxisBottom axis;
    sizeLike(axis);
    Rig rig;
    rig.view->setBottomAxis(&axis);
    rig.showAll({rig.metric("co2")});
    // Starts after the sources are shown, so it counts only what the window and the refresh bring
    // about.
    QSignalSpy changed(&axis, &Axis::pointsChanged);
    // A custom window is given by its first and last day, the others by a kind and the time they
    // start.
    if (interval == int(Interval::Custom))
        rig.view->setInterval(QDate(2024, 3, 3), QDate(2024, 3, 5));
    else
        rig.place(Interval::Enum(interval), fvd);
    refresh(rig);
    QVERIFY(changed.count() > 0);
    // The fetched labels hides the function of the same name.
    QCOMPARE(::labels(axis), labels);
    QVERIFY2(near(fractions(axis), at), qPrintable(describe(fractions(axis))));
    // The list QML reads carries the same ticks.
    const QVariantList list = axis.property("points").toList();
    QCOMPARE(list.size(), labels.size());
    if (!list.isEmpty()) {
        const QVariantMap last = list.last().toMap();
        QCOMPARE(last.value(QStringLiteral("label")).toString(), labels.last());
        QCOMPARE(last.value(QStringLiteral("pos")).toDouble(), axis.points().last().pos);
    }
}

void TestChartAxes::top_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<QDateTime>("fvd");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QVector<double>>("at");

    // One date covers the whole window, so its label sits in the middle.
    QTest::newRow("hour 12:00-16:00: one date") << int(Interval::Hour) << local(2024, 3, 10, 12)
                                                << QStringList{"10 März"} << QVector<double>{0.5};
    // The window ends at midnight, where 11 March begins, so that date gets a second label at the
    // very edge.
    QTest::newRow("hour 20:00-00:00: the date and the next at the edge")
        << int(Interval::Hour) << local(2024, 3, 10, 20) << QStringList{"10 März", "11 März"} << QVector<double>{0.5, 1};
    QTest::newRow("day: its date and the next at the edge") << int(Interval::Day) << local(2024, 3, 10)
                                                            << QStringList{"10 März", "11 März"} << QVector<double>{0.5, 1};
    // The window ends on 18 March, still in the same month, so there is no label at the edge. In
    // the next row each month's label is centred on its own days: March has days 0 to 3 with the
    // middle at 1.5, April 3 to 7 with the middle at 5.
    QTest::newRow("week in one month") << int(Interval::Week) << local(2024, 3, 11) << QStringList{"März"}
                                       << QVector<double>{0.5};
    // 29 March 2021 is a Monday; 29-31 March are three of the seven days.
    QTest::newRow("week 29 March-5 April: over each part") << int(Interval::Week) << local(2021, 3, 29)
                                                           << QStringList{"März", "April"}
                                                           << QVector<double>{1.5 / 7, 5.0 / 7};
    QTest::newRow("month April: its name and May at the edge") << int(Interval::Month) << local(2024, 4, 1)
                                                               << QStringList{"April", "Mai"} << QVector<double>{0.5, 1};
    QTest::newRow("year 2023: the year and the next at the edge") << int(Interval::Year) << local(2023, 1, 1)
                                                                  << QStringList{"2023", "2024"}
                                                                  << QVector<double>{0.5, 1};
    // The last day counts in full, so the window ends where 6 March begins. Here the labels stand
    // at both ends and carry the year.
    QTest::newRow("custom 3-5 March: first day and the day after the last")
        << int(Interval::Custom) << QDateTime() << QStringList{"3 März 2024", "6 März 2024"} << QVector<double>{0, 1};
}

void TestChartAxes::top()
{
    QFETCH(int, interval);
    QFETCH(QDateTime, fvd);
    QFETCH(QStringList, labels);
    QFETCH(QVector<double>, at);

    XAxisTop axis;
    sizeLike(axis);
    Rig rig;
    rig.view->setTopAxis(&axis);
    rig.showAll({rig.metric("co2")});
    if (interval == int(Interval::Custom))
        rig.view->setInterval(QDate(2024, 3, 3), QDate(2024, 3, 5));
    else
        rig.place(Interval::Enum(interval), fvd);
    refresh(rig);
    QCOMPARE(::labels(axis), labels);
    QVERIFY2(near(fractions(axis), at), qPrintable(describe(fractions(axis))));
}

void TestChartAxes::invalidWindowLeavesTimeAxesEmpty()
{
    XAxisBottom bottom;
    XAxisTop top;
    sizeLike(bottom);
    sizeLike(top);
    Rig rig;
    rig.view->setBottomAxis(&bottom);
    rig.view->setTopAxis(&top);
    rig.showAll({rig.metric("co2")});
    rig.place(Interval::Day, local(2024, 3, 10));
    // Shows that the valid window did fill both axes, so that finding them empty below means
    // something.
    QCOMPARE(bottom.points().size(), 5);
    QCOMPARE(top.points().size(), 2);
    // Created only now, so the signals of the valid window are not counted.
    QSignalSpy bottomChanged(&bottom, &Axis::pointsChanged);
    QSignalSpy topChanged(&top, &Axis::pointsChanged);
    rig.view->setFVD(QDateTime());
    QVERIFY(bottom.points().isEmpty());
    QVERIFY(top.points().isEmpty());
    // The points go without a signal: pointsChanged is expected to stay quiet when the window
    // turns invalid.
    QCOMPARE(bottomChanged.count(), 0);
    QCOMPARE(topChanged.count(), 0);
}

void TestChartAxes::showLabels()
{
    XAxisBottom bottom;
    XAxisTop top;
    sizeLike(bottom);
    sizeLike(top);
    // The casts give both entries one type, which the braced list needs for the loop.
    for (Axis* axis : {static_cast<Axis*>(&bottom), static_cast<Axis*>(&top)}) {
        QCOMPARE(axis->property("showLabels").toBool(), true);
        QSignalSpy changed(axis, SIGNAL(showLabelsChanged()));
        // Setting the value it already has succeeds but must not signal.
        QVERIFY(axis->setProperty("showLabels", true));
        QCOMPARE(changed.count(), 0);
        QVERIFY(axis->setProperty("showLabels", false));
        // The second call changes nothing, so the two calls together give one signal.
        QVERIFY(axis->setProperty("showLabels", false));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(axis->property("showLabels").toBool(), false);
    }
    // Hidden or not, the labels are computed.
    Rig rig;
    // Both axes still have their labels switched off from the loop above.
    rig.view->setBottomAxis(&bottom);
    rig.view->setTopAxis(&top);
    rig.showAll({rig.metric("co2")});
    rig.place(Interval::Day, local(2024, 3, 10));
    QCOMPARE(labels(bottom).first(), QStringLiteral("00:00"));
    QCOMPARE(labels(top).first(), QStringLiteral("10 März"));
}

void TestChartAxes::left_data()
{
    QTest::addColumn<QVector<double>>("values"); // empty: a graph without data
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("labels");      // the inner ticks upwards, then the ends

    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    // The range of 6.4 gets ticks at the whole numbers 19 to 24. The ends are no multiples of the
    // step and follow as the last two labels.
    QTest::newRow("18.3..24.7: step 1, the ends exact, German")
        << QVector<double>{18.3, 24.7, 20, 22} << de
        << QStringList{"19,00", "20,00", "21,00", "22,00", "23,00", "24,00", "18,30", "24,70"};
    QTest::newRow("18.3..24.7, English") << QVector<double>{18.3, 24.7, 20, 22} << en
                                         << QStringList{"19.00", "20.00", "21.00", "22.00", "23.00", "24.00", "18.30",
                                                        "24.70"};
    // The values span 0.05, so the view counts as flat and only the lower end is labelled.
    QTest::newRow("narrower than 0.1: one label at yMin") << QVector<double>{22, 22.05, 22.02, 22} << de
                                                          << QStringList{"22,00"};
    QTest::newRow("no data: 0 to 0") << QVector<double>() << de << QStringList{"0,00"};
    // Far from zero a single-precision sum of the step stops growing (at 2e7 floats are 2 apart);
    // the ticks are counted instead.
    QTest::newRow("a few units at 1e5") << QVector<double>{100000, 100003, 100001, 100002} << en
                                        << QStringList{"100,000.50", "100,001.00", "100,001.50", "100,002.00",
                                                       "100,002.50", "100,000.00", "100,003.00"};
    // A range of 3 gets a step of 0.5: five inner ticks and the two ends, seven labels.
    QTest::newRow("a few units at 2e7") << QVector<double>{20000000, 20000003, 20000001, 20000002} << en
                                        << QStringList{"20,000,000.50", "20,000,001.00", "20,000,001.50",
                                                       "20,000,002.00", "20,000,002.50", "20,000,000.00",
                                                       "20,000,003.00"};
}

void TestChartAxes::left()
{
    QFETCH(QVector<double>, values);
    QFETCH(QLocale, locale);
    QFETCH(QStringList, labels);

    // Set before the axis computes anything, since the labels are written in the default locale.
    LocaleScope scope(locale);
    YAxisLeft axis;
    sizeLike(axis);
    Rig rig;
    rig.view->setLeftAxis(&axis);
    QSignalSpy changed(&axis, &Axis::pointsChanged);
    showValues(rig, values);
    QVERIFY(changed.count() > 0);
    QCOMPARE(::labels(axis), labels);

    // Inner ticks at their values, the ends at the range's exact ends.
    const QVector<AxisPoint>& p = axis.points();
    // How many points at the end of the list are range ends. For 18.3 to 24.7 there are eight
    // points: 0 to 5 are inner ticks, 6 is the lower end and 7 the upper. A flat view has just the
    // lower one.
    const int ends = rig.view->isFlat() ? 1 : 2;
    for (int i = 0; i < p.size() - ends; ++i) {
        // Reads the label back in the locale it was written in, so "19,00" and "19.00" both give
        // 19. Two decimals lose nothing here, as the inner ticks are multiples of 1 or 0.5.
        const double v = QLocale().toDouble(p.at(i).label);
        QCOMPARE(p.at(i).pos, rig.view->valToY(v, ChartDSrcReader::DOUBLE));
    }
    QCOMPARE(p.at(p.size() - ends).pos, rig.view->valToY(rig.view->yMin(), ChartDSrcReader::DOUBLE));
    if (ends == 2)
        QCOMPARE(p.last().pos, rig.view->valToY(rig.view->yMax(), ChartDSrcReader::DOUBLE));
}

void TestChartAxes::percent()
{
    YPercentAxis axis;
    sizeLike(axis);
    Rig rig;
    rig.view->setRightAxis(&axis);
    rig.place(Interval::Hour, local(2024, 3, 10, 12));
    ChartAssistant* temperature = rig.metric("co2");
    ChartAssistant* level = rig.typed(ChartDSrcReader::PERCENT);
    // Both sources are listed, but a listed source is not shown until show() is called with its
    // index.
    rig.view->setAssistants({temperature, level});
    rig.view->show(0, Channel::AVERAGE, QColor("#6E65E5"));
    refresh(rig);

    // A failed check returns from this lambda only, which is why each call but the last is
    // followed by a look at currentTestFailed().
    auto check = [&](bool numbers) {
        QCOMPARE(axis.points().size(), 11);
        // Pixels count from the top, so 0 percent lies at 400 and 100 percent at 0; the tick for
        // 30 is at 0.7 * 400 = 280.
        for (int i = 0; i <= 10; ++i) {
            const AxisPoint& p = axis.points().at(i);
            // Single precision: a few millionths of a pixel off.
            QVERIFY2(std::abs(p.pos - (1 - i / 10.0) * kHeight) < 1e-3, qPrintable(QString::number(p.pos)));
            // Without a shown percent source the eleven ticks stay and only their labels are
            // empty.
            QCOMPARE(p.label, numbers ? QString::number(10 * i) : QString());
        }
    };
    // Only the temperature shown: laid out, no numbers.
    check(false);
    if (QTest::currentTestFailed())
        return;
    rig.view->show(1, Channel::AVERAGE, QColor("#E5656E"));
    refresh(rig);
    check(true);
    if (QTest::currentTestFailed())
        return;
    // Hiding the percent source must take the numbers away again, although it is still in the
    // list.
    rig.view->hide(1, Channel::AVERAGE);
    refresh(rig);
    check(false);
}

void TestChartAxes::temperature_data()
{
    QTest::addColumn<QVector<double>>("values"); // empty: a graph without data
    QTest::addColumn<QStringList>("labels");

    // Always ten equal steps between the exact ends, here 0.64 each: 18.94 reads as "18,9" and
    // 19.58 as "19,6".
    QTest::newRow("range 6.4: one decimal")
        << QVector<double>{18.3, 24.7, 20, 22}
        << QStringList{"18,3", "18,9", "19,6", "20,2", "20,9", "21,5", "22,1", "22,8", "23,4", "24,1", "24,7"};
    // Steps of 0.05 need the second decimal; with one, neighbouring ticks would read the same.
    QTest::newRow("range 0.5: two decimals")
        << QVector<double>{20, 20.5, 20.2, 20.3}
        << QStringList{"20,00", "20,05", "20,10", "20,15", "20,20", "20,25", "20,30", "20,35", "20,40", "20,45", "20,50"};
    QTest::newRow("range 20: none") << QVector<double>{10, 30, 15, 20}
                                    << QStringList{"10", "12", "14", "16", "18", "20", "22", "24", "26", "28", "30"};
    QTest::newRow("flat: one value, one decimal") << QVector<double>{22, 22.05, 22.02, 22} << QStringList{"22,0"};
    // Differs from YAxisLeft, which still writes "0,00" for a graph without data.
    QTest::newRow("no visible data: empty") << QVector<double>() << QStringList();
}

void TestChartAxes::temperature()
{
    QFETCH(QVector<double>, values);
    QFETCH(QStringList, labels);

    YTemperatureAxis axis;
    sizeLike(axis);
    Rig rig;
    rig.view->setLeftAxis(&axis);
    QSignalSpy changed(&axis, &Axis::pointsChanged);
    showValues(rig, values);
    QVERIFY(changed.count() > 0);
    QCOMPARE(::labels(axis), labels);
    // An empty axis has no first point to compare.
    if (labels.isEmpty())
        return;
    const QVector<AxisPoint>& p = axis.points();
    // Computed in single precision.
    QVERIFY(std::abs(p.first().pos - rig.view->valToY(rig.view->yMin(), ChartDSrcReader::DOUBLE)) < 1e-3);
    // A flat range gives a single point, already checked as the lower end.
    if (p.size() > 1)
        QVERIFY(std::abs(p.last().pos - rig.view->valToY(rig.view->yMax(), ChartDSrcReader::DOUBLE)) < 1e-3);
}

void TestChartAxes::components_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("type");

    // The type is the class name without its namespace; components() also uses it to choose the
    // side of the chart.
    QTest::newRow("AxisBottom") << "AxisBottom.qml" << "XAxisBottom";
    QTest::newRow("AxisTop") << "AxisTop.qml" << "XAxisTop";
    QTest::newRow("AxisLeft") << "AxisLeft.qml" << "YAxisLeft";
    QTest::newRow("PercentAxis") << "PercentAxis.qml" << "YPercentAxis";
    QTest::newRow("TemperatureAxis") << "TemperatureAxis.qml" << "YTemperatureAxis";
}

// Each component is its axis and draws one text per tick where its table puts it.
void TestChartAxes::components()
{
    QFETCH(QString, file);
    QFETCH(QString, type);

    QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/Classic/Common/Charts/") + file));
    // The caller owns what create() returns. It is null when the file fails to load, and the
    // message then carries the component's errors.
    std::unique_ptr<QObject> made(component.create());
    QVERIFY2(made, qPrintable(component.errorString()));
    auto* axis = qobject_cast<Axis*>(made.get());
    QVERIFY(axis);
    // Qt records the class name with its namespaces, so the full name is needed for the
    // comparison.
    QVERIFY(axis->inherits(qPrintable(QStringLiteral("Vesk::Orvel::Engine::Charts::") + type)));
    // Has to be read before sizeLike() below replaces the height that the QML file sets.
    if (type.startsWith('X'))
        QCOMPARE(axis->height(), double(m_grid->c()) * 0.75);
    sizeLike(*axis);

    Rig rig;
    if (type == QLatin1String("XAxisBottom"))
        rig.view->setBottomAxis(axis);
    else if (type == QLatin1String("XAxisTop"))
        rig.view->setTopAxis(axis);
    else if (type == QLatin1String("YPercentAxis"))
        rig.view->setRightAxis(axis);
    else
        rig.view->setLeftAxis(axis);
    // Shown along with the metric so that the percent axis has numbers to draw.
    ChartAssistant* level = rig.typed(ChartDSrcReader::PERCENT);
    rig.place(Interval::Day, local(2024, 3, 10));
    ChartAssistant* a = rig.metric("co2");
    rig.showAll({a, level});
    // Three values inside the day give the value axes a range from 18.3 to 24.7; without them they
    // would not reach the two ticks asked for below.
    Rig::answer(a, candles({{local(2024, 3, 10, 6), 18.3}, {local(2024, 3, 10, 12), 24.7}, {local(2024, 3, 10, 18), 20}}));
    refresh(rig);

    QList<QQuickItem*> texts;
    for (QQuickItem* child : axis->childItems()) {
        // Skips children that draw no text. The class is matched by its name, as it has no public
        // header.
        if (child->inherits("QQuickText"))
            texts << child;
    }
    const QVector<AxisPoint>& points = axis->points();
    // With two or more, the first and the last text are different items, which the placing rules
    // below rely on.
    QVERIFY(points.size() >= 2);
    QCOMPARE(texts.size(), points.size());
    // Relies on the texts being children in the same order as the points.
    for (int i = 0; i < texts.size(); ++i) {
        QQuickItem* t = texts.at(i);
        QCOMPARE(t->property("text").toString(), points.at(i).label);
        const double w = t->width();
        const double h = t->height();
        const double pos = points.at(i).pos;
        const bool first = i == 0;
        const bool last = i == texts.size() - 1;
        if (type == QLatin1String("XAxisBottom")) {
            // The outer labels stay inside the axis: the first starts at its tick and the last
            // ends at it, and those between are centred.
            QCOMPARE(t->x(), first ? pos : (last ? pos - w : pos - w / 2));
        } else if (type == QLatin1String("XAxisTop")) {
            // A day has two labels here: the date centred on 840 of 1680 pixels, and the next date
            // ending at the right edge.
            QCOMPARE(t->x(), first ? pos - w / 2 : (last ? pos - w : pos));
            QCOMPARE(t->y() + h, axis->height() - m_grid->i());
        } else {
            // Value labels are centred on their tick in height. The percent axis starts them one
            // margin from its left edge, the other two end them one margin from their right edge,
            // so both sides face the chart.
            QCOMPARE(t->y(), pos - h / 2);
            if (type == QLatin1String("YPercentAxis"))
                QCOMPARE(t->x(), double(m_grid->i()));
            else
                QCOMPARE(t->x() + w, axis->width() - m_grid->i());
        }
    }
}

BELVO_TEST_MAIN(TestChartAxes)
#include "tst_chartaxes.moc"
