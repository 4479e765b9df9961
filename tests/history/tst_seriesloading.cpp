// Runs with TZ=Europe/Berlin (see CMakeLists.txt): series files are read as local time, and the
// spring-forward hour names no local moment there.

#include <QtTest>

#include "app/AppTimer.h"
#include "history/HistoryRegistration.h"
#include "history/demo/EngLbkResource.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;

namespace {

QString fixture(const QString& name)
{
    return qEnvironmentVariable("BELVO_TEST_SOURCE_DIR") + "/tests/history/fixtures/" + name;
}

LbkSeries loaded(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    LbkSeries series;
    ChartResource::load(file, series);
    return series;
}

} // namespace

class TestSeriesLoading : public QObject
{
    Q_OBJECT

    AppTimer m_clock;

private slots:
    void initTestCase()
    {
        registerHistoryMakers();
        QCOMPARE(qEnvironmentVariable("TZ"), QString("Europe/Berlin"));
        // The premise: Qt gives no valid local time for a stamp in the skipped hour.
        QVERIFY(!QDateTime::fromString("2016-03-27T02:30:00.000", Qt::ISODateWithMs).isValid());
    }

    // Points whose stamp is missing or names no local moment are left out with one warning for
    // the file; the last valid stamp lands on the start; validity and missing values as read.
    void leavesOutWhatCannotBePlaced()
    {
        BelvoTest::MessageCapture capture(false);
        const LbkSeries s = loaded(fixture("series-badstamps.json"));
        QStringList got;
        for (const LbkPoint& p : s)
            got << QString::number(p.value()) + (p.isValid() ? "" : "!");
        QCOMPARE(got.join(","), QString("10,40!,0,50"));
        QCOMPARE(s.last().timestamp(), m_clock.startDateTime());
        // 01:30 CET to 05:30 CEST: three real hours.
        QCOMPARE(s.first().timestamp().msecsTo(s.last().timestamp()), qint64(3 * 3600 * 1000));
        for (int i = 1; i < s.size(); ++i)
            QVERIFY(s.at(i - 1).timestamp() < s.at(i).timestamp());
        const QStringList warnings = capture.texts(QtWarningMsg);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().endsWith("series-badstamps.json: 3 points without a valid local time stamp left out"),
                 qPrintable(warnings.first()));
        // The point without a value reads 0 and says so once.
        QCOMPARE(capture.texts(QtCriticalMsg).size(), 1);
    }

    // The built-in temperature series crosses that night: its stamps in the skipped hour go, the
    // rest keep their order and the series still ends at the start.
    void builtInSeriesUnderTheZone()
    {
        QFile raw(":/JSONs/TmpLbkData.json");
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray text = raw.readAll();
        const int skipped = text.count("\"2016-03-27T02:");
        QVERIFY(skipped > 0);

        BelvoTest::MessageCapture capture(false);
        const LbkSeries s = loaded(":/JSONs/TmpLbkData.json");
        QCOMPARE(s.size(), 981 - skipped);
        QCOMPARE(s.last().timestamp(), m_clock.startDateTime());
        for (int i = 1; i < s.size(); ++i)
            QVERIFY(s.at(i - 1).timestamp() < s.at(i).timestamp());
        QCOMPARE(capture.texts(QtWarningMsg).size(), 1);
    }

    void fileWithoutValues()
    {
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write("{\"points\": []}");
        file.flush();
        BelvoTest::MessageCapture capture(false);
        QVERIFY(loaded(file.fileName()).isEmpty());
        QCOMPARE(capture.texts(QtCriticalMsg).size(), 1);
    }
};

BELVO_TEST_MAIN(TestSeriesLoading)
#include "tst_seriesloading.moc"
