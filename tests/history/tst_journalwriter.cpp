// The journal writer behind a real assistant of the real history entity: the requests it builds,
// its paging and countdown with real timers, its merge of pages and live records.
#include "JournalFixture.h"

#include "history/journal/JournalAssistant.h"
#include "history/journal/JournalDSrcWriter.h"

#include "app/settings/CoreOptions.h"

#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QSignalSpy>

using namespace JournalTest;
using Vesk::Orvel::System::CoreOptions;

namespace {

// The two marks of the countdown: kMax is reported when a query goes out, kMin when its time runs
// out. A finished query reports 0.
constexpr int kMax = JournalDSrcWriter::kQuerySent;
constexpr int kMin = JournalDSrcWriter::kTimedOut;

// "id@seconds[:unit]" records, "-" for an id: one without identity.
JournalDSrcWriter::Records parse(const QString& text)
{
    // An empty text gives an empty list, which merge() uses for a writer that holds nothing yet.
    JournalDSrcWriter::Records out;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Each word must contain an '@', since the part after it is read without a check.
        const QStringList idRest = word.split(QLatin1Char('@'));
        const QStringList secondsUnit = idRest.at(1).split(QLatin1Char(':'));
        // Only a lone "-" means no identity; "-6@5" is the record with id -6, the live form of id
        // 5.
        const bool withIdentity = idRest.at(0) != QLatin1String("-");
        auto* made = new Vesk::Orvel::Zir::JournalRecord;
        made->fill(record(withIdentity ? idRest.at(0).toLongLong() : 0, secondsUnit.at(0).toInt(),
                          secondsUnit.value(1), withIdentity));
        out.append(JournalDSrcWriter::Record(made));
    }
    return out;
}

// Tells a missing offset from an offset of 0, which toInt() alone would both turn into 0.
QString offsetOf(const QJsonObject& request)
{
    return request.contains("offset") ? QString::number(request.value("offset").toInt()) : QStringLiteral("-");
}

} // namespace

class TestJournalWriter : public QObject
{
    Q_OBJECT

    CoreOptions* m_options = nullptr;

    // A history entity with a view's assistant and a model attached to it.
    struct Attached
    {
        // Members are destroyed in reverse order, so the model goes before the view and the
        // history entity it was attached to.
        History history;
        QObject view;
        Model model;
        JournalAssistant* assistant = nullptr;

        // With active true the model asks for the period from..to, otherwise for the latest
        // records. The first request leaves inside this constructor, so options that should affect
        // it must be set before.
        explicit Attached(bool active, const QDateTime& from = at(0), const QDateTime& to = at(3600))
        {
            assistant = history.entity->assistant(&view);
            model.attach(assistant, active, from, to);
        }
    };

private Q_SLOTS:
    void initTestCase() { m_options = new CoreOptions(this); }
    // Runs before every data row, so a limit or timeout changed by one row does not reach the
    // next.
    void init()
    {
        m_options->setUseInternalChartKey(true);
        m_options->setPageQueryLimit(100);
        m_options->setRawQueryLimit(1000);
        m_options->setPendingQueryTimeout(30000);
    }

    void requests_data();
    void requests();
    void startReportsInOrder();
    void paging_data();
    void paging();
    void timeOut_data();
    void timeOut();
    void limitsAreReadAtEachUse();
    void limitsBelowOne_data();
    void limitsBelowOne();
    void liveRecords_data();
    void liveRecords();
    void emptyCurrentRecordAddsNothing();
    void merge_data();
    void merge();
    void oneSharedList();
};

void TestJournalWriter::requests_data()
{
    QTest::addColumn<bool>("period");
    QTest::addColumn<bool>("withKey");
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");

    // Four kinds of request, each with and without key, make eight rows. The rows for the latest
    // records pass valid dates too, to show that these stay out of the request.
    for (bool withKey : {true, false}) {
        const char* key = withKey ? "key" : "no key";
        QTest::addRow("period, %s", key) << true << withKey << at(0) << at(3600);
        QTest::addRow("latest, %s", key) << false << withKey << at(0) << at(3600);
        QTest::addRow("period without start, %s", key) << true << withKey << QDateTime() << at(3600);
        QTest::addRow("period without end, %s", key) << true << withKey << at(0) << QDateTime();
    }
}

void TestJournalWriter::requests()
{
    QFETCH(bool, period);
    QFETCH(bool, withKey);
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);

    // Must come before the model is attached, because attaching already builds and sends the
    // request.
    m_options->setUseInternalChartKey(withKey);
    Attached a(period, from, to);
    QJsonObject expected{{"timeDirection", "ASC"}};
    // A period takes the page limit and whichever of its two ends is valid; the latest records
    // take the raw limit and the "last" flag.
    if (period) {
        expected.insert("limit", 100);
        if (from.isValid())
            expected.insert("startTime", from.toString(Qt::ISODateWithMs));
        if (to.isValid())
            expected.insert("endTime", to.toString(Qt::ISODateWithMs));
    } else {
        expected.insert("limit", 1000);
        expected.insert("last", true);
    }
    // The key differs from writer to writer, so the expected value can only be read from the
    // writer itself.
    if (withKey)
        expected.insert("key", a.model.writer()->key().toString(QUuid::WithBraces));
    // Comparing the whole list also proves that just one request left and that it has no further
    // member, such as an offset.
    QCOMPARE(a.history.requests(), QVector<QJsonObject>{expected});
}

void TestJournalWriter::startReportsInOrder()
{
    // Attached is not used here: onReport has to be in place before attach(), or the first reports
    // would be missed.
    History history;
    QObject view;
    Model model;
    QStringList seen;
    // Each entry gives the running number of the report and how many requests had left by then,
    // which ties the two kinds of report to the moment of sending.
    model.onReport = [&] {
        seen.append(QStringLiteral("%1 after %2 requests").arg(model.changes.size() + model.countDowns.size())
                        .arg(history.requests().size()));
    };
    model.attach(history.entity->assistant(&view), true, at(0), at(60));
    // The list is emptied before the request leaves; the countdown starts once it has.
    QCOMPARE(model.changes, QStringList{"clear"});
    QCOMPARE(model.countDowns, QVector<int>{kMax});
    QCOMPARE(seen, (QStringList{"1 after 0 requests", "2 after 1 requests"}));
}

void TestJournalWriter::paging_data()
{
    QTest::addColumn<bool>("period");
    QTest::addColumn<QVector<int>>("pages");
    QTest::addColumn<QVector<int>>("countDowns");
    QTest::addColumn<QStringList>("offsets");
    QTest::addColumn<QStringList>("changes");

    // A change reads as sign, first index and count: "+100 40" is 40 records inserted at index
    // 100. The countdown is kMax less the records held, until a page below the limit of 100 ends
    // it with 0.
    QTest::newRow("period, a full page then 40") << true << QVector<int>{100, 40}
                                                 << QVector<int>{kMax, kMax - 100, 0} << QStringList{"-", "100"}
                                                 << QStringList{"clear", "+0 100", "+100 40"};
    // When the total is an exact multiple of the limit, only an empty page can show the end. It
    // finishes the countdown but reports no change.
    QTest::newRow("period, a full page then none") << true << QVector<int>{100, 0}
                                                   << QVector<int>{kMax, kMax - 100, 0} << QStringList{"-", "100"}
                                                   << QStringList{"clear", "+0 100"};
    // The offset is the number of records held, not a page number: 100 after the first page and
    // 200 after the second.
    QTest::newRow("period, two full pages") << true << QVector<int>{100, 100, 1}
                                            << QVector<int>{kMax, kMax - 100, kMax - 200, 0}
                                            << QStringList{"-", "100", "200"}
                                            << QStringList{"clear", "+0 100", "+100 100", "+200 1"};
    QTest::newRow("period, an empty answer") << true << QVector<int>{0} << QVector<int>{kMax, 0} << QStringList{"-"}
                                             << QStringList{"clear"};
    QTest::newRow("latest, an answer") << false << QVector<int>{5} << QVector<int>{kMax, 0} << QStringList{"-"}
                                       << QStringList{"clear", "+0 5"};
    // A query for the latest records is done after one answer; 100 records would be a full page
    // only for a period.
    QTest::newRow("latest, a page-sized answer asks no more")
        << false << QVector<int>{100} << QVector<int>{kMax, 0} << QStringList{"-"} << QStringList{"clear", "+0 100"};
    QTest::newRow("latest, an empty answer") << false << QVector<int>{0} << QVector<int>{kMax, 0} << QStringList{"-"}
                                             << QStringList{"clear"};
}

void TestJournalWriter::paging()
{
    QFETCH(bool, period);
    QFETCH(QVector<int>, pages);
    QFETCH(QVector<int>, countDowns);
    QFETCH(QStringList, offsets);
    QFETCH(QStringList, changes);

    Attached a(period);
    int held = 0;
    // Each page continues the ids and seconds of the one before: with 100 held, the next starts at
    // id 101 and second 100, so it is appended.
    for (int size : pages) {
        a.history.answerWith(answer(records(size, held + 1, held), a.model.writer()->key()));
        held += size;
    }
    QCOMPARE(a.model.countDowns, countDowns);
    QCOMPARE(a.model.changes, changes);
    QStringList sent;
    // For the latest records startTime is missing on both sides, and two undefined values compare
    // equal.
    for (const QJsonObject& request : a.history.requests()) {
        sent.append(offsetOf(request));
        // Every page of one period asks for the same period.
        QCOMPARE(request.value("startTime"), a.history.requests().first().value("startTime"));
    }
    QCOMPARE(sent, offsets);
    QCOMPARE(a.model.writer()->getRecords()->size(), held);
}

void TestJournalWriter::timeOut_data()
{
    QTest::addColumn<int>("periodChanges");
    QTest::newRow("one query") << 1;
    QTest::newRow("two period changes before any answer") << 2;
}

void TestJournalWriter::timeOut()
{
    QFETCH(int, periodChanges);

    // Shortens the 30 seconds set by init(), and has to be set before the first query starts its
    // timer.
    m_options->setPendingQueryTimeout(200);
    Attached a(true);
    // Counts from 1 because Attached has already sent the first query.
    for (int i = 1; i < periodChanges; ++i)
        a.model.showPeriod(at(i), at(3600));
    const QVector<int> sent(periodChanges, kMax);
    QCOMPARE(a.model.countDowns, sent);
    // Two unanswered queries still give a single kMin: the newer query takes the place of the
    // older one, and so does its wait.
    QTRY_COMPARE(a.model.countDowns, sent + QVector<int>{kMin});
    // Once, whatever waits longer.
    idle(500);
    QCOMPARE(a.model.countDowns, sent + QVector<int>{kMin});
    QStringList cleared;
    for (int i = 0; i < periodChanges; ++i)
        cleared.append("clear");
    // Running out of time changes no records; the only reports are the clearings at the start of
    // each query.
    QCOMPARE(a.model.changes, cleared);
    QVERIFY(a.model.writer()->getRecords()->isEmpty());

    // A late answer is still taken.
    a.history.answerWith(answer(records(3)));
    QCOMPARE(a.model.describeRecords(), (QStringList{"1@0", "2@1", "3@2"}));
    // The late answer has 3 records, below the page limit, so the query ends with 0 even after
    // kMin was reported.
    QCOMPARE(a.model.countDowns, (sent + QVector<int>{kMin, 0}));
}

void TestJournalWriter::limitsAreReadAtEachUse()
{
    // The first request leaves with the limit of 100 from init(); the later settings can only show
    // in the requests that follow.
    Attached a(true);
    m_options->setPageQueryLimit(50);
    // 100 records are a full page, so a second request leaves with the new limit 50 and offset
    // 100.
    a.history.answerWith(answer(records(100)));
    m_options->setPageQueryLimit(60);
    // 60 records reach the limit of 60, so a third request leaves with offset 160. The 59 records
    // after it fall short and end the query.
    a.history.answerWith(answer(records(60, 101, 100)));
    a.history.answerWith(answer(records(59, 161, 160)));
    QStringList limits;
    for (const QJsonObject& request : a.history.requests())
        limits.append(QStringLiteral("%1/%2").arg(request.value("limit").toInt()).arg(offsetOf(request)));
    QCOMPARE(limits, (QStringList{"100/-", "50/100", "60/160"}));
    QCOMPARE(a.model.countDowns, (QVector<int>{kMax, kMax - 100, kMax - 160, 0}));
}

void TestJournalWriter::limitsBelowOne_data()
{
    QTest::addColumn<bool>("period");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("used");
    QTest::addColumn<QString>("warning");

    // A value below 1 is replaced by 100 for pages and by 1000 for the latest records, and the
    // warning names both the bad value and the replacement.
    QTest::newRow("page limit 0") << true << 0 << 100 << "journal page limit 0 is below 1; 100 is used";
    QTest::newRow("page limit -5") << true << -5 << 100 << "journal page limit -5 is below 1; 100 is used";
    QTest::newRow("raw limit 0") << false << 0 << 1000 << "journal raw limit 0 is below 1; 1000 is used";
    QTest::newRow("raw limit -1") << false << -1 << 1000 << "journal raw limit -1 is below 1; 1000 is used";
}

void TestJournalWriter::limitsBelowOne()
{
    QFETCH(bool, period);
    QFETCH(int, value);
    QFETCH(int, used);
    QFETCH(QString, warning);

    if (period)
        m_options->setPageQueryLimit(value);
    else
        m_options->setRawQueryLimit(value);
    // The options keep the bad value as it was set; the replacement happens where the writer reads
    // it.
    QCOMPARE(period ? m_options->pageQueryLimit() : m_options->rawQueryLimit(), value);
    // The capture must exist before Attached, whose constructor sends the request and so causes
    // the warning.
    BelvoTest::MessageCapture cap;
    Attached a(period);
    QCOMPARE(a.history.requests().size(), 1);
    QCOMPARE(a.history.requests().first().value("limit").toInt(), used);
    QVERIFY(cap.texts(QtWarningMsg).contains(warning));
    // A short page ends the query instead of asking for the next for ever.
    a.history.answerWith(answer(records(40)));
    // The 40 records are measured against the replacement of 100, so they count as a short page.
    QCOMPARE(a.model.countDowns, (QVector<int>{kMax, 0}));
    QCOMPARE(a.history.requests().size(), 1);
}

void TestJournalWriter::liveRecords_data()
{
    QTest::addColumn<bool>("period");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("changes");

    // Both live records are ignored for a period: the list and the reports stay as the first
    // answer left them.
    QTest::newRow("a period shows none") << true << QStringList{"1@0", "2@1", "3@2"}
                                         << QStringList{"clear", "+0 3"};
    // ~10 is new and last; ~0 is the live form of the held record 0, which keeps its id.
    QTest::newRow("the latest records take each") << false << QStringList{"0@0:live", "2@1", "3@2", "-11@5:live"}
                                                  << QStringList{"clear", "+0 3", "+3 1", "-0 1", "+0 1"};
}

void TestJournalWriter::liveRecords()
{
    QFETCH(bool, period);
    QFETCH(QStringList, records);
    QFETCH(QStringList, changes);

    Attached a(period);
    // Id 0 is the edge case of the live form: ~0 is -1, still negative, so even record 0 has a
    // live form of its own.
    QJsonArray first{record(0, 0), record(2, 1), record(3, 2)};
    // A period gets ids 1 to 3 instead. The function needs its namespace here because the fetched
    // column named records hides it.
    if (period)
        first = JournalTest::records(3, 1, 0);
    a.history.answerWith(answer(first));
    // ~10 is -11. No held record is its counterpart and second 5 lies behind the last one, so it
    // is appended at index 3 with its negative id.
    a.history.liveRecord(record(~qint64(10), 5, "live"));
    // At second 0 it meets the held record 0: that one is taken out at index 0 and the live form
    // put in its place under id 0.
    a.history.liveRecord(record(~qint64(0), 0, "live"));
    QCOMPARE(a.model.describeRecords(), records);
    QCOMPARE(a.model.changes, changes);
}

void TestJournalWriter::emptyCurrentRecordAddsNothing()
{
    Attached a(false);
    a.history.answerWith(answer(records(2)));
    // ~7 is -8, a record without counterpart, so the list grows to three before the channel is
    // reset.
    a.history.liveRecord(record(~qint64(7), 9));
    const QStringList held = a.model.describeRecords();
    QCOMPARE(held, (QStringList{"1@0", "2@1", "-8@9"}));
    // Made after the live record, so that it counts the signal of the reset alone.
    QSignalSpy reset(a.history.entity->current(), &Vesk::Orvel::IStoredChannel::permanent);
    // As after a reconnect: the channel goes back to its empty value and says so.
    a.history.entity->current()->generalReset();
    // Proves that the signal really went out; otherwise an unchanged list would say nothing about
    // how an empty value is handled.
    QCOMPARE(reset.count(), 1);
    QVERIFY(a.history.entity->current()->stored().isEmpty());
    QCOMPARE(a.model.describeRecords(), held);
    // The three are the clearing, the first answer and the live record; the reset adds no fourth.
    QCOMPARE(a.model.changes.size(), 3);
}

void TestJournalWriter::merge_data()
{
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QStringList>("changes");

    // With nothing held, the page goes in whole and there is no removal to report.
    QTest::newRow("first answer") << "" << "1@1 2@2 3@3" << QStringList{"1@1", "2@2", "3@3"} << QStringList{"+0 3"};
    QTest::newRow("all after the last held") << "1@1 2@2" << "3@3 4@4"
                                             << QStringList{"1@1", "2@2", "3@3", "4@4"} << QStringList{"+2 2"};
    // The insert position follows the time, not the order of arrival: second 1 goes in front of
    // second 5, at index 0.
    QTest::newRow("all before the first held") << "5@5" << "1@1" << QStringList{"1@1", "5@5"}
                                               << QStringList{"+0 1"};
    // A page replaces the held records between its first and last time. Seconds 2 to 3 cover
    // indexes 1 and 2, so two records leave and the three of the page go in at index 1.
    QTest::newRow("a middle range") << "1@1 2@2 3@3 4@4 5@5" << "2@2:n 3@3:n 9@3:n"
                                    << QStringList{"1@1", "2@2:n", "3@3:n", "9@3:n", "4@4", "5@5"}
                                    << QStringList{"-1 2", "+1 3"};
    // 7@2 lies inside the page's range of 2 to 3 but is not in the page. It is removed with the
    // range and put back behind the page's records of second 2, so one leaves and four enter.
    QTest::newRow("a held record without counterpart survives after its time")
        << "1@1 7@2 4@4" << "2@2 8@2 3@3" << QStringList{"1@1", "2@2", "8@2", "7@2", "3@3", "4@4"}
        << QStringList{"-1 1", "+1 4"};
    // -6 is ~5, so at the same second both are one record. The page wins, and the live form gives
    // way to the stored one.
    QTest::newRow("held live, page stored") << "-6@5:live" << "5@5:stored" << QStringList{"5@5:stored"}
                                            << QStringList{"-0 1", "+0 1"};
    // The other way round the page's content wins as well, but the record keeps the stored id 5
    // instead of -6.
    QTest::newRow("held stored, page live") << "5@5:stored" << "-6@5:live" << QStringList{"5@5:live"}
                                            << QStringList{"-0 1", "+0 1"};
    // Identity is the id together with the time. No held record lies at second 5, so nothing is
    // removed and the new one goes between seconds 4 and 6.
    QTest::newRow("one id at two times is two records") << "5@4 9@6" << "5@5" << QStringList{"5@4", "5@5", "9@6"}
                                                         << QStringList{"+1 1"};
    // The range is 4 to 5, so only 2@5 at index 1 is replaced, while seconds 1 and 9 stay where
    // they are.
    QTest::newRow("records outside the range untouched") << "1@1 2@5 3@9" << "4@4 2@5:n"
                                                         << QStringList{"1@1", "4@4", "2@5:n", "3@9"}
                                                         << QStringList{"-1 1", "+1 2"};
    // Both held records lie at second 5 and are removed. Neither has a counterpart in the page, so
    // both return behind the page's record and three go in.
    QTest::newRow("records without identity never match") << "-@5 5@5" << "-@5"
                                                           << QStringList{"-@5", "-@5", "5@5"}
                                                           << QStringList{"-0 2", "+0 3"};
}

void TestJournalWriter::merge()
{
    QFETCH(QString, held);
    QFETCH(QString, page);
    QFETCH(QStringList, list);
    QFETCH(QStringList, changes);

    Model model;
    // The writer stands alone here, without an assistant, since merging needs no request and no
    // answer.
    JournalDSrcWriter writer(&model, nullptr, QUuid::createUuid());
    JournalDSrcWriter::Records start = parse(held);
    // Builds the held list through the same merge, which for the first row also tries an empty
    // list.
    writer.mergeNewRecords(start);
    // Connected only after the held list is in place, so its own report is not among the changes
    // compared.
    QSignalSpy spy(&writer, &JournalDSrcWriter::recordsChanged);
    JournalDSrcWriter::Records incoming = parse(page);
    writer.mergeNewRecords(incoming);
    QCOMPARE(describe(writer.getRecords().data()), list);
    QStringList reported;
    // The signal carries whether records were added, the first index and the count, in this order.
    for (const QList<QVariant>& args : spy)
        reported.append(QStringLiteral("%1%2 %3")
                            .arg(args.at(0).toBool() ? '+' : '-')
                            .arg(args.at(1).toInt())
                            .arg(args.at(2).toInt()));
    QCOMPARE(reported, changes);
}

void TestJournalWriter::oneSharedList()
{
    Attached a(false);
    a.history.answerWith(answer(records(2)));
    // Keeps the list itself, not a copy: the next answer is merged into the same object and shows
    // through this pointer.
    const QSharedPointer<JournalDSrcWriter::Records> before = a.model.writer()->getRecords();
    a.history.answerWith(answer(records(2, 3, 2)));
    QCOMPARE(describe(before.data()), (QStringList{"1@0", "2@1", "3@2", "4@3"}));
    a.model.showLatest();
    // A new query has a list of its own; the old one stays as the view last read it.
    QVERIFY(a.model.writer()->getRecords()->isEmpty());
    // The pointer taken earlier keeps the old list alive after the writer has moved on to a new
    // one.
    QCOMPARE(before->size(), 4);
}

BELVO_TEST_MAIN(TestJournalWriter)
#include "tst_journalwriter.moc"
