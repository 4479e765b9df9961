/*
 * Checks how the alert state record is read from JSON, written back and copied. The cases work on
 * a chain in which AlertStateData leads to AlertStateValue and that to Alarm; a link can be null,
 * so a test looks at it before going deeper. JSON texts from the data rows go through fill(), and
 * the result is judged by the captured messages, the getters and the text made from save(). Cases
 * that need a filled record to begin with take it from alarmedState().
 */
#include "model/Sender.h"
#include "packets/alerts/Alarm.h"
#include "packets/alerts/AlertStateData.h"
#include "packets/alerts/AlertStateValue.h"

#include "support/JsonText.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QJsonDocument>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Rozodu;
using BelvoTest::compact;

namespace {

// There is no zone suffix, so Qt reads this as local time, and the fraction is read as 678
// milliseconds.
const char kRaised[] = "2024-01-02T03:04:05.678";

// Builds the chain from the inside out: alarm, then value, then data. The status is not Normal, so
// save() writes the alarm too. The result is a bare heap pointer that the caller has to delete;
// the tests put it in a QScopedPointer.
AlertStateData* alarmedState()
{
    auto* alarm = new Alarm;
    alarm->set_timestamp(QDateTime::fromString(QString::fromLatin1(kRaised), Qt::ISODateWithMs));
    alarm->set_count(2);
    auto* value = new AlertStateValue;
    value->set_status(AlertStatus::Unaccepted);
    value->set_alarm(alarm);
    auto* data = new AlertStateData;
    data->set_value(value);
    return data;
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data, so such a pair
// must be renamed together. As the class is declared in a .cpp file, the .moc include at the end
// has to stay.
class tst_AlertRecords : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void emptyLeavesTheState_data();
    void emptyLeavesTheState();
    void normalWritesNoAlarm();
    void copiesShareUntilWritten();
};

// The status, alarm, count and sender columns describe the object after fill(), messages lists the
// critical texts in order, and out is the text saved afterwards. Where alarm is false, count and
// sender are not compared. Keys in out stand in alphabetical order, because QJsonObject keeps them
// sorted.
void tst_AlertRecords::read_data()
{
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("alarm");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("sender");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QByteArray>("out");

    const QByteArray alarm3 = R"({"count":3,"timestamp":"2024-01-02T03:04:05.678"})";
    QTest::newRow("alarmed, no sender") << R"({"value":{"alarm":)" + alarm3 + R"(,"status":"Alarmed"}})"
                                        << int(AlertStatus::Alarmed) << true << 3 << false << QStringList()
                                        << R"({"value":{"alarm":)" + alarm3 + R"(,"status":"Alarmed"}})";
    const QByteArray withSender = R"({"count":1,"sender":{"data":{"displayName":"Ann","id":5},"type":"User"},)"
                                  R"("timestamp":"2024-01-02T03:04:05.678"})";
    QTest::newRow("accepted by someone") << R"({"value":{"alarm":)" + withSender + R"(,"status":"Accepted"}})"
                                         << int(AlertStatus::Accepted) << true << 1 << true << QStringList()
                                         << R"({"value":{"alarm":)" + withSender + R"(,"status":"Accepted"}})";
    // The alarm in the input is well formed, yet a Normal status means that it is neither kept nor
    // written back.
    QTest::newRow("normal skips the alarm") << R"({"value":{"alarm":)" + alarm3 + R"(,"status":"Normal"}})"
                                            << int(AlertStatus::Normal) << false << 0 << false << QStringList()
                                            << QByteArray(R"({"value":{"status":"Normal"}})");
    // A missing status is reported and counts as Normal, so the alarm is dropped as well.
    QTest::newRow("no status") << R"({"value":{"alarm":)" + alarm3 + "}}" << int(AlertStatus::Normal) << false
                               << 0 << false << QStringList{"not exists"}
                               << QByteArray(R"({"value":{"status":"Normal"}})");
    // An unknown key gives -1, not Normal, so the alarm is still read. As -1 has no key, the
    // status is saved as an empty string.
    QTest::newRow("unknown status") << R"({"value":{"alarm":)" + alarm3 + R"(,"status":"Ringing"}})" << -1 << true
                                    << 3 << false
                                    << QStringList{"unknown key Ringing of Vesk::Orvel::Rozodu::AlertStatus"}
                                    << R"({"value":{"alarm":)" + alarm3 + R"(,"status":""}})";
    QTest::newRow("status as number") << QByteArray(R"({"value":{"status":1}})") << int(AlertStatus::Normal)
                                      << false << 0 << false << QStringList{"invalid type of AlertStatus::Enum"}
                                      << QByteArray(R"({"value":{"status":"Normal"}})");
    QTest::newRow("count as text") << QByteArray(R"({"value":{"alarm":{"count":"3","timestamp":"2024-01-02T03:04:05.678"},)"
                                                 R"("status":"Alarmed"}})")
                                   << int(AlertStatus::Alarmed) << true << 0 << false
                                   << QStringList{"invalid type of quint32"}
                                   << QByteArray(R"({"value":{"alarm":{"count":0,"timestamp":"2024-01-02T03:04:05.678"},)"
                                                 R"("status":"Alarmed"}})");
    // A count must be a whole number from 0 to 4294967295. These three are negative, fractional
    // and one above the limit; each leaves 0 and one message, while the rest of the alarm is still
    // read.
    for (const char* count : {"-1", "1.5", "4294967296"}) {
        QTest::addRow("count %s", count)
            << R"({"value":{"alarm":{"count":)" + QByteArray(count)
                   + R"(,"timestamp":"2024-01-02T03:04:05.678"},"status":"Alarmed"}})"
            << int(AlertStatus::Alarmed) << true << 0 << false << QStringList{"invalid type of quint32"}
            << QByteArray(R"({"value":{"alarm":{"count":0,"timestamp":"2024-01-02T03:04:05.678"},"status":"Alarmed"}})");
    }
    // The column is an int and cannot hold 4294967295. It stores -1, which read() casts to
    // unsigned int, giving 4294967295 again.
    QTest::newRow("largest count") << QByteArray(R"({"value":{"alarm":{"count":4294967295,"timestamp":"2024-01-02T03:04:05.678"},)"
                                                 R"("status":"Alarmed"}})")
                                   << int(AlertStatus::Alarmed) << true << -1 << false << QStringList()
                                   << QByteArray(R"({"value":{"alarm":{"count":4294967295,"timestamp":"2024-01-02T03:04:05.678"},)"
                                                 R"("status":"Alarmed"}})");
    // The two messages are for count and timestamp. A missing sender is not reported, as the first
    // row shows.
    QTest::newRow("alarm without keys") << QByteArray(R"({"value":{"alarm":{},"status":"Unaccepted"}})")
                                        << int(AlertStatus::Unaccepted) << true << 0 << false
                                        << QStringList{"not exists", "not exists"}
                                        << QByteArray(R"({"value":{"alarm":{"count":0,"timestamp":""},"status":"Unaccepted"}})");
    // Unlike an empty object, null gives no alarm and no message, even though the status is
    // Alarmed.
    QTest::newRow("alarm null") << QByteArray(R"({"value":{"alarm":null,"status":"Alarmed"}})")
                                << int(AlertStatus::Alarmed) << false << 0 << false << QStringList()
                                << QByteArray(R"({"value":{"status":"Alarmed"}})");
}

void tst_AlertRecords::read()
{
    QFETCH(QByteArray, in);
    QFETCH(int, status);
    QFETCH(bool, alarm);
    QFETCH(int, count);
    QFETCH(bool, sender);
    QFETCH(QStringList, messages);
    QFETCH(QByteArray, out);
    // The capture must exist before fill() runs, or the messages would not be collected.
    BelvoTest::MessageCapture cap;
    AlertStateData data;
    data.fill(BelvoTest::parseObject(in));
    QCOMPARE(cap.texts(QtCriticalMsg), messages);
    const AlertStateValue* value = data.get_value();
    QVERIFY(value);
    QCOMPARE(int(value->get_status()), status);
    QCOMPARE(bool(value->get_alarm()), alarm);
    if (alarm) {
        QCOMPARE(value->get_alarm()->get_count(), (unsigned int)count);
        QCOMPARE(bool(value->get_alarm()->get_sender()), sender);
    }
    QCOMPARE(compact(data.save()), out);
}

void tst_AlertRecords::emptyLeavesTheState_data()
{
    QTest::addColumn<QByteArray>("in");
    QTest::newRow("empty object") << QByteArray("{}");
    QTest::newRow("value null") << QByteArray(R"({"value":null})");
}

// Input without a usable value must not clear what is already held. The same input is then given
// to a fresh record, which must stay without a value and save as an empty object. Neither case may
// log anything.
void tst_AlertRecords::emptyLeavesTheState()
{
    QFETCH(QByteArray, in);
    BelvoTest::MessageCapture cap;
    QScopedPointer<AlertStateData> held(alarmedState());
    const QByteArray before = compact(held->save());
    held->fill(BelvoTest::parseObject(in));
    QCOMPARE(compact(held->save()), before);

    AlertStateData empty;
    empty.fill(BelvoTest::parseObject(in));
    QVERIFY(!empty.get_value());
    QCOMPARE(compact(empty.save()), QByteArray("{}"));
    QVERIFY(cap.texts().isEmpty());
}

// Setting the status to Normal leaves the alarm in memory; it is save() that omits it. This
// differs from reading a Normal status, where no alarm is created.
void tst_AlertRecords::normalWritesNoAlarm()
{
    QScopedPointer<AlertStateData> data(alarmedState());
    data->get_value()->set_status(AlertStatus::Normal);
    QVERIFY(data->get_value()->get_alarm());
    QCOMPARE(compact(data->save()), QByteArray(R"({"value":{"status":"Normal"}})"));
}

// A clone points to the same value object until one side is changed. Setting the count to 9
// through the second record must leave 2 in the first.
void tst_AlertRecords::copiesShareUntilWritten()
{
    QScopedPointer<AlertStateData> first(alarmedState());
    QScopedPointer<AlertStateData> second(static_cast<AlertStateData*>(first->clone()));
    // The comparisons read through const pointers, because going through the non-const getters is
    // the route for writing and may end the sharing.
    const AlertStateData* constFirst = first.data();
    const AlertStateData* constSecond = second.data();
    QCOMPARE(constSecond->get_value(), constFirst->get_value());
    second->get_value()->get_alarm()->set_count(9);
    QCOMPARE(constFirst->get_value()->get_alarm()->get_count(), 2u);
    QCOMPARE(constSecond->get_value()->get_alarm()->get_count(), 9u);
}

BELVO_TEST_MAIN(tst_AlertRecords)
#include "tst_alertrecords.moc"
