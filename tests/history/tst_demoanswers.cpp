/*
 * Checks the demo side that answers chart requests: ChartResource holds a series of points and a
 * current value, and ChartDataSet turns a request and that series into blocks. Part of the cases
 * call answerOf, which builds the answer directly and returns it. Others use sendWrite, where a
 * job runs in the global thread pool and its reply leaves on the twin's thread through a recording
 * manager, so they must let the pool finish and then run events before they look. Points and
 * requests are mostly written as milliseconds from kBase, and answers are compared as text. The
 * last two cases destroy the twin while jobs run or a reply is queued.
 */
#include "history/demo/ChartResource.h"

#include "app/AppTimer.h"
#include "entities/core/shells/EquipmentShell.h"
#include "packets/holders/AtomData.h"
#include "packets/items/AckItem.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "sync/variables/VarId.h"

#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using Rozodu::ClassId;

namespace {

// Goes into the variable ids of the legacy replies. The cases build the expected id from it or
// take it back out with getDevId.
constexpr int kTwinId = 77;
// The text has no zone suffix, so it is read as local time. request() writes its times in the same
// form, so both sides mean the same instants in whatever zone the test runs.
const QDateTime kBase = QDateTime::fromString(QStringLiteral("2020-02-03T04:05:06.000"), Qt::ISODateWithMs);

// Remembers on which thread each bundle was sent.
class ThreadNavoManager : public BelvoTest::RecordingNavoManager
{
public:
    void sendRozoduSynPacket(const QVector<Rozodu::SynItem*>& items) override
    {
        // The thread is noted before the bundle is handed on, so the recording base class still
        // keeps the complete lists that the cases read.
        threads.append(QThread::currentThread());
        RecordingNavoManager::sendRozoduSynPacket(items);
    }
    void sendRozoduAckPacket(const QVector<Rozodu::AckItem*>& items) override
    {
        threads.append(QThread::currentThread());
        RecordingNavoManager::sendRozoduAckPacket(items);
    }
    QVector<QThread*> threads;
};

class Twin : public EquipmentShell
{
public:
    explicit Twin(Synchronizer::INavoManager* manager)
        : EquipmentShell(kTwinId, QUuid::createUuid(), QStringLiteral("twin"), manager)
    {
    }
    // The twin owns its resource. This body runs before the EquipmentShell part is torn down, so
    // the resource goes while the twin it refers to is still whole. Until a case sets the pointer
    // it is null, and deleting null does nothing.
    ~Twin() override { delete resource; }
    int entityType() const override { return 0; }
    int group() const override { return 0; }
    ChartResource* resource = nullptr;
};

// A resource that counts its ticks.
class Ticking : public ChartResource
{
public:
    using ChartResource::ChartResource;
    // Does not queue the next tick itself. A second tick therefore shows that the base class arms
    // the timer again after this call.
    void onSingleShot(const QDateTime& now) override { ticks.append(now); }
    QVector<QDateTime> ticks;
};

LbkPoint point(const QDateTime& t, unsigned value, bool valid = true)
{
    LbkPoint p(value);
    p.setFlags(t, valid, false);
    return p;
}

// "ms:value" relative to kBase, "ms:!" for an invalid point, separated by spaces.
LbkSeries seriesOf(const QString& text)
{
    LbkSeries series;
    for (const QString& item : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QLatin1Char(':'));
        // "!" stands in the place of the value, so it is tested before the conversion; such a
        // point keeps its time and gets the value 0. Each item needs its colon, because
        // parts.at(1) is read without a check.
        const bool valid = parts.at(1) != QLatin1String("!");
        series.append(point(kBase.addMSecs(parts.at(0).toLongLong()), valid ? parts.at(1).toUInt() : 0, valid));
    }
    return series;
}

QString field(const QJsonObject& data, const char* name)
{
    // Keeps a left-out field apart from a real 0: the first gives "-", the second "0", as in the
    // row where the value drops to 0.
    return data.contains(QLatin1String(name)) ? QString::number(data.value(QLatin1String(name)).toDouble())
                                              : QStringLiteral("-");
}

// Each block as "<ms after kBase> <len>/<num> <frst> <min> <avg> <max> <last>", "-" for a left-out
// field, joined by " | ".
QString blocksText(const QJsonObject& answer, const QDateTime& origin = kBase)
{
    // Times are given as the distance from origin, so an answer whose window was moved can be read
    // from its own start instead of kBase.
    QStringList blocks;
    const QJsonArray list = answer.value(QLatin1String("data")).toObject().value(QLatin1String("timeBlocks")).toArray();
    for (const QJsonValue& value : list) {
        const QJsonObject block = value.toObject();
        const QJsonObject data = block.value(QLatin1String("data")).toObject();
        const QDateTime time = QDateTime::fromString(block.value(QLatin1String("time")).toString(), Qt::ISODateWithMs);
        blocks << QStringLiteral("%1 %2/%3 %4 %5 %6 %7 %8")
                      .arg(origin.msecsTo(time))
                      .arg(data.value(QLatin1String("len")).toInt())
                      .arg(data.value(QLatin1String("num")).toInt())
                      .arg(field(data, "frst"), field(data, "min"), field(data, "avg"), field(data, "max"),
                           field(data, "last"));
    }
    return blocks.join(QStringLiteral(" | "));
}

QJsonObject request(const QString& algorithm, qint64 from, qint64 to, int count, const QString& isOpen,
                    const QUuid& key = QUuid())
{
    QJsonObject r{{QStringLiteral("algorithm"), algorithm},
                  {QStringLiteral("startTime"), kBase.addMSecs(from).toString(Qt::ISODateWithMs)},
                  {QStringLiteral("endTime"), kBase.addMSecs(to).toString(Qt::ISODateWithMs)}};
    // A negative count, an empty isOpen and a null key each leave their field out of the request.
    // That lets a row send an incomplete request, while 0 is still sent as a real count.
    if (count >= 0)
        r.insert(QStringLiteral("count"), count);
    if (!isOpen.isEmpty())
        r.insert(QStringLiteral("isOpen"), isOpen == QLatin1String("true"));
    if (!key.isNull())
        r.insert(QStringLiteral("key"), key.toString());
    return r;
}

QJsonObject answerOf(ChartResource& resource, const QJsonObject& req)
{
    // Builds the answer on the calling thread, without the pool and without a reply. The key
    // handed over here is null; a key that should appear in the answer has to be inside the
    // request.
    ChartDataSet job(nullptr, &resource, 0, QUuid(), req);
    return job.buildJsonAnswer();
}

LoopbackEntries sensorEntries(int currentIn = -1)
{
    // Each pair is input, then output. An input of -1 on the current entry means that nothing
    // commands it, and the autofilling and recording cases depend on that.
    return {{ChartEntry, qMakePair(int(ClassId::TemperatureSensor_Chart), int(ClassId::TemperatureSensor_Chart))},
            {CurrentEntry, qMakePair(currentIn, int(ClassId::TemperatureSensor_Temperature))}};
}

// A plain cast without scaling, so the numbers in the series can be read directly in the expected
// blocks.
const ChartResource::NavoLbkFns kPlain{[](double x) { return unsigned(x); }};

} // namespace

// Lets LoopbackEntries serve as the type of a test column. It has to stand at global scope, ahead
// of the first use in a data function.
Q_DECLARE_METATYPE(LoopbackEntries)

class TestDemoAnswers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the cases. openRequestEndsAtTheClock reads the time through
    // m_timer, so the clock must exist by then; it lives as long as the test object.
    void initTestCase() { m_timer.reset(new AppTimer); }

    void answers_data();
    void answers();
    void openRequestEndsAtTheClock();
    void answersAcrossAZoneChange_data();
    void answersAcrossAZoneChange();
    void makeStep_data();
    void makeStep();
    void selectRange_data();
    void selectRange();
    void replies_data();
    void replies();
    void currentValues_data();
    void currentValues();
    void fillRecordsOnlyOwnValues_data();
    void fillRecordsOnlyOwnValues();
    void queueNext_data();
    void queueNext();
    void ticksRunTheClassStepAndRequeue();
    void twinDestroyedWhileJobsRun();
    void replyPendingWhenTheTwinGoes();

private:
    std::unique_ptr<AppTimer> m_timer;
};

void TestDemoAnswers::answers_data()
{
    // The window 1000 to 1500 with 5 steps gives 100 ms a step. A step with points is a block of
    // its own with len 1 and their number in num. Neighbouring steps without points run together:
    // two of them make one block with len 2 and num 0, filled with the value held through them.
    QTest::addColumn<QString>("series");
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<QString>("blocks");

    QTest::newRow("window after the last point: one held block over every step")
        << "0:10 50:20" << request("candles", 1000, 1500, 5, "false") << "1000 5/0 20 20 20 20 20";
    QTest::newRow("neither points nor a value before: no block")
        << "2000:10" << request("candles", 1000, 1500, 5, "false") << "";
    // Nothing is known until 1250, so the step that contains the first point has no frst, min, avg
    // or max, only last. From 1300 on, 30 is a held value and fills every field.
    QTest::newRow("no value before: the stretch before the first point carries only len and num")
        << "1250:30" << request("candles", 1000, 1500, 5, "false")
        << "1000 2/0 - - - - - | 1200 1/1 - - - - 30 | 1300 2/0 30 30 30 30 30";
    // The point at 1100 lies on a boundary and counts in the block at 1000. It is in force there
    // for 0 ms, so avg is 10, while max and last are already 20. In the same way 1500:40 falls
    // into the last step and leaves its avg at 20. The point at 900 lies outside the window but
    // supplies frst and min, 5.
    QTest::newRow("points at start, on a boundary (earlier interval) and at end")
        << "900:5 1000:10 1100:20 1500:40" << request("candles", 1000, 1500, 5, "false")
        << "1000 1/2 5 5 10 20 20 | 1100 3/0 20 20 20 20 20 | 1400 1/1 20 20 20 40 40";
    // From 1050 the value is unknown, so the block at 1000 keeps only frst. The next block starts
    // without a known value and therefore gives only last, although it has two valid points. At
    // 1200 the held 35 makes the fields whole again.
    QTest::newRow("an invalid last sample taints the next block")
        << "0:10 1050:! 1150:30 1180:35" << request("candles", 1000, 1300, 3, "false")
        << "1000 1/1 10 - - - - | 1100 1/2 - - - - 35 | 1200 1/0 35 35 35 35 35";
    // 1005 / 10 is cut to a step of 100 ms. At 900 only 105 ms are left, less than two steps, so
    // the last interval takes them all. Its avg of 155 is 100 + (200 - 100) * 55 / 100: the 55 ms
    // from 950 on are weighed against the step of 100 ms.
    QTest::newRow("10 steps over 1005 ms: the tenth interval runs 900 to 1005")
        << "0:100 950:200" << request("candles", 0, 1005, 10, "false")
        << "0 1/1 - - - - 100 | 100 8/0 100 100 100 100 100 | 900 1/1 100 100 155 200 200";
    // 10 holds for 33 ms and 20 for 67 ms: 3.3 + 13.4 = 16.7, and the fraction is dropped to give
    // 16.
    QTest::newRow("avg is time-weighted and whole")
        << "0:10 1033:20" << request("candles", 1000, 1100, 1, "false") << "1000 1/1 10 10 16 20 20";
    // 0 holds for the last 25 of 100 ms, so 40 is lowered by 40 * 25 / 100 to 30. Unsigned values
    // must not wrap round when the difference is negative.
    QTest::newRow("a drop lowers the avg by its weight")
        << "0:40 1075:0" << request("candles", 1000, 1100, 1, "false") << "1000 1/1 40 0 30 40 0";
}

void TestDemoAnswers::answers()
{
    QFETCH(QString, series);
    QFETCH(QJsonObject, request);
    QFETCH(QString, blocks);

    ChartResource resource(nullptr, sensorEntries(), true, &kPlain);
    for (const LbkPoint& p : seriesOf(series))
        resource.append(p);
    const QJsonObject answer = answerOf(resource, request);
    QCOMPARE(blocksText(answer), blocks);
    QCOMPARE(answer.value(QLatin1String("algorithm")).toString(), QStringLiteral("candles"));
    QCOMPARE(answer.value(QLatin1String("encoding")).toString(), QStringLiteral("json"));
    // These requests carry no key and are closed, so the answer must have neither a key nor a tail
    // block. The open request in the next case gets both.
    QVERIFY(!answer.contains(QLatin1String("key")));
    QVERIFY(!answer.value(QLatin1String("data")).toObject().contains(QLatin1String("tailBlock")));
}

void TestDemoAnswers::openRequestEndsAtTheClock()
{
    struct Case
    {
        const char* name;
        QJsonObject request;
        bool answered;
    };
    const QUuid key = QUuid::createUuid();
    const QDateTime now = m_timer->localDateTime();
    ChartResource resource(nullptr, sensorEntries(), true, &kPlain);
    resource.append(point(now.addMSecs(-5000), 10));
    // If the clock moves on by d ms before the answer is built, this point lies 550 - d ms into
    // the moved window. It stays in the step from 500 to 600 as long as d is below 50 ms.
    resource.append(point(now.addMSecs(-450), 20));

    // An old window of 1000 ms, moved to end at the clock's now.
    const QDateTime before = m_timer->localDateTime();
    const QJsonObject answer = answerOf(resource, request("candles", -60000, -59000, 10, "true", key));
    const QDateTime after = m_timer->localDateTime();
    const QJsonObject tail = answer.value(QLatin1String("data")).toObject().value(QLatin1String("tailBlock")).toObject();
    const QDateTime end = QDateTime::fromString(tail.value(QLatin1String("time")).toString(), Qt::ISODateWithMs);
    // The tail's time is the end of the moved window. It is taken from the clock while the answer
    // is built, so it can only be bounded by readings before and after.
    QVERIFY2(end >= before && end <= after, qPrintable(end.toString(Qt::ISODateWithMs)));
    QCOMPARE(tail.value(QLatin1String("last")).toDouble(), 20.0);
    QCOMPARE(answer.value(QLatin1String("key")).toString(), key.toString());
    // The first block opens the moved window; the step stays 100 ms.
    const QString text = blocksText(answer, end.addMSecs(-1000));
    // The avg of the block at 500 changes with the time that has passed, so the text is matched up
    // to min and again from max on, leaving the average out.
    QVERIFY2(text.startsWith(QLatin1String("0 5/0 10 10 10 10 10 | 500 1/1 10 10 ")), qPrintable(text));
    QVERIFY2(text.endsWith(QLatin1String(" 20 20 | 600 4/0 20 20 20 20 20")), qPrintable(text));

    // Each request differs from an answerable one in a single point, and each must give an empty
    // object. 500 ms over 1000 steps would be half a millisecond a step. A missing count or isOpen
    // is not filled in with a default.
    const Case empty[] = {
        {"raw", request("raw", 0, 1000, 10, "false"), false},
        {"integral", request("integral", 0, 1000, 10, "false"), false},
        {"count 0", request("candles", 0, 1000, 0, "false"), false},
        {"a step below 1 ms", request("candles", 0, 500, 1000, "false"), false},
        {"end before start", request("candles", 1000, 0, 10, "false"), false},
        {"no count", request("candles", 0, 1000, -1, "false"), false},
        {"no isOpen", request("candles", 0, 1000, 10, QString()), false},
    };
    for (const Case& c : empty)
        QVERIFY2(answerOf(resource, c.request).isEmpty(), c.name);
}

void TestDemoAnswers::answersAcrossAZoneChange_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("hours");
    QTest::addColumn<bool>("changes");

    // Under the zone the test runs in (Europe/Berlin): the clocks go back, then forward.
    QTest::newRow("an hour repeated") << "2020-10-25T00:00:00.000" << 6 << true;
    QTest::newRow("an hour left out") << "2020-03-29T00:00:00.000" << 5 << true;
    QTest::newRow("no change") << "2020-07-01T00:00:00.000" << 6 << false;
}

void TestDemoAnswers::answersAcrossAZoneChange()
{
    QFETCH(QString, from);
    QFETCH(int, hours);
    QFETCH(bool, changes);

    // The same instants, once as local times and once in UTC: the answers must agree.
    const QDateTime start = QDateTime::fromString(from, Qt::ISODateWithMs);
    const qint64 first = start.toMSecsSinceEpoch();
    // Makes sure the row tests what it says. In a zone without this change the two answers would
    // agree anyway. In October the offset falls from two hours to one within the six hours.
    QCOMPARE(start.offsetFromUtc() != start.addSecs(hours * 3600).offsetFromUtc(), changes);
    ChartResource local(nullptr, {}, true, &kPlain);
    ChartResource utc(nullptr, {}, true, &kPlain);
    for (int i = 0; i < hours * 60; ++i) {
        // An hour holds 60 points and 60 % 7 is 4, so blocks displaced by one hour would carry
        // other values and the comparison would notice. The extra 1234 ms keep the points off
        // whole minutes.
        const qint64 ms = first + qint64(i) * 60000 + 1234;
        local.append(point(QDateTime::fromMSecsSinceEpoch(ms), unsigned(i % 7) * 10));
        utc.append(point(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC), unsigned(i % 7) * 10));
    }
    // addSecs counts elapsed time, so the end is that many real hours after the start, even where
    // the wall clock shows one more or one less. The request carries both times as local text
    // without an offset.
    const QJsonObject req{{"algorithm", "candles"},
                          {"startTime", from},
                          {"endTime", start.addSecs(hours * 3600).toString(Qt::ISODateWithMs)},
                          {"count", 7 * hours},
                          {"isOpen", false}};
    const QString expected = blocksText(answerOf(utc, req), start);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(blocksText(answerOf(local, req), start), expected);
}

void TestDemoAnswers::makeStep_data()
{
    QTest::addColumn<qint64>("t");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<qint64>("next");

    // Steps of 100 ms.
    QTest::newRow("a full step") << qint64(0) << qint64(1005) << qint64(100);
    // The rest must be strictly less than two steps to be taken whole. At 805 there are 200 ms
    // left, so one normal step leads to 905, and the remaining 100 ms then go to the end. The last
    // interval is thus at least one step and less than two long, unless the whole window is
    // shorter than a step.
    QTest::newRow("exactly two steps left: one") << qint64(805) << qint64(1005) << qint64(905);
    QTest::newRow("less than two left: to end") << qint64(900) << qint64(1005) << qint64(1005);
    QTest::newRow("a window shorter than a step") << qint64(0) << qint64(50) << qint64(50);
}

void TestDemoAnswers::makeStep()
{
    QFETCH(qint64, t);
    QFETCH(qint64, end);
    QFETCH(qint64, next);
    QCOMPARE(ChartDataSet::makeStep(kBase.addMSecs(t), kBase.addMSecs(end), 100), kBase.addMSecs(next));
}

void TestDemoAnswers::selectRange_data()
{
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("to");
    QTest::addColumn<QString>("values");
    QTest::addColumn<int>("last");

    // Series 100:1 200:2 300:! 400:4; -1 for an empty last.
    QTest::newRow("both ends inclusive") << qint64(200) << qint64(400) << "2 0 4" << 1;
    // No point lies before 0, so the pointer stays null, which the table writes as -1. The stored
    // values are unsigned, so -1 cannot be mistaken for one of them.
    QTest::newRow("opens the series: no last") << qint64(0) << qint64(100) << "1" << -1;
    // The nearest earlier point, at 300, is invalid, and the default passed in, 999, is returned
    // for it. So null means that there is no earlier point, and the default means that there is
    // one without a value.
    QTest::newRow("before an invalid point: the default") << qint64(350) << qint64(500) << "4" << 999;
    QTest::newRow("after everything") << qint64(401) << qint64(900) << "" << 4;
    // The last value depends on the start alone: before 300 comes 200:2, although the range itself
    // is empty.
    QTest::newRow("end before start") << qint64(300) << qint64(200) << "" << 2;
}

void TestDemoAnswers::selectRange()
{
    QFETCH(qint64, from);
    QFETCH(qint64, to);
    QFETCH(QString, values);
    QFETCH(int, last);

    ChartResource resource(nullptr, {}, true, &kPlain);
    for (const LbkPoint& p : seriesOf("100:1 200:2 300:! 400:4"))
        resource.append(p);
    QScopedPointer<int> before;
    const LbkSeries range = resource.selectRangeNLast(kBase.addMSecs(from), kBase.addMSecs(to), 999, before);
    QStringList got;
    for (const LbkPoint& p : range)
        got << QString::number(ChartResource::queryValue(p, 0));
    QCOMPARE(got.join(QLatin1Char(' ')), values);
    QCOMPARE(before ? *before : -1, last);
}

void TestDemoAnswers::replies_data()
{
    QTest::addColumn<bool>("json");
    QTest::addColumn<QString>("algorithm");
    QTest::addColumn<bool>("withData");

    QTest::newRow("items, candles") << true << "candles" << true;
    QTest::newRow("items, raw: the empty object, still replied") << true << "raw" << false;
    QTest::newRow("legacy, candles") << false << "candles" << true;
    QTest::newRow("legacy, raw") << false << "raw" << false;
}

void TestDemoAnswers::replies()
{
    QFETCH(bool, json);
    QFETCH(QString, algorithm);
    QFETCH(bool, withData);

    ThreadNavoManager manager;
    Twin twin(&manager);
    // The flag chooses the way of replying: items addressed by class and marked with the request's
    // key, or a variable with a null key. In the legacy pair the second number, 2, is the output
    // index and part of the expected variable id.
    const LoopbackEntries entries = json ? sensorEntries() : LoopbackEntries{{ChartEntry, qMakePair(1, 2)}};
    twin.resource = new ChartResource(&twin, entries, json, &kPlain);
    for (const LbkPoint& p : seriesOf("0:10 500:20"))
        twin.resource->append(p);

    const QUuid key = QUuid::createUuid();
    // Taken before the request is sent, so the stamps of both items can be measured from here.
    const QDateTime sent = QDateTime::currentDateTime();
    twin.resource->sendWrite(json ? key : QUuid(), request(algorithm, 0, 1000, 10, "false"));
    // The wait runs events, which the reply needs, since it leaves on the twin's thread. After
    // that the pool is emptied and events run for another 20 ms, so a surplus reply would still
    // arrive and break the size checks below.
    QTRY_VERIFY(manager.synBundles.size() + manager.variableSends.size() > 0);
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(20);

    QJsonObject answer;
    if (json) {
        QCOMPARE(manager.ackItems().size(), 1);
        QCOMPARE(manager.synItems().size(), 1);
        const Rozodu::AckItem* ack = manager.ackItems().first();
        const Rozodu::SynItem* syn = manager.synItems().first();
        QCOMPARE(ack->keyValue(), key);
        QCOMPARE(syn->keyValue(), key);
        QCOMPARE(ack->get_address()->cls(), int(ClassId::TemperatureSensor_Chart));
        QCOMPARE(syn->get_address()->cls(), int(ClassId::TemperatureSensor_Chart));
        QCOMPARE(syn->action(), Rozodu::Action::state);
        // Stamped 10 and 40 ms ahead, one after the other: the clock may go on between them.
    const qint64 apart = ack->timestamp().msecsTo(syn->timestamp());
    QVERIFY2(apart >= 30 && apart < 30 + 200, qPrintable(QString::number(apart)));
        QVERIFY(sent.msecsTo(ack->timestamp()) >= 10);
        QVERIFY(sent.msecsTo(ack->timestamp()) < 10 + 1000);
        // The job runs in the pool, but both bundles must leave on the thread the twin lives in,
        // so a job may not call the manager directly.
        for (QThread* thread : manager.threads)
            QCOMPARE(thread, twin.thread());
        answer = syn->getRawData().value(QLatin1String("value")).toObject();
    } else {
        QCOMPARE(manager.variableSends.size(), 1);
        const auto& send = manager.variableSends.first();
        QVERIFY(!send.isRequest && !send.isRawData);
        QCOMPARE(send.variables.size(), 1);
        const Synchronizer::Variable& v = send.variables.first();
        QCOMPARE(v.getId(), Synchronizer::buildVarId(kTwinId, 2));
        QCOMPARE(int(v.getVal().GetType()), int(Synchronizer::Value::String));
        // The legacy reply carries the same answer as JSON text in a string value, so it is parsed
        // before the common checks.
        answer = QJsonDocument::fromJson(v.getVal().GetString().toUtf8()).object();
    }
    QCOMPARE(answer.isEmpty(), !withData);
    if (withData)
        QCOMPARE(blocksText(answer), QStringLiteral("0 1/1 - - - - 10 | 100 3/0 10 10 10 10 10 | 400 1/1 10 10 10 20 20 | "
                                                    "500 5/0 20 20 20 20 20"));
}

void TestDemoAnswers::currentValues_data()
{
    QTest::addColumn<bool>("json");
    QTest::addColumn<bool>("withCurrent");
    // In item mode this is the class the value is sent to, which also decides its type; in legacy
    // mode it is the variable index.
    QTest::addColumn<int>("out");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("sent");

    // 70000 does not fit into 16 bits, which makes the type visible: the power classes send the
    // whole int, the others an unsigned short with 70000 - 65536 = 4464.
    QTest::newRow("lighting power: the whole int") << true << true << int(ClassId::Lighting_Power) << true << "int 70000";
    QTest::newRow("dimmer power") << true << true << int(ClassId::DimmingLight_Power) << true << "int 70000";
    QTest::newRow("temperature: the low 16 bits") << true << true << int(ClassId::TemperatureSensor_Temperature)
                                                  << true << "short 4464";
    QTest::newRow("climate temperature") << true << true << int(ClassId::Climate_Temperature) << true << "short 4464";
    QTest::newRow("pressure drop") << true << true << int(ClassId::AirDifferentialPressureSensor_PressureDrop) << true
                                   << "short 4464";
    QTest::newRow("another class: nothing") << true << true << int(ClassId::DimmingLight_On) << true << "";
    QTest::newRow("no current entry: nothing") << true << false << 0 << true << "";
    QTest::newRow("legacy valid: an int at the output index") << false << true << 5 << true << "var 5 70000";
    QTest::newRow("legacy invalid: no value") << false << true << 5 << false << "var 5 none";
    QTest::newRow("legacy without current entry: index 0") << false << false << 0 << true << "var 0 70000";
}

void TestDemoAnswers::currentValues()
{
    QFETCH(bool, json);
    QFETCH(bool, withCurrent);
    QFETCH(int, out);
    QFETCH(bool, valid);
    QFETCH(QString, sent);

    BelvoTest::RecordingNavoManager manager;
    Twin twin(&manager);
    LoopbackEntries entries;
    if (withCurrent)
        entries.insert(CurrentEntry, qMakePair(-1, out));
    twin.resource = new ChartResource(&twin, entries, json, &kPlain);
    const QDateTime at = kBase.addSecs(3600);
    twin.resource->setCurrentValue(point(at, 70000, valid));
    // The current value is kept whether or not the row sends anything. The series stays empty,
    // because setCurrentValue does not record; fillCurrentValue does, as a later case shows.
    QCOMPARE(twin.resource->current().value(), 70000u);
    QCOMPARE(twin.resource->current().timestamp(), at);
    QVERIFY(twin.resource->seriesRef().isEmpty());

    QString got;
    if (!manager.synItems().isEmpty()) {
        QCOMPARE(manager.synItems().size(), 1);
        const Rozodu::SynItem* item = manager.synItems().first();
        QCOMPARE(item->get_address()->cls(), out);
        QVERIFY(item->keyValue().isNull());
        // The type is part of the result, so it goes into the text. Data of some other type would
        // leave got empty and fail the rows that expect a value.
        if (const auto* i = dynamic_cast<const Rozodu::AtomData<int>*>(item->get_data()))
            got = QStringLiteral("int %1").arg(i->value());
        else if (const auto* s = dynamic_cast<const Rozodu::AtomData<unsigned short>*>(item->get_data()))
            got = QStringLiteral("short %1").arg(s->value());
    } else if (!manager.variableSends.isEmpty()) {
        const Synchronizer::Variable& v = manager.variableSends.first().variables.first();
        // Validity travels as a flag on the variable. An invalid value is still sent, with its
        // time stamp and index but without the flag, so the number is read only when the flag is
        // set.
        const bool hasValue = v.getAttributes() & Synchronizer::VariableFlag::isValid;
        QCOMPARE(v.getTimeStamp(), at);
        got = QStringLiteral("var %1 %2")
                  .arg(Synchronizer::getVarIdx(v.getId()))
                  .arg(hasValue ? QString::number(v.getVal().GetInt()) : QStringLiteral("none"));
        QCOMPARE(Synchronizer::getDevId(v.getId()), uint(kTwinId));
    }
    QCOMPARE(got, sent);
}

void TestDemoAnswers::fillRecordsOnlyOwnValues_data()
{
    QTest::addColumn<LoopbackEntries>("entries");
    QTest::addColumn<bool>("recorded");

    // The rows differ in the input of the current entry. With -1 the resource makes its own
    // values; with 4 something commands it, and a filled value would compete with the commanded
    // one.
    QTest::newRow("nothing commands the current entry") << sensorEntries(-1) << true;
    QTest::newRow("a commanded current entry") << sensorEntries(4) << false;
    QTest::newRow("no current entry") << LoopbackEntries{} << false;
}

void TestDemoAnswers::fillRecordsOnlyOwnValues()
{
    QFETCH(LoopbackEntries, entries);
    QFETCH(bool, recorded);

    BelvoTest::RecordingNavoManager manager;
    Twin twin(&manager);
    twin.resource = new ChartResource(&twin, entries, true, &kPlain);
    // When the value is refused, all three traces are missing: no point in the series, nothing
    // sent, and the current value still invalid as at the start.
    twin.resource->fillCurrentValue(point(kBase, 29000));
    QCOMPARE(twin.resource->seriesRef().size(), recorded ? 1 : 0);
    QCOMPARE(manager.synItems().size(), recorded ? 1 : 0);
    QCOMPARE(twin.resource->current().isValid(), recorded);
}

void TestDemoAnswers::queueNext_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<bool>("armed");
    QTest::addColumn<int>("type");

    // 2000 ms itself already belongs to the coarse side; one millisecond less keeps the precise
    // timer.
    QTest::newRow("2000: coarse") << 2000 << true << int(Qt::CoarseTimer);
    QTest::newRow("1999: still precise") << 1999 << true << int(Qt::PreciseTimer);
    QTest::newRow("0: nothing") << 0 << false << -1;
    QTest::newRow("-1: nothing") << -1 << false << -1;
}

void TestDemoAnswers::queueNext()
{
    QFETCH(int, ms);
    QFETCH(bool, armed);
    QFETCH(int, type);

    ChartResource resource(nullptr, sensorEntries(), true, &kPlain);
    QCOMPARE(resource.interval(), -1);
    resource.queueNext(ms);
    // The interval is remembered even when it arms nothing, so 0 and -1 can be read back while the
    // timer stays idle. Before the first call it is -1.
    QCOMPARE(resource.interval(), ms);
    QCOMPARE(resource.tickTimer().isActive(), armed);
    if (armed) {
        QCOMPARE(int(resource.tickTimer().timerType()), type);
        QCOMPARE(resource.tickTimer().interval(), ms);
    }
}

void TestDemoAnswers::ticksRunTheClassStepAndRequeue()
{
    // Only a current entry that nothing commands drives itself.
    Ticking commanded(nullptr, sensorEntries(3), true, &kPlain);
    // The input 3 means that something commands this entry, so the call must not arm the timer. An
    // empty set of entries has nothing to fill and behaves alike.
    commanded.startAutofilling(10);
    QVERIFY(!commanded.tickTimer().isActive());
    Ticking none(nullptr, {}, true, &kPlain);
    none.startAutofilling(10);
    QVERIFY(!none.tickTimer().isActive());

    Ticking own(nullptr, sensorEntries(), true, &kPlain);
    own.startAutofilling(10);
    // The overriding step only notes the time, so reaching three ticks proves that the timer is
    // armed anew after each one.
    QTRY_VERIFY(own.ticks.size() >= 3);
    QCOMPARE(own.interval(), 10);
    QVERIFY(own.tickTimer().isActive());
    // Times are kept in whole milliseconds, so an interval of 10 ms can read as 9.
    for (int i = 1; i < own.ticks.size(); ++i)
        QVERIFY(own.ticks.at(i - 1).msecsTo(own.ticks.at(i)) >= 9);
    // Checked after the third tick of own, when a timer wrongly armed with the same 10 ms in the
    // other two would have had time to fire.
    QVERIFY(commanded.ticks.isEmpty() && none.ticks.isEmpty());
}

void TestDemoAnswers::twinDestroyedWhileJobsRun()
{
    // Stands on the stack ahead of the twin, so it outlives the twin and can still be asked what
    // was sent.
    BelvoTest::RecordingNavoManager manager;
    auto* twin = new Twin(&manager);
    twin->resource = new ChartResource(twin, sensorEntries(), true, &kPlain);
    // Long enough that the jobs are still building their answers when the twin goes.
    LbkSeries big;
    big.reserve(20000);
    // 20,000 points, 10 ms apart, fill the 200 s window. With 2000 steps of 100 ms each job has 10
    // points to work through per step.
    for (int i = 0; i < 20000; ++i)
        big.append(point(kBase.addMSecs(i * 10), unsigned(i % 1000)));
    for (const LbkPoint& p : big)
        twin->resource->append(p);
    QPointer<ChartResource> resource(twin->resource);
    for (int i = 0; i < 20; ++i)
        twin->resource->sendWrite(QUuid::createUuid(), request("candles", 0, 200000, 2000, "false"));
    delete twin;
    QVERIFY(resource.isNull());
    // Jobs still at work must finish without the resource they came from. Only then do events run
    // for 50 ms, in which a reply queued in spite of the destruction would reach the manager and
    // be counted.
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(50);
    QCOMPARE(manager.synItems().size(), 0);
    QCOMPARE(manager.ackItems().size(), 0);
}

void TestDemoAnswers::replyPendingWhenTheTwinGoes()
{
    // The answer is built and its reply queued, but no event has run when the twin goes (as at
    // the application's end): the job and everything its reply holds go with the twin at once,
    // not with a timer that only a later event loop would have freed.
    BelvoTest::RecordingNavoManager manager;
    auto* twin = new Twin(&manager);
    twin->resource = new ChartResource(twin, sensorEntries(), true, &kPlain);
    twin->resource->append(point(kBase, 500));
    // This copy lets the case watch the gate after the resource is gone; the count of holders
    // shows who has let go.
    const std::shared_ptr<ReplyGate> gate = twin->resource->replyGate();
    twin->resource->sendWrite(QUuid::createUuid(), request("candles", 0, 200000, 20, "false"));
    // Waits for the job but runs no events on this thread, so the reply is left queued and cannot
    // have been sent yet.
    QThreadPool::globalInstance()->waitForDone();
    // Held by the resource, the job awaiting its reply and this case.
    QCOMPARE(gate.use_count(), 3L);
    delete twin;
    // Read before any event has run: only this case's copy is left, so the waiting job and the
    // resource must both have let go during the delete.
    QCOMPARE(gate.use_count(), 1L);
    // The first events since the request was sent; whatever was still queued for the twin must
    // pass without a send.
    QTest::qWait(50);
    QCOMPARE(manager.synItems().size(), 0);
}

BELVO_TEST_MAIN(TestDemoAnswers)
#include "tst_demoanswers.moc"
