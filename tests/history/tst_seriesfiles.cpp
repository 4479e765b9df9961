/*
 * Pins the demo series kept as JSON in the source tree, and checks that the program carries the
 * same bytes as resources. committed() reads the raw text, points() parses it into stamps and
 * values, and gaps() gives the distances between neighbours, on which the spacing checks rest.
 * figures() checks format, count and extremes of each file on its own; the later tests compare
 * files with each other or look at daily patterns, and rely on what it establishes, such as equal
 * counts and values that are not negative.
 */
#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

#include "app/AppTimer.h"
#include "history/HistoryRegistration.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel;

namespace {

// A signed 64-bit value holds the whole unsigned 32-bit range of the files and still leaves
// negative numbers free as markers for "no such value".
struct FilePoint
{
    QDateTime time; // as written, read without a zone
    qint64 value;
};

// The folder comes from the environment, so the test can run from any working directory. A file
// that cannot be opened gives an empty array, which figures() reports by name.
QByteArray committed(const QString& name)
{
    QFile f(qEnvironmentVariable("BELVO_TEST_SOURCE_DIR") + "/resources/history/JSONs/" + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The text's time stamps on a zone-free clock, so no local rule can move or drop one.
QDateTime zoneFree(const QString& text)
{
    // ISO 8601 with milliseconds and no zone: "yyyy-MM-ddTHH:mm:ss.zzz".
    if (text.size() != 23 || text.at(4) != '-' || text.at(7) != '-' || text.at(10) != 'T' || text.at(13) != ':'
        || text.at(16) != ':' || text.at(19) != '.')
        return {};
    // Offsets count from the start of the text: in "2016-03-17T16:43:11.831" the month is at 5 and
    // the milliseconds at 20. Text that is no number reads as 0, which in the date part makes the
    // whole stamp invalid.
    const auto n = [&text](int at, int len) { return text.midRef(at, len).toInt(); };
    // UTC has no skipped or repeated hour, so msecsTo() between two stamps is the plain difference
    // of the written clock times.
    return QDateTime(QDate(n(0, 4), n(5, 2), n(8, 2)), QTime(n(11, 2), n(14, 2), n(17, 2), n(20, 3)), Qt::UTC);
}

// Keeps the order of the file and does not sort, so gaps() can reveal a stamp out of order. Text
// that is not JSON, or has no "values", gives an empty list. Numbers arrive as doubles, which hold
// each whole number of 32 bits exactly.
QVector<FilePoint> points(const QString& name)
{
    QVector<FilePoint> out;
    const QJsonArray values = QJsonDocument::fromJson(committed(name)).object().value("values").toArray();
    for (const QJsonValue& v : values) {
        const QJsonObject o = v.toObject();
        out.append({zoneFree(o.value("timeStamp").toString()), static_cast<qint64>(o.value("value").toDouble())});
    }
    return out;
}

// Entry i is the distance in ms from point i to point i + 1, so n points give n - 1 gaps, and none
// or one give an empty list. Zero means a repeated stamp, a negative gap one out of order.
QVector<qint64> gaps(const QVector<FilePoint>& p)
{
    QVector<qint64> out;
    for (int i = 1; i < p.size(); ++i)
        out.append(p.at(i - 1).time.msecsTo(p.at(i).time));
    return out;
}

// Half open: 08:00 counts as day and 20:00 as night.
bool isDay(const QDateTime& t)
{
    return t.time() >= QTime(8, 0) && t.time() < QTime(20, 0);
}

// Starts inverted, so the first add() sets both ends. With nothing added lo stays above hi, and a
// comparison with real bounds fails.
struct Range
{
    qint64 lo = std::numeric_limits<qint64>::max();
    qint64 hi = std::numeric_limits<qint64>::min();
    void add(qint64 v)
    {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
};

// The same ten names have rows in figures_data(); a new resource needs an entry in both places, or
// one of the two checks passes it by.
QStringList allNames()
{
    return {"TmpLbkData.json", "HumiLbkData.json", "PressLbkData.json", "FlapLbkData.json", "ValveLbkData.json",
            "OnOffLbkData.json", "LightTotal.json", "LightSensors.json", "LightAttendance.json",
            "LightPercentage.json"};
}

// In ms, about 37.5 minutes: the unit of which each gap in the temperature series is a whole
// multiple. It is 64 bits wide because the products below, such as 2235 * BaseGap = 5034670515, do
// not fit in 32.
constexpr qint64 BaseGap = 2252649;

} // namespace

class TestSeriesFiles : public QObject
{
    Q_OBJECT

    AppTimer m_clock;

private slots:
    void figures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<qint64>("lowest");
        QTest::addColumn<qint64>("highest");
        QTest::addColumn<qint64>("firstValue");
        QTest::addColumn<qint64>("lastValue");
        // The five device files share their first and last stamp; deviceSpacing() goes further and
        // compares the stamps between.
        const QString spring0 = "2016-03-17T16:43:11.831";
        const QString spring1 = "2016-05-14T23:14:22.346";
        QTest::newRow("temperature") << "TmpLbkData.json" << 981 << spring0 << spring1 << qint64(27915)
                                     << qint64(30815) << qint64(29825) << qint64(30815);
        QTest::newRow("humidity") << "HumiLbkData.json" << 981 << spring0 << spring1 << qint64(2025) << qint64(3815)
                                  << qint64(2825) << qint64(3815);
        QTest::newRow("pressure") << "PressLbkData.json" << 981 << spring0 << spring1 << qint64(2025) << qint64(3815)
                                  << qint64(2825) << qint64(3815);
        QTest::newRow("air valve") << "FlapLbkData.json" << 981 << spring0 << spring1 << qint64(0) << qint64(3815)
                                   << qint64(2825) << qint64(0);
        // -1 in the last two columns means that the end value is not pinned; no real value is
        // negative, so the marker cannot clash with one.
        QTest::newRow("water valve") << "ValveLbkData.json" << 1148 << spring0 << spring1 << qint64(0)
                                     << qint64(3235) << qint64(-1) << qint64(0);
        QTest::newRow("on/off") << "OnOffLbkData.json" << 30 << "2016-12-01T08:00:00.000"
                                << "2016-12-15T20:00:00.000" << qint64(0) << qint64(100) << qint64(100) << qint64(0);
        QTest::newRow("light percentage") << "LightPercentage.json" << 30 << "2016-12-01T08:00:00.000"
                                          << "2016-12-15T20:00:00.000" << qint64(0) << qint64(850) << qint64(850)
                                          << qint64(0);
        QTest::newRow("light total") << "LightTotal.json" << 5231 << "2016-12-01T00:00:00.000"
                                     << "2016-12-15T23:56:00.000" << qint64(900) << qint64(2459) << qint64(-1)
                                     << qint64(-1);
        QTest::newRow("light sensors") << "LightSensors.json" << 2621 << "2016-12-01T00:00:00.000"
                                       << "2016-12-15T20:00:00.000" << qint64(190) << qint64(809) << qint64(-1)
                                       << qint64(-1);
        QTest::newRow("light attendance") << "LightAttendance.json" << 5135 << "2016-12-01T00:00:00.000"
                                          << "2016-12-15T23:56:00.000" << qint64(100) << qint64(800) << qint64(-1)
                                          << qint64(-1);
    }
    // Count, span, value range (both ends reached) and, where they are fixed, the end values; the
    // text is ascending, in the indented layout, with unsigned values and no validity flags.
    void figures()
    {
        QFETCH(QString, name);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(qint64, lowest);
        QFETCH(qint64, highest);
        QFETCH(qint64, firstValue);
        QFETCH(qint64, lastValue);
        const QByteArray text = committed(name);
        QVERIFY2(!text.isEmpty(), qPrintable(name));
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        // QJsonObject returns its keys sorted, so this holds whatever their order in the text; a
        // second top-level key would fail it.
        QCOMPARE(doc.object().keys(), QStringList{"values"});
        // Writing the parsed document out again must give the same bytes, which fixes indentation,
        // key order and the end of the file. An edit by hand that only changes spacing fails here.
        QCOMPARE(doc.toJson(QJsonDocument::Indented), text);
        QVERIFY(!text.contains("isValid"));
        const QJsonArray values = doc.object().value("values").toArray();
        // A failed QCOMPARE leaves the function, so a file with no values ends the test here,
        // before first() and last() touch an empty array.
        QCOMPARE(values.size(), count);
        QCOMPARE(values.first().toObject().value("timeStamp").toString(), first);
        QCOMPARE(values.last().toObject().value("timeStamp").toString(), last);
        Range range;
        for (const QJsonValue& v : values) {
            const QJsonObject o = v.toObject();
            // The inner parentheses keep the comma between the two strings from being taken by the
            // preprocessor as one between macro arguments.
            QCOMPARE(o.keys(), (QStringList{"timeStamp", "value"}));
            const double value = o.value("value").toDouble();
            // JSON numbers are read as doubles, so sign, fraction and the unsigned 32-bit limit
            // are checked before the cast to qint64 could hide a fraction.
            QVERIFY(value >= 0 && value == std::floor(value) && value <= 4294967295.0);
            range.add(static_cast<qint64>(value));
            QVERIFY(zoneFree(o.value("timeStamp").toString()).isValid());
        }
        QCOMPARE(range.lo, lowest);
        QCOMPARE(range.hi, highest);
        const QVector<FilePoint> p = points(name);
        // Strictly greater: two points with the same stamp are refused as well as a step back.
        for (qint64 g : gaps(p))
            QVERIFY(g > 0);
        if (firstValue >= 0)
            QCOMPARE(p.first().value, firstValue);
        if (lastValue >= 0)
            QCOMPARE(p.last().value, lastValue);
    }

    void deviceSpacing()
    {
        const QVector<FilePoint> tmp = points("TmpLbkData.json");
        const QVector<qint64> g = gaps(tmp);
        // 2235 units span the whole series, yet 981 points make only 980 gaps, so many units carry
        // no reading; 747 gaps are a single unit and the longest is 211.
        QCOMPARE(tmp.first().time.msecsTo(tmp.last().time), 2235 * BaseGap);
        QCOMPARE(std::count(g.begin(), g.end(), BaseGap), 747);
        for (qint64 x : g)
            QCOMPARE(x % BaseGap, 0);
        QCOMPARE(*std::max_element(g.begin(), g.end()), 211 * BaseGap);

        const QVector<FilePoint> humi = points("HumiLbkData.json");
        const QVector<FilePoint> flap = points("FlapLbkData.json");
        // Equal bytes let the loop below compare the humidity file alone and still cover pressure.
        QCOMPARE(committed("PressLbkData.json"), committed("HumiLbkData.json"));
        for (int i = 0; i < tmp.size(); ++i) {
            QCOMPARE(humi.at(i).time, tmp.at(i).time);
            QCOMPARE(flap.at(i).time, tmp.at(i).time);
            // The last point is left out because the two differ there: the flap file ends on 0,
            // humidity on 3815.
            if (i + 1 < tmp.size())
                QCOMPARE(flap.at(i).value, humi.at(i).value);
        }

        // The water valve holds every one of those stamps plus 167 readings between them.
        const QVector<FilePoint> valve = points("ValveLbkData.json");
        // Both lists ascend, so one walk is enough: matched moves on when its stamp turns up, and
        // extra valve readings are passed over. One stamp missing from the valve file stops the
        // count there, and the comparison with tmp.size() fails.
        int matched = 0;
        for (const FilePoint& v : valve) {
            if (matched < tmp.size() && v.time == tmp.at(matched).time)
                ++matched;
        }
        QCOMPARE(matched, tmp.size());
        QCOMPARE(valve.size() - tmp.size(), 167);
        const QVector<qint64> vg = gaps(valve);
        QCOMPARE(*std::min_element(vg.begin(), vg.end()), qint64(47682));
    }

    void twiceADay_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("on");
        QTest::newRow("on/off") << "OnOffLbkData.json" << qint64(100);
        QTest::newRow("light percentage") << "LightPercentage.json" << qint64(850);
    }
    void twiceADay()
    {
        QFETCH(QString, name);
        QFETCH(qint64, on);
        const QVector<FilePoint> p = points(name);
        for (qint64 g : gaps(p))
            QCOMPARE(g, qint64(12 * 3600 * 1000));
        // A stamp at another time of day expects -1, which no value in the files equals, so it
        // fails too.
        for (const FilePoint& x : p)
            QCOMPARE(x.value, x.time.time() == QTime(8, 0) ? on : (x.time.time() == QTime(20, 0) ? 0 : -1));
    }

    void lightDayAndNight_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVector<qint64>>("allowedGaps"); // s; empty: any multiple of 240
        QTest::addColumn<qint64>("nightLo");
        QTest::addColumn<qint64>("nightHi");
        QTest::addColumn<qint64>("dayLo");
        QTest::addColumn<qint64>("dayHi");
        QTest::newRow("total") << "LightTotal.json" << QVector<qint64>{240, 480, 720} << qint64(900) << qint64(1100)
                               << qint64(1259) << qint64(2459);
        // Night and day overlap between 200 and 300 here, whereas the total's night stays below
        // its day.
        QTest::newRow("attendance") << "LightAttendance.json" << QVector<qint64>{} << qint64(100) << qint64(300)
                                    << qint64(200) << qint64(800);
    }
    void lightDayAndNight()
    {
        QFETCH(QString, name);
        QFETCH(QVector<qint64>, allowedGaps);
        QFETCH(qint64, nightLo);
        QFETCH(qint64, nightHi);
        QFETCH(qint64, dayLo);
        QFETCH(qint64, dayHi);
        const QVector<FilePoint> p = points(name);
        for (qint64 g : gaps(p)) {
            // Gaps are in ms and the table in seconds: 240000 ms is the 240 s, or four minutes, of
            // the row above.
            QCOMPARE(g % 240000, 0);
            if (!allowedGaps.isEmpty())
                QVERIFY2(allowedGaps.contains(g / 1000), qPrintable(QString::number(g)));
        }
        Range day;
        Range night;
        for (const FilePoint& x : p) {
            // The day's boundaries carry no reading, so no point is both day and night.
            QVERIFY(x.time.time() != QTime(8, 0) && x.time.time() != QTime(20, 0));
            (isDay(x.time) ? day : night).add(x.value);
        }
        QCOMPARE(night.lo, nightLo);
        QCOMPARE(night.hi, nightHi);
        QCOMPARE(day.lo, dayLo);
        QCOMPARE(day.hi, dayHi);
    }

    void lightSensorsBowl()
    {
        const QVector<FilePoint> p = points("LightSensors.json");
        QCOMPARE(p.first().time, QDateTime(QDate(2016, 12, 1), QTime(0, 0), Qt::UTC));
        int longGaps = 0;
        // Starts at 1 because the opening midnight point lies outside the hours that the loop
        // demands; it is checked on its own above.
        for (int i = 1; i < p.size(); ++i) {
            const FilePoint& x = p.at(i);
            QVERIFY(x.time.time() >= QTime(8, 0) && x.time.time() <= QTime(20, 0));
            const qint64 g = p.at(i - 1).time.msecsTo(x.time);
            // 12 h leads from 20:00 the evening before; 8 h fits only the first morning, after the
            // midnight point.
            if (x.time.time() == QTime(8, 0))
                QVERIFY(g == 12 * 3600 * 1000 || g == 8 * 3600 * 1000);
            else
                QVERIFY(g == 240000 || g == 480000);
            longGaps += g == 480000;
            const bool midday = x.time.time() >= QTime(13, 0) && x.time.time() <= QTime(14, 0);
            // Compares two truths, so it works both ways: 190 throughout 13:00 to 14:00, ends
            // included, and at no other time.
            QCOMPARE(x.value == 190, midday);
            if (x.time.time() == QTime(8, 0) || x.time.time() == QTime(20, 0))
                QVERIFY(x.value >= 780 && x.value <= 809);
        }
        // Fifteen days of 181 four-minute slots plus the opening midnight make 2716; with 2621
        // points 95 slots are empty, each giving one 480 s gap.
        QVERIFY(longGaps > 0 && longGaps < 100);
        // The largest value is what a lighting subsystem at such a location reports as its total.
        qint64 most = 0;
        for (const FilePoint& x : p)
            most = std::max(most, x.value);
        QCOMPARE(most, qint64(809));
    }

    // The resources the program reads are the committed texts, and only those ten.
    void builtIntoTheProgram()
    {
        Logic::Entities::registerHistoryMakers();
        for (const QString& name : allNames()) {
            // A path starting with ":/" names a resource compiled into the program, so a binary
            // built from older texts fails the comparison.
            QFile f(":/JSONs/" + name);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(name));
            QCOMPARE(f.readAll(), committed(name));
        }
        QVERIFY(!QFile::exists(":/JSONs/GLightLbkData.json"));
    }
};

BELVO_TEST_MAIN(TestSeriesFiles)
#include "tst_seriesfiles.moc"
