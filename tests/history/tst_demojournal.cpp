/*
 * Drives a history couple's journal from both ends: records go in through inserted commands or as
 * prebuilt entries, and come out as stored lists, live items and JSON answers. Tests that insert
 * commands check what is recorded and sent at once, with times bracketed by clock readings. Tests
 * that append prebuilt records use fixed times, so ranges and pages have exact results. Record
 * lists and JSON answers are both reduced to a string of ids, so one expected value serves either
 * route. The makers must be registered before a couple is built, because its resource comes from
 * them.
 */
#include "history/demo/HistoryLbkResource.h"

#include "app/AppTimer.h"
#include "entities/core/history/HistoryCouple.h"
#include "history/HistoryRegistration.h"
#include "model/journal/JournalData.h"
#include "packets/items/AckItem.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"

#include "support/MessageCapture.h"
#include "support/RecordingNavoManager.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QThreadPool>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using BelvoTest::RecordingNavoManager;
using Rozodu::ClassId;

namespace {

// Fixed origin for the prebuilt records. It carries no zone, and stamp() writes the same ISO form
// with milliseconds, so a time survives the trip through a request unchanged.
const QDateTime kBase = QDateTime::fromString(QStringLiteral("2021-06-01T10:00:00.000"), Qt::ISODateWithMs);

// The couple as the registry builds it: its resource comes from the registered maker.
struct Journal
{
    Journal() : couple(new HistoryCouple(9, QStringLiteral("History"), &manager)) {}
    // Gives null if the couple's resource is of another type; commands() checks for that before
    // using it.
    HistoryLbkResource* resource() const { return dynamic_cast<HistoryLbkResource*>(couple->getLoopbackResource()); }

    // Must stay declared before the couple: the couple is constructed with this address, and
    // members are destroyed in reverse order, so the manager outlives it.
    RecordingNavoManager manager;
    std::unique_ptr<HistoryCouple> couple;
};

// Null when the record carries no data or data of another kind. idsOf() dereferences the result
// unchecked, so it may only be given equipment records.
const Zir::JournalEquipmentRecordData* equipment(const Zir::JournalRecord& record)
{
    return dynamic_cast<const Zir::JournalEquipmentRecordData*>(record.get_data());
}

// Sets only the time and the id, which is all the range and paging tests look at. With ms 100 the
// record lies at 10:00:00.100.
JournalRecordPtr recordAt(qint64 ms, qint64 id)
{
    auto* data = new Zir::JournalEquipmentRecordData;
    data->id = id;
    JournalRecordPtr record(new Zir::JournalRecord);
    record->time = kBase.addMSecs(ms);
    record->set_data(data);
    return record;
}

// An empty list gives an empty string, which is what the rows that expect no records compare with.
QString idsOf(const JournalRecords& records)
{
    QStringList ids;
    for (const JournalRecordPtr& r : records)
        ids << QString::number(equipment(*r)->id);
    return ids.join(QLatin1Char(' '));
}

// A missing array reads as empty, giving an empty string. An entry without an id would read as 0,
// so it looks the same as the first record.
QString idsOf(const QJsonObject& answer)
{
    QStringList ids;
    for (const QJsonValue& v : answer.value(QLatin1String("journalRecords")).toArray())
        ids << QString::number(v.toObject().value(QLatin1String("data")).toObject().value(QLatin1String("id")).toInt());
    return ids.join(QLatin1Char(' '));
}

// Builds the answer directly on the calling thread, without going through __journal(), so the
// result can be compared at once with no waiting.
QJsonObject answerOf(Journal& journal, const QJsonObject& request)
{
    JournalDataSet job(journal.couple.get(), journal.resource(), int(ClassId::History_Journal), QUuid(), request);
    return job.buildJsonAnswer();
}

QString stamp(qint64 ms)
{
    return kBase.addMSecs(ms).toString(Qt::ISODateWithMs);
}

} // namespace

// Qt Test runs a slot once for each row of its matching _data slot, and each run builds a fresh
// journal, so ids start again at 0. The class is declared in a .cpp file, hence the .moc include
// at the end.
class TestDemoJournal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_timer.reset(new AppTimer);
        registerHistoryMakers();
    }

    void commands_data();
    void commands();
    void idsAndLiveForm();
    void liveFormIsTheSavedRecord();
    void selectRange_data();
    void selectRange();
    void paging_data();
    void paging();
    void replies_data();
    void replies();
    void withoutChartEntryNothingHappens();
    void coupleDestroyedWhileJobsRun();

private:
    // Kept as a member so that it lives through all the tests, not just initTestCase().
    std::unique_ptr<AppTimer> m_timer;
};

// In the engineryType column "-" stands for a null type on the record. An empty unit is a
// different case: the metrics row has a type but an empty unit.
void TestDemoJournal::commands_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<QJsonObject>("command");
    QTest::addColumn<QString>("engineryType");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QJsonObject>("data");

    const QJsonObject on{{"value", true}};
    QTest::newRow("type and unit from the two parts")
        << int(ClassId::DimmingLight_On) << on << "DimmingLight" << "On" << on;
    QTest::newRow("metrics: an empty unit") << int(ClassId::Indicator_Metrics) << QJsonObject{{"value", 5}}
                                            << "Indicator" << "" << QJsonObject{{"value", 5}};
    QTest::newRow("one part: Unknown, no enginery type") << int(ClassId::Lighting) << on << "-" << "Unknown" << on;
    QTest::newRow("a first part that names no enginery type")
        << int(ClassId::History_Journal) << on << "-" << "Journal" << on;
    QTest::newRow("a class id without name") << 12345 << on << "-" << "Unknown" << on;
    QTest::newRow("only the value is kept") << int(ClassId::DimmingLight_On)
                                            << QJsonObject{{"value", 40}, {"ramp", 3}} << "DimmingLight" << "On"
                                            << QJsonObject{{"value", 40}};
    QTest::newRow("no value: an empty object") << int(ClassId::DimmingLight_On) << QJsonObject{{"ramp", 3}}
                                               << "DimmingLight" << "On" << QJsonObject{};
}

void TestDemoJournal::commands()
{
    QFETCH(int, function);
    QFETCH(QJsonObject, command);
    QFETCH(QString, engineryType);
    QFETCH(QString, unit);
    QFETCH(QJsonObject, data);

    Journal journal;
    QVERIFY(journal.resource());
    // Lower bound for the record's time. The upper bound is read after the insert, so the stamp
    // must fall between the two.
    const QDateTime before = QDateTime::currentDateTime();
    // Through the interface the light twins hold.
    journal.couple->getLoopbackResource()->insertCommand(31, ClassId::Enum(function), command);
    const JournalRecords records = journal.resource()->records();
    QCOMPARE(records.size(), 1);
    const Zir::JournalRecord& record = *records.first();
    QVERIFY(record.time >= before && record.time <= QDateTime::currentDateTime());
    QCOMPARE(record.type, Zir::JournalRecordType::Equipment);
    const auto* e = equipment(record);
    QVERIFY(e);
    QCOMPARE(e->type, -1);
    QCOMPARE(e->get_engineryID()->value(), 31);
    // Turns the enum value back into its key name, or "-" for null, so that both cases fit the one
    // text column.
    QCOMPARE(e->get_engineryType() ? QString::fromLatin1(QMetaEnum::fromType<Zir::EngineryType::Enum>().valueToKey(
                                         e->get_engineryType()->value()))
                                   : QStringLiteral("-"),
             engineryType);
    QCOMPARE(e->unit, unit);
    QCOMPARE(e->data, data);
    // These fields must be null, not merely hold empty values.
    QVERIFY(!e->get_locationID() && !e->get_duvovodazType() && !e->get_sender());
    QVERIFY(!e->invalid);
}

void TestDemoJournal::idsAndLiveForm()
{
    Journal journal;
    QCOMPARE(journal.resource()->nextId(), 0);
    QVERIFY(!journal.resource()->currentRecord());
    const QDateTime before = QDateTime::currentDateTime();
    for (int i = 0; i < 3; ++i)
        journal.resource()->insertCommand(5, ClassId::DimmingLight_On, {{"value", i}});
    const QDateTime after = QDateTime::currentDateTime();

    QCOMPARE(idsOf(journal.resource()->records()), QStringLiteral("0 1 2"));
    QCOMPARE(journal.resource()->nextId(), 3);
    // The current record is the live form, whose id is the bitwise complement of the stored one:
    // ~2 is -3.
    QCOMPARE(equipment(*journal.resource()->currentRecord())->id, qint64(-3));

    const QVector<Rozodu::SynItem*> items = journal.manager.synItems();
    QCOMPARE(items.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const Rozodu::SynItem* item = items.at(i);
        QCOMPARE(item->get_address()->cls(), int(ClassId::History_Current));
        // A live item answers no request, so its key is null, unlike the items checked in
        // replies().
        QVERIFY(item->keyValue().isNull());
        QCOMPARE(item->action(), Rozodu::Action::state);
        QVERIFY(!(item->flags() & Rozodu::ActionMode::inconsistent));
        // Live items are stamped 120 ms ahead of the clock, so both bounds move by the same
        // amount.
        QVERIFY(item->timestamp() >= before.addMSecs(120) && item->timestamp() <= after.addMSecs(120));
        const QJsonObject live = item->getRawData().value(QLatin1String("value")).toObject();
        // The complement gives -1, -2, -3 for stored ids 0, 1, 2. Plain negation would leave 0
        // unchanged, and the first live record would share its id with the stored one.
        QCOMPARE(live.value(QLatin1String("data")).toObject().value(QLatin1String("id")).toInt(), ~i);
    }
    // A period query returns the stored form.
    QCOMPARE(idsOf(answerOf(journal, {})), QStringLiteral("0 1 2"));
}

// The live text of every command is what the live form of the record saves, whichever device,
// function and value came before it.
void TestDemoJournal::liveFormIsTheSavedRecord()
{
    Journal journal;
    // The order matters: one function with changing values, then other functions, a command
    // without a value, a string and a nested object. The last entry repeats the first, so anything
    // carried over from an earlier command would show.
    const QVector<QPair<int, QJsonObject>> commands{
        {int(ClassId::DimmingLight_BrightnessLevel), {{"value", 70}}},
        {int(ClassId::DimmingLight_BrightnessLevel), {{"value", 30}}},
        {int(ClassId::DimmingLight_BrightnessLevel), {{"value", 0}}},
        {int(ClassId::DimmingLight_On), {{"value", true}}},
        {int(ClassId::DimmingLight_BrightnessLevel), {{"ramp", 3}}},
        {int(ClassId::Indicator_Metrics), {{"value", "on"}}},
        {int(ClassId::Lighting), {{"value", QJsonObject{{"level", 5}}}}},
        {int(ClassId::DimmingLight_BrightnessLevel), {{"value", 70}}},
    };
    int sent = 0;
    for (int i = 0; i < commands.size(); ++i) {
        // Cycles through devices 3, 4, 5, so neighbouring commands always differ in device.
        // Entries 0 and 7 have the same value but come from devices 3 and 4.
        const int device = 3 + i % 3;
        journal.resource()->insertCommand(device, ClassId::Enum(commands.at(i).first), commands.at(i).second);
        const QVector<Rozodu::SynItem*> items = journal.manager.synItems();
        QCOMPARE(items.size(), ++sent);
        const QJsonObject live = items.last()->getRawData().value(QLatin1String("value")).toObject();
        // The expected side is a fresh save() of the current record, so the sent item must match
        // it in full, id included.
        QCOMPARE(live, journal.resource()->currentRecord()->save());
        QCOMPARE(QJsonDocument(live).toJson(), QJsonDocument(journal.resource()->currentRecord()->save()).toJson());
        QCOMPARE(equipment(*journal.resource()->records().last())->get_engineryID()->value(), device);
    }
    // Equal values are stored equal, and the record of a value does not change with later ones.
    const JournalRecords records = journal.resource()->records();
    QCOMPARE(equipment(*records.at(0))->data, equipment(*records.at(7))->data);
    QCOMPARE(equipment(*records.at(1))->data, (QJsonObject{{"value", 30}}));
    QCOMPARE(equipment(*records.at(2))->data, (QJsonObject{{"value", 0}}));
    // Entry 4 had no value, so its data is empty and must not repeat the true of the entry before
    // it.
    QCOMPARE(equipment(*records.at(4))->data, QJsonObject());
    QCOMPARE(equipment(*records.at(5))->data, (QJsonObject{{"value", "on"}}));
}

void TestDemoJournal::selectRange_data()
{
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("to");
    QTest::addColumn<QString>("ids");

    // Records 0..4 at 0, 100, 100, 200, 300 ms; -1 for an invalid end.
    QTest::newRow("both ends inclusive") << qint64(100) << qint64(200) << "1 2 3";
    // The end is inclusive and two records share 100 ms, so both 1 and 2 belong to the result.
    QTest::newRow("open start") << qint64(-1) << qint64(100) << "0 1 2";
    QTest::newRow("open end") << qint64(200) << qint64(-1) << "3 4";
    QTest::newRow("no times: everything") << qint64(-1) << qint64(-1) << "0 1 2 3 4";
    // Misses the records at 100 and 200 by one millisecond on each side.
    QTest::newRow("between records") << qint64(101) << qint64(199) << "";
    // A reversed range selects nothing; the ends are not swapped.
    QTest::newRow("end before start") << qint64(300) << qint64(100) << "";
}

// Checks each range twice, on the resource itself and through a JSON request, so the two routes
// must agree.
void TestDemoJournal::selectRange()
{
    QFETCH(qint64, from);
    QFETCH(qint64, to);
    QFETCH(QString, ids);

    Journal journal;
    const qint64 at[] = {0, 100, 100, 200, 300};
    for (int i = 0; i < 5; ++i)
        journal.resource()->append(recordAt(at[i], i));
    // A negative number becomes an invalid QDateTime, which selectRange() takes as an open end.
    const auto time = [](qint64 ms) { return ms < 0 ? QDateTime() : kBase.addMSecs(ms); };
    QCOMPARE(idsOf(journal.resource()->selectRange(time(from), time(to))), ids);

    QJsonObject request;
    // An open end is expressed by leaving the key out. With both ends open the request is an empty
    // object and returns everything.
    if (from >= 0)
        request.insert(QStringLiteral("startTime"), stamp(from));
    if (to >= 0)
        request.insert(QStringLiteral("endTime"), stamp(to));
    QCOMPARE(idsOf(answerOf(journal, request)), ids);
}

void TestDemoJournal::paging_data()
{
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    // Covers all 250 records: they lie one second apart, so the last is at 249000 ms.
    const QJsonObject period{{"startTime", stamp(0)}, {"endTime", stamp(250000)}, {"timeDirection", "ASC"}};
    const auto with = [&](std::initializer_list<QPair<QString, QJsonValue>> more) {
        QJsonObject r = period;
        for (const auto& m : more)
            r.insert(m.first, m.second);
        return r;
    };
    QTest::newRow("first page") << with({{"limit", 100}}) << 100 << 0 << 99;
    QTest::newRow("second page") << with({{"limit", 100}, {"offset", 100}}) << 100 << 100 << 199;
    // Only 250 - 200 = 50 records remain, fewer than the limit.
    QTest::newRow("third page: the rest") << with({{"limit", 100}, {"offset", 200}}) << 50 << 200 << 249;
    // With a count of 0 the -1 entries are never compared.
    QTest::newRow("beyond the end") << with({{"limit", 100}, {"offset", 300}}) << 0 << -1 << -1;
    QTest::newRow("no limit: all") << period << 250 << 0 << 249;
    // Takes records from the end of the period but keeps ascending order: 240 to 249, not 249 down
    // to 240.
    QTest::newRow("last: the newest, oldest first") << with({{"limit", 10}, {"last", true}}) << 10 << 240 << 249;
    QTest::newRow("last without times") << QJsonObject{{"limit", 3}, {"last", true}} << 3 << 247 << 249;
}

void TestDemoJournal::paging()
{
    QFETCH(QJsonObject, request);
    QFETCH(int, count);
    QFETCH(int, first);
    QFETCH(int, last);

    Journal journal;
    for (int i = 0; i < 250; ++i)
        journal.resource()->append(recordAt(i * 1000, i));
    // Splitting an empty string would otherwise give one empty part, and an empty page would count
    // as 1.
    const QStringList ids = idsOf(answerOf(journal, request)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QCOMPARE(ids.size(), count);
    if (count) {
        QCOMPARE(ids.first().toInt(), first);
        QCOMPARE(ids.last().toInt(), last);
    }
}

void TestDemoJournal::replies_data()
{
    QTest::addColumn<bool>("withKey");
    QTest::newRow("the request's key is echoed") << true;
    QTest::newRow("no key, none in the answer") << false;
}

void TestDemoJournal::replies()
{
    QFETCH(bool, withKey);

    Journal journal;
    journal.resource()->insertCommand(5, ClassId::DimmingLight_On, {{"value", 1}});
    // Drops the live item sent by the insert, so the counts below cover only the reply.
    journal.manager.clear();
    // Two separate keys: the item key must come back on both the acknowledgement and the answer
    // item, while the request key belongs inside the answer's JSON.
    const QUuid itemKey = QUuid::createUuid();
    const QUuid requestKey = QUuid::createUuid();
    QJsonObject request;
    if (withKey)
        request.insert(QStringLiteral("key"), requestKey.toString());
    journal.couple->__journal(itemKey, request);
    // The reply arrives later, so this keeps the event loop running until the answer item is
    // there. The acknowledgement is then expected without any further wait.
    QTRY_COMPARE(journal.manager.synItems().size(), 1);
    QCOMPARE(journal.manager.ackItems().size(), 1);
    const Rozodu::AckItem* ack = journal.manager.ackItems().first();
    const Rozodu::SynItem* syn = journal.manager.synItems().first();
    QCOMPARE(ack->keyValue(), itemKey);
    QCOMPARE(syn->keyValue(), itemKey);
    QCOMPARE(ack->get_address()->cls(), int(ClassId::History_Journal));
    QCOMPARE(syn->get_address()->cls(), int(ClassId::History_Journal));
    // Stamped 10 and 40 ms ahead, one after the other: the clock may go on between them.
    const qint64 apart = ack->timestamp().msecsTo(syn->timestamp());
    // 40 - 10 = 30 ms is the least distance; the extra 200 ms allows for a slow machine between
    // the two stamps.
    QVERIFY2(apart >= 30 && apart < 30 + 200, qPrintable(QString::number(apart)));
    const QJsonObject answer = syn->getRawData().value(QLatin1String("value")).toObject();
    QCOMPARE(answer.contains(QLatin1String("key")), withKey);
    if (withKey)
        QCOMPARE(answer.value(QLatin1String("key")).toString(), requestKey.toString());
    QCOMPARE(idsOf(answer), QStringLiteral("0"));

    BelvoTest::MessageCapture capture(false);
    journal.resource()->startAutofilling(1000);
    QCOMPARE(capture.count(QtCriticalMsg, QStringLiteral("autofilling disabled")), 1);
}

void TestDemoJournal::withoutChartEntryNothingHappens()
{
    RecordingNavoManager manager;
    HistoryCouple couple(9, QStringLiteral("History"), &manager);
    // Built directly with an empty second argument instead of by the registered maker, which is
    // what sets it apart from the resource in Journal.
    HistoryLbkResource bare(&couple, {});
    bare.sendWrite(QUuid::createUuid(), {});
    // Waits for the pool first and then lets the event loop run, since checking at once would pass
    // even if an item were still on its way.
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(20);
    QVERIFY(manager.synItems().isEmpty());
    QVERIFY(manager.ackItems().isEmpty());
}

void TestDemoJournal::coupleDestroyedWhileJobsRun()
{
    auto journal = std::make_unique<Journal>();
    for (int i = 0; i < 2000; ++i)
        journal->resource()->append(recordAt(i, i));
    // Stays valid after the reset below, which destroys only the couple and not the Journal that
    // holds the manager.
    RecordingNavoManager& manager = journal->manager;
    for (int i = 0; i < 20; ++i)
        journal->couple->__journal(QUuid::createUuid(), {});
    // Follows the 20 requests with no turn of the event loop in between, so the couple goes while
    // their work may still be queued or running over the 2000 records.
    journal->couple.reset();
    // Order matters: the jobs have to finish before the event loop runs, so that whatever they
    // posted gets its chance to be delivered before the lists are checked.
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(50);
    QVERIFY(manager.synItems().isEmpty());
    QVERIFY(manager.ackItems().isEmpty());
}

BELVO_TEST_MAIN(TestDemoJournal)
#include "tst_demojournal.moc"
