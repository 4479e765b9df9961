/*
 * Checks that chart and journal answers reach the right proxy and arrive at its receiver intact.
 * prosessChartResponse looks up a proxy by the answer's algorithm and encoding, while
 * prosessJournalResponse is handed one directly. The proxy then calls an updateHistory slot of the
 * object it was created with, here a Recorder that turns each call into a line of text. Comparing
 * those lines shows which overload ran and with what data and key, and an empty list shows that an
 * answer was dropped.
 */
#include <QtTest>

#include "app/ChartProxies.h"
#include "model/HistoryResponses.h"
#include "support/JsonText.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::System;
using BelvoTest::parseObject;

namespace {

// The parent of a proxy: every answer that reaches one of its slots is written down as
// "<slot kind> <data> <key>" with the time kept apart.
class Recorder : public QObject
{
    Q_OBJECT
public:
    // Grows in step with times: record() appends one entry to each, so equal positions belong to
    // the same call.
    QStringList calls;
    QList<QDateTime> times;

public slots:
    // The overloads differ in the type of their data, and the first word of the recorded line
    // tells which of them was called.
    void updateHistory(QJsonObject const& data, QDateTime const& time, QUuid const& key)
    {
        record("object", BelvoTest::compact(data), time, key);
    }
    void updateHistory(QJsonValue data, QDateTime time, QUuid key)
    {
        // QJsonDocument holds only an object or an array, so a single value is wrapped in an array
        // first; the string "x" is recorded as ["x"].
        record("value", QJsonDocument(QJsonArray{data}).toJson(QJsonDocument::Compact), time, key);
    }
    void updateHistory(QJsonArray records, QDateTime time, QUuid key)
    {
        record("array", QJsonDocument(records).toJson(QJsonDocument::Compact), time, key);
    }
    // Calls to the two updateCurrent overloads leave no trace, so these tests say nothing about
    // current values.
    void updateCurrent(QPair<qreal, bool> const&, QDateTime const&, bool) {}
    void updateCurrent(QJsonObject, QDateTime, bool) {}

private:
    void record(const char* kind, const QByteArray& data, const QDateTime& time, const QUuid& key)
    {
        // Passing all three texts to one arg() call replaces the markers in a single pass, so a
        // percent sign inside the data is not taken for a marker.
        calls << QStringLiteral("%1 %2 %3").arg(kind, QString::fromUtf8(data), key.toString());
        times << time;
    }
};

// The text recorded for an answer that has no key.
const QString kNull = QUuid().toString();
const QString kKey = QStringLiteral("{6e9b1c2a-0d44-4b8e-9a55-0123456789ab}");

} // namespace

class tst_HistoryResponses : public QObject
{
    Q_OBJECT

private slots:
    void chart_data();
    void chart();
    void journal_data();
    void journal();
};

void tst_HistoryResponses::chart_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("registered");   // "both", "raw", "swapped" (pairs given as (encoding, algorithm))
    QTest::addColumn<QString>("blocks");       // what reaches the candles handler, "" for nothing
    QTest::addColumn<QString>("text");         // what reaches the raw handler

    // Fixtures keep their keys in ascending order, the order of the recorded text.
    const QByteArray blocks = R"({"extra":1,"timeBlocks":[{"time":"2026-03-01T10:00:00.000"}]})";
    // The member "extra" shows that the whole data object is passed on, not just its timeBlocks.
    QTest::newRow("candles/json with key")
        << R"({"algorithm":"candles","encoding":"json","key":")" + kKey.toLatin1() + R"(","data":)" + blocks + "}"
        << "both" << "object " + QString::fromLatin1(blocks) + " " + kKey << "";
    // The data string is handed on as it stands, and the missing key arrives as a null QUuid.
    QTest::newRow("raw/cvs without key")
        << QByteArray(R"({"algorithm":"raw","encoding":"cvs","data":"eJxL1DEEAAGvAL8="})") << "both" << ""
        << R"(value ["eJxL1DEEAAGvAL8="] )" + kNull;
    QTest::newRow("integral reaches nobody")
        << QByteArray(R"({"algorithm":"integral","encoding":"json","data":{}})") << "both" << "" << "";
    // Both words are registered, but not with each other. The lookup needs the exact pair, and an
    // answer without a match is dropped.
    QTest::newRow("candles/cvs reaches nobody")
        << QByteArray(R"({"algorithm":"candles","encoding":"cvs","data":"eJxL1DEEAAGvAL8="})") << "both" << "" << "";
    QTest::newRow("raw/json reaches nobody")
        << QByteArray(R"({"algorithm":"raw","encoding":"json","data":{}})") << "both" << "" << "";
    QTest::newRow("no candles handler")
        << "{\"algorithm\":\"candles\",\"encoding\":\"json\",\"data\":" + blocks + "}" << "raw" << "" << "";
    QTest::newRow("pairs must be (algorithm, encoding)")
        << "{\"algorithm\":\"candles\",\"encoding\":\"json\",\"data\":" + blocks + "}" << "swapped" << "" << "";
}

void tst_HistoryResponses::chart()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, registered);
    QFETCH(QString, blocks);
    QFETCH(QString, text);

    // Two receivers, so that an answer sent to the wrong proxy shows up in the wrong list.
    Recorder chartSource;
    Recorder rawSource;
    auto* jsonProxy = new JsonChartProxy(&chartSource);
    auto* csvProxy = new CSVChartProxy(&rawSource);
    // The void pointers carry no type, so the pair is the only hint as to which proxy class a
    // pointer must be cast back to. A proxy has to be stored under the pair that belongs to its
    // class.
    QMap<QPair<QString, QString>, void*> handlers;
    if (registered == "swapped") {
        handlers.insert(qMakePair(QStringLiteral("json"), QStringLiteral("candles")), jsonProxy);
        handlers.insert(qMakePair(QStringLiteral("cvs"), QStringLiteral("raw")), csvProxy);
    } else {
        if (registered == "both")
            handlers.insert(qMakePair(QStringLiteral("candles"), QStringLiteral("json")), jsonProxy);
        handlers.insert(qMakePair(QStringLiteral("raw"), QStringLiteral("cvs")), csvProxy);
    }

    const QDateTime time(QDate(2026, 3, 1), QTime(10, 15, 30, 250));
    prosessChartResponse(parseObject(answer), time, handlers);
    QCOMPARE(chartSource.calls, blocks.isEmpty() ? QStringList() : QStringList{blocks});
    QCOMPARE(rawSource.calls, text.isEmpty() ? QStringList() : QStringList{text});
    // The time comes from the caller and not from the answer, and must arrive unchanged to the
    // millisecond.
    for (const QDateTime& t : chartSource.times + rawSource.times)
        QCOMPARE(t, time);
}

void tst_HistoryResponses::journal_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("withProxy");
    QTest::addColumn<QString>("call");   // "" for none

    // A string as data and a null element would not both survive being read as records, so finding
    // them in the call shows that the array is passed on unread.
    const QByteArray records = R"([{"data":"kept as is","time":"2026-03-01T10:15:30.250","type":"Equipment"},null])";
    QTest::newRow("records and key")
        << R"({"key":")" + kKey.toLatin1() + R"(","journalRecords":)" + records + "}" << true
        << "array " + QString::fromLatin1(records) + " " + kKey;
    // Missing records still lead to a call, with an empty array and a null key, so the receiver
    // learns that the answer came.
    QTest::newRow("no records, no key") << QByteArray("{}") << true << "array [] " + kNull;
    QTest::newRow("records not an array") << QByteArray(R"({"journalRecords":{}})") << true << "array [] " + kNull;
    QTest::newRow("no proxy") << "{\"journalRecords\":" + records + "}" << false << "";
}

void tst_HistoryResponses::journal()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, withProxy);
    QFETCH(QString, call);

    Recorder dataSource;
    auto* proxy = new JsonJournalProxy(&dataSource);
    const QDateTime time(QDate(2026, 3, 1), QTime(10, 15, 30, 250));
    // A null proxy is allowed: the answer is dropped and nothing is called.
    prosessJournalResponse(parseObject(answer), time, withProxy ? proxy : nullptr);
    QCOMPARE(dataSource.calls, call.isEmpty() ? QStringList() : QStringList{call});
    QCOMPARE(dataSource.times, call.isEmpty() ? QList<QDateTime>() : QList<QDateTime>{time});
}

BELVO_TEST_MAIN(tst_HistoryResponses)
#include "tst_historyresponses.moc"
