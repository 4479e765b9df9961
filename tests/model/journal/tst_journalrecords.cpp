/*
 * Checks how the journal's records read themselves from JSON and write themselves back, including
 * the exact text and order of the messages logged on the way. A table-driven test takes its rows
 * from the matching _data slot, sets up a MessageCapture, calls fill(), and compares the captured
 * messages before it compares save() with the expected JSON. The rows thereby fix the fallback for
 * a bad value, the log text and the set of members written back. Further tests cover copy-on-write
 * of the record data, one enum reader and the text form of times.
 */
#include <QtTest>

#include "app/json/JsonReaders.h"
#include "model/journal/JournalData.h"
#include "model/journal/JournalRequest.h"
#include "model/RecordWriting.h"
#include "model/journal/JournalValue.h"
#include "support/JsonText.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Zir;
using BelvoTest::MessageCapture;
using BelvoTest::parseObject;

namespace {

// Every member is present, so a round trip loses nothing unnoticed. The id 9000000000 is above
// 4294967295 and would be damaged by any 32-bit step, and the type -1 needs a signed reader. The
// text is used both alone and nested as the data of a record.
const QByteArray kEquipment = R"({"id":9000000000,"type":-1,"engineryID":12,"engineryType":"Door",)"
                              R"("locationID":3,"duvovodazType":"Access","unit":"state","data":{"value":true},)"
                              R"("invalid":false,"sender":{"type":"User","data":{"displayName":"Ann","id":5}}})";

} // namespace

class tst_JournalRecords : public QObject
{
    Q_OBJECT

private slots:
    void request_data();
    void request();
    void answer_data();
    void answer();
    void record_data();
    void record();
    void equipment_data();
    void equipment();
    void recordDataDetaches();
    void journalValueReader_data();
    void journalValueReader();
    void dateText_data();
    void dateText();
};

void tst_JournalRecords::request_data()
{
    // The expected text has its keys in ascending order whatever order the input uses, because
    // QJsonObject keeps its keys sorted and the comparison is made on text.
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("critical");
    QTest::addColumn<QByteArray>("saved");

    // Only members found in the input are written back; the absent direction, limit and key get
    // neither a message nor a default.
    QTest::newRow("times only")
        << QByteArray(R"({"startTime":"2026-03-01T10:15:30.250","endTime":"2026-03-02T00:00:00.000"})") << QStringList()
        << QByteArray(R"({"endTime":"2026-03-02T00:00:00.000","startTime":"2026-03-01T10:15:30.250"})");
    QTest::newRow("empty") << QByteArray("{}") << QStringList() << QByteArray("{}");
    // The limit 4000000000 fits quint32 but not a signed 32-bit integer. The key comes in upper
    // case without braces and leaves in lower case with them, so its text changes while its value
    // does not.
    QTest::newRow("every member")
        << QByteArray(R"({"startTime":"2026-03-01T10:15:30.250","endTime":"2026-03-02T00:00:00.000",)"
                      R"("timeDirection":"DSC","limit":4000000000,"offset":20,"last":true,)"
                      R"("key":"6E9B1C2A-0D44-4B8E-9A55-0123456789AB"})")
        << QStringList()
        << QByteArray(R"({"endTime":"2026-03-02T00:00:00.000","key":"{6e9b1c2a-0d44-4b8e-9a55-0123456789ab}",)"
                      R"("last":true,"limit":4000000000,"offset":20,"startTime":"2026-03-01T10:15:30.250",)"
                      R"("timeDirection":"DSC"})");
    // A member of the wrong type still counts as present and is written back with its fallback,
    // while the absent endTime stays out. A limit of -1 is rejected and becomes 0 instead of
    // wrapping to 4294967295. There is one message per member, in the order they are listed here.
    QTest::newRow("wrong types take the fallbacks")
        << QByteArray(R"({"startTime":1,"timeDirection":1,"limit":-1,"offset":"5","last":"yes","key":7})")
        << QStringList{"invalid type of QDateTime", "invalid type of OrderedFieldDirection::Enum",
                       "invalid type of quint32", "invalid type of quint32", "invalid type of bool",
                       "invalid type of QUuid"}
        << QByteArray(R"({"key":"{00000000-0000-0000-0000-000000000000}","last":false,"limit":0,"offset":0,)"
                      R"("startTime":"","timeDirection":"ASC"})");
    // A string that names no direction is a different case from a value that is no string: it is
    // held as -1 and written as an empty text, where the number in the row above falls back to
    // ASC.
    QTest::newRow("unknown direction")
        << QByteArray(R"({"timeDirection":"Up"})")
        << QStringList{"unknown key Up of Vesk::Orvel::Zir::OrderedFieldDirection"}
        << QByteArray(R"({"timeDirection":""})");
}

void tst_JournalRecords::request()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, critical);
    QFETCH(QByteArray, saved);

    // Must exist before fill() runs, or the messages of the reading would be missed.
    MessageCapture cap;
    JournalRequest request;
    request.fill(parseObject(input));
    QCOMPARE(cap.texts(QtCriticalMsg), critical);
    QCOMPARE(BelvoTest::compact(request.save()), saved);
    // The other rows are left out because some of them, such as "empty", give the request no
    // direction to look at.
    if (QTest::currentDataTag() == QLatin1String("unknown direction"))
        QCOMPARE(int(request.get_timeDirection()->value()), -1);
    // A setter given null clears its member.
    request.set_timeDirection(nullptr);
    QVERIFY(!request.save().contains("timeDirection"));
}

void tst_JournalRecords::answer_data()
{
    // The flag selects one of two ways to read journalRecords. With it the elements go unread into
    // rawRecords and journalRecords stays empty; without it each element becomes a record and
    // rawRecords stays empty.
    QTest::addColumn<bool>("passThrough");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("critical");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<int>("raw");
    QTest::addColumn<QByteArray>("saved");

    const QByteArray record = R"({"time":"2026-03-01T10:15:30.250","type":"Equipment"})";
    // The null counts as an element too, hence a raw size of 2.
    QTest::newRow("pass-through array")
        << true << "{\"key\":\"{6e9b1c2a-0d44-4b8e-9a55-0123456789ab}\",\"journalRecords\":[" + record + ",null]}"
        << QStringList() << QStringList() << 2
        << QByteArray(R"({"journalRecords":[],"key":"{6e9b1c2a-0d44-4b8e-9a55-0123456789ab}"})");
    // In this mode a value that is no array is a warning and leaves both lists empty; the parsed
    // mode reports the same input as critical.
    QTest::newRow("pass-through object") << true << QByteArray(R"({"journalRecords":{}})") << QStringList()
                                         << QStringList{"journalRecords is not array"} << 0
                                         << QByteArray(R"({"journalRecords":[]})");
    // An explicit null is reported here, although an absent member is not. The parsed mode accepts
    // both in silence.
    QTest::newRow("pass-through null") << true << QByteArray(R"({"journalRecords":null})") << QStringList()
                                       << QStringList{"journalRecords is not array"} << 0
                                       << QByteArray(R"({"journalRecords":[]})");
    QTest::newRow("pass-through absent") << true << QByteArray("{}") << QStringList() << QStringList() << 0
                                         << QByteArray(R"({"journalRecords":[]})");
    // A null element keeps its place as null, so the positions of the records after it do not
    // shift.
    QTest::newRow("parsed array, null kept")
        << false << "{\"journalRecords\":[null," + record + "]}" << QStringList() << QStringList() << 0
        << "{\"journalRecords\":[null," + record + "]}";
    QTest::newRow("parsed object") << false << QByteArray(R"({"journalRecords":{}})")
                                   << QStringList{"invalid type of QJsonArray"} << QStringList() << 0
                                   << QByteArray(R"({"journalRecords":[]})");
    QTest::newRow("parsed null") << false << QByteArray(R"({"journalRecords":null})") << QStringList()
                                 << QStringList() << 0 << QByteArray(R"({"journalRecords":[]})");
    QTest::newRow("parsed absent") << false << QByteArray("{}") << QStringList() << QStringList() << 0
                                   << QByteArray(R"({"journalRecords":[]})");
    // The 3 is read as if it were an empty object. That gives one message for the wrong type and
    // then one each for the missing time and type, and the list still gets a record made of
    // defaults.
    QTest::newRow("parsed element not an object")
        << false << QByteArray(R"({"journalRecords":[3]})")
        << QStringList{"invalid type of QJsonObject", "not exists", "not exists"} << QStringList() << 0
        << QByteArray(R"({"journalRecords":[{"time":"","type":"Equipment"}]})");
}

void tst_JournalRecords::answer()
{
    QFETCH(bool, passThrough);
    QFETCH(QByteArray, input);
    QFETCH(QStringList, critical);
    QFETCH(QStringList, warnings);
    QFETCH(int, raw);
    QFETCH(QByteArray, saved);

    MessageCapture cap;
    // The mode is given at construction, so it is settled before fill() meets the array.
    JournalData data(passThrough);
    data.fill(parseObject(input));
    QCOMPARE(cap.texts(QtCriticalMsg), critical);
    QCOMPARE(cap.texts(QtWarningMsg), warnings);
    QCOMPARE(data.rawRecords.size(), raw);
    if (passThrough)
        QVERIFY(data.journalRecords.isEmpty());
    // The raw array is never written back.
    QCOMPARE(BelvoTest::compact(data.save()), saved);
}

void tst_JournalRecords::record_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("critical");
    QTest::addColumn<QStringList>("warnings");
    // 0 is Equipment and -1 is a type text that matched no key.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("hasData");
    QTest::addColumn<QByteArray>("saved");

    const QByteArray time = R"("time":"2026-03-01T10:15:30.250")";
    QTest::newRow("equipment") << "{" + time + ",\"type\":\"Equipment\",\"data\":" + kEquipment + "}" << QStringList()
                               << QStringList() << 0 << true
                               << QByteArray();   // saved = input, compared as objects
    // The type decides how data is read. With an unknown type the data is passed over without any
    // message, and neither it nor the unknown name is written back.
    QTest::newRow("unknown type ignores data")
        << "{" + time + ",\"type\":\"Alarm\",\"data\":" + kEquipment + "}"
        << QStringList{"unknown key Alarm of Vesk::Orvel::Zir::JournalRecordType"} << QStringList() << -1 << false
        << "{" + time + ",\"type\":\"\"}";
    // Data of the wrong kind costs only the data: the record keeps its time and type, and the
    // message is a warning, not a critical one.
    QTest::newRow("data a string")
        << "{" + time + R"(,"type":"Equipment","data":"x"})" << QStringList() << QStringList{"data is not object"}
        << 0 << false << "{" + time + ",\"type\":\"Equipment\"}";
    // The number 0 is not taken as an enum value even though Equipment has that value. The reader
    // logs it and falls back to Equipment, and because the type is then known, the data is still
    // read.
    QTest::newRow("type a number")
        << "{" + time + ",\"type\":0,\"data\":" + kEquipment + "}"
        << QStringList{"invalid type of JournalRecordType::Enum"} << QStringList() << 0 << true << QByteArray();
    // The two messages belong to time and type, which are required; missing data is accepted
    // without one.
    QTest::newRow("empty") << QByteArray("{}") << QStringList{"not exists", "not exists"} << QStringList() << 0
                           << false << QByteArray(R"({"time":"","type":"Equipment"})");
}

void tst_JournalRecords::record()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, critical);
    QFETCH(QStringList, warnings);
    QFETCH(int, type);
    QFETCH(bool, hasData);
    QFETCH(QByteArray, saved);

    MessageCapture cap;
    JournalRecord record;
    record.fill(parseObject(input));
    QCOMPARE(cap.texts(QtCriticalMsg), critical);
    QCOMPARE(cap.texts(QtWarningMsg), warnings);
    QCOMPARE(int(record.type), type);
    QCOMPARE(bool(record.get_data()), hasData);
    // A non-null pointer alone would not show that the type led to the right class, so the cast
    // checks that as well.
    if (hasData)
        QVERIFY(dynamic_cast<const JournalEquipmentRecordData*>(record.get_data()));
    // An empty saved column means that the record must give back its input. Comparing objects
    // instead of text makes the key order of kEquipment irrelevant.
    QJsonObject expected = parseObject(saved.isEmpty() ? input : saved);
    // Needed for the row with a numeric type: its input holds 0, but the record writes the name of
    // the type it fell back to.
    if (expected.value("type").isDouble())
        expected.insert("type", "Equipment");
    QCOMPARE(record.save(), expected);
}

void tst_JournalRecords::equipment_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("critical");
    QTest::addColumn<int>("engineryType");    // -2: no box
    QTest::addColumn<int>("duvovodazType");   // -2: no box
    // An empty text differs from "-": it stands for a sender that is present but supplies no name.
    QTest::addColumn<QString>("sender");      // display name, "-" for none
    QTest::addColumn<QByteArray>("saved");

    QTest::newRow("full round trip") << kEquipment << QStringList() << int(EngineryType::Door)
                                     << int(DuvovodazType::Access) << "Ann" << kEquipment;
    // Holds just the five required members and leaves the closing brace off, so that each row can
    // append its own members before closing the object.
    const QByteArray plain = R"({"id":1,"type":2,"unit":"level","data":{"value":0.5},"invalid":true)";
    // The two boxed types, the two location and enginery numbers and the sender are optional: when
    // absent they cause no message and are not written.
    QTest::newRow("no sender") << plain + "}" << QStringList() << -2 << -2 << "-" << plain + "}";
    // A null sender is treated like an absent one, so the null itself is not written back.
    QTest::newRow("sender null") << plain + R"(,"sender":null})" << QStringList() << -2 << -2 << "-" << plain + "}";
    // The timestamp is dropped without a message, as the equipment data saves its sender without a
    // time.
    QTest::newRow("stamped sender is saved plain")
        << plain + R"(,"sender":{"type":"Service","data":{"displayName":"Timer"},"timestamp":"2026-01-01T00:00:00.000"}})"
        << QStringList() << -2 << -2 << "Timer"
        << plain + R"(,"sender":{"type":"Service","data":{"displayName":"Timer"}}})";
    // The string is read as an empty object, which logs the wrong type and then the missing sender
    // type. A sender of type User without data remains, so the display name is empty and not "-".
    QTest::newRow("sender not an object")
        << plain + R"(,"sender":"Ann"})" << QStringList{"invalid type of QJsonObject", "not exists"} << -2 << -2
        << "" << plain + R"(,"sender":{"type":"User"}})";
    // Numbers are refused as enum values. Both readers fall back to Unknown, which is a real key
    // and is therefore written by name.
    QTest::newRow("type readers: numbers")
        << plain + R"(,"engineryType":1,"duvovodazType":1})"
        << QStringList{"invalid type of EngineryType::Enum", "invalid type of DuvovodazType::Enum"}
        << int(EngineryType::Unknown) << int(DuvovodazType::Unknown) << "-"
        << plain + R"(,"engineryType":"Unknown","duvovodazType":"Unknown"})";
    // Both types hold -1 for a text they do not know, but they write it differently: engineryType
    // gives "Unknown" and duvovodazType gives an empty text. Sharing one writer between them would
    // change the saved JSON.
    QTest::newRow("type readers: unknown keys")
        << plain + R"(,"engineryType":"Lamp","duvovodazType":"Lamps"})"
        << QStringList{"unknown key Lamp of Vesk::Orvel::Zir::EngineryType",
                       "unknown key Lamps of Vesk::Orvel::Zir::DuvovodazType"}
        << -1 << -1 << "-" << plain + R"(,"engineryType":"Unknown","duvovodazType":""})";
    // The messages follow the reading order id, type, engineryID, locationID, unit, data, invalid,
    // so moving a reader changes the expected list. The 1.5 is refused and read as 0, not rounded.
    // The optional numbers are written as 0 because they were present.
    QTest::newRow("wrong types in order")
        << QByteArray(R"({"id":1.5,"type":"a","engineryID":"1","locationID":true,"unit":3,"data":[],"invalid":0})")
        << QStringList{"invalid type of qint64", "invalid type of qint32", "invalid type of qint32",
                       "invalid type of qint32", "invalid type of QString", "invalid type of QJsonObject",
                       "invalid type of bool"}
        << -2 << -2 << "-"
        << QByteArray(R"({"id":0,"type":0,"engineryID":0,"locationID":0,"unit":"","data":{},"invalid":false})");
    // Five messages for the five required members, which are then written with their defaults; the
    // optional ones stay out.
    QTest::newRow("empty") << QByteArray("{}") << QStringList(QVector<QString>(5, "not exists").toList()) << -2 << -2
                           << "-" << QByteArray(R"({"id":0,"type":0,"unit":"","data":{},"invalid":false})");
}

void tst_JournalRecords::equipment()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, critical);
    QFETCH(int, engineryType);
    QFETCH(int, duvovodazType);
    QFETCH(QString, sender);
    QFETCH(QByteArray, saved);

    MessageCapture cap;
    JournalEquipmentRecordData data;
    data.fill(parseObject(input));
    QCOMPARE(cap.texts(QtCriticalMsg), critical);
    QCOMPARE(data.get_engineryType() ? int(data.get_engineryType()->value()) : -2, engineryType);
    QCOMPARE(data.get_duvovodazType() ? int(data.get_duvovodazType()->value()) : -2, duvovodazType);
    // The name starts as "-" and is emptied only if a sender exists. Since fillDisplayName()
    // leaves the text alone when it has no name to give, the result tells three cases apart: no
    // sender, a sender without data, and a named one.
    QString name = "-";
    if (data.get_sender())
        name.clear();
    Auth::fillDisplayName(data.get_sender(), name);
    QCOMPARE(name, sender);
    QCOMPARE(data.save(), parseObject(saved));
}

void tst_JournalRecords::recordDataDetaches()
{
    JournalRecord original;
    original.fill(parseObject("{\"time\":\"2026-03-01T10:15:30.250\",\"type\":\"Equipment\",\"data\":" + kEquipment + "}"));
    JournalRecord copy(original);
    // Reading goes through const references because the non-const get_data() detaches as soon as
    // it is called, which would end the sharing that the next comparison looks for.
    const JournalRecord& constOriginal = original;
    const JournalRecord& constCopy = copy;
    QCOMPARE(constCopy.get_data(), constOriginal.get_data());

    // The non-const call gives the copy its own data before unit is assigned, so the original
    // keeps "state". The static_cast relies on the type being Equipment.
    static_cast<JournalEquipmentRecordData*>(copy.get_data())->unit = "other";
    QVERIFY(constCopy.get_data() != constOriginal.get_data());
    const auto* before = static_cast<const JournalEquipmentRecordData*>(constOriginal.get_data());
    const auto* after = static_cast<const JournalEquipmentRecordData*>(constCopy.get_data());
    QCOMPARE(before->unit, QStringLiteral("state"));
    QCOMPARE(after->unit, QStringLiteral("other"));
    // The detached copy keeps sharing the sender, which nobody changed.
    QCOMPARE(after->get_sender(), before->get_sender());
}

void tst_JournalRecords::journalValueReader_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("critical");

    QTest::newRow("key") << QByteArray(R"({"v":"Object"})") << int(JournalValue::Object) << QStringList();
    // "Undefined" is a valid key and raises no message. The number in the next row ends at the
    // same value, so only the critical text tells a fallback from a real match.
    QTest::newRow("undefined key") << QByteArray(R"({"v":"Undefined"})") << int(JournalValue::Undefined) << QStringList();
    QTest::newRow("number") << QByteArray(R"({"v":5})") << int(JournalValue::Undefined)
                            << QStringList{"invalid type of JournalValue::Enum"};
}

void tst_JournalRecords::journalValueReader()
{
    QFETCH(QByteArray, input);
    QFETCH(int, value);
    QFETCH(QStringList, critical);

    MessageCapture cap;
    QCOMPARE(int(getValue<JournalValue>(parseObject(input).value("v"))), value);
    QCOMPARE(cap.texts(QtCriticalMsg), critical);
}

// Records write their times as Qt's ISO form with milliseconds, whichever way it is made.
void tst_JournalRecords::dateText_data()
{
    QTest::addColumn<QDateTime>("time");
    const QDate day(2026, 3, 29);
    // Where clocks jump from 02:00 to 03:00 on this day, as in Central European Time, 02:30 does
    // not exist as a local time. The 7 milliseconds must be padded to 007.
    QTest::newRow("local") << QDateTime(day, QTime(2, 30, 5, 7));
    // Year 1 has to be padded to four digits.
    QTest::newRow("local midnight") << QDateTime(QDate(1, 1, 1), QTime(0, 0));
    QTest::newRow("local, last year written") << QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999));
    QTest::newRow("UTC") << QDateTime(day, QTime(23, 1, 2, 300), Qt::UTC);
    // 5400 seconds are +01:30, so the minutes of the offset matter as well as the hours.
    QTest::newRow("offset") << QDateTime(day, QTime(12, 0), Qt::OffsetFromUTC, 5400);
    // Years outside 0 to 9999 do not fit Qt's ISO form; here and in the next row dateText() has to
    // give whatever toString() gives.
    QTest::newRow("five-digit year") << QDateTime(QDate(12026, 1, 2), QTime(1, 2));
    QTest::newRow("before year 0") << QDateTime(QDate(-44, 3, 15), QTime(1, 2));
    QTest::newRow("invalid") << QDateTime();
    QTest::newRow("now") << QDateTime::currentDateTime();
}

void tst_JournalRecords::dateText()
{
    QFETCH(QDateTime, time);
    // The expected text is made by Qt at run time, so the local rows hold in any time zone and
    // with any current time.
    QCOMPARE(RecordWriting::dateText(time), time.toString(Qt::ISODateWithMs));
}

BELVO_TEST_MAIN(tst_JournalRecords)
#include "tst_journalrecords.moc"
