/*
 * Feeds damaged JSON objects to five kinds of packet record and compares the logged messages with
 * a predicted list. The table of records gives a valid object and the paths of members in it.
 * wrongMember_data() crosses those paths with wrongValues(), asks messagesFor() for the expected
 * messages and builds the damaged object with withMember(). The test functions make a fresh record
 * by name, fill it and save it again. The MessageCapture has to exist before fill() runs, or the
 * messages would be missed.
 */
#include "packets/alerts/AlertStateData.h"
#include "packets/dali/BusFoundEventData.h"
#include "packets/dali/BusGetRequestData.h"
#include "packets/dali/BusSaveRequestData.h"
#include "packets/items/FerroPacket.h"

#include "support/JsonText.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QJsonArray>

#include <memory>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Rozodu;

namespace {

// How a member is read, which decides what a wrong value of it says.
enum class Read {
    UInt,
    Bool,
    Text,
    // Shares its case with Text in messagesFor(). Null counts as present here, so it is still an
    // invalid type of QString.
    OptionalText,
    OptionalTime,
    Time,
    Object,
    Flag,
    // Accepts all of wrongValues(), so a member read this way adds no rows.
    AnyValue,
    Parameters,
    StateValue,
    Alarm,
    Sender,
    BusCommand,
    BusScope,
    AlertStatus,
};

struct Member
{
    // The parents must exist in the base. withMember() would put a new object in place of a
    // missing one, and the row would then change more than this member.
    const char* path; // dotted path below the record's object
    Read read;
};

struct Record
{
    // makeRecord() picks the type by this text, so a new entry needs a branch there too.
    const char* name;
    // Written without spaces and with keys in alphabetical order, because QJsonObject sorts its
    // keys and baseIsClean() compares the saved text byte for byte.
    const char* base; // a complete, valid object
    // Refers to a backing array instead of owning one. That array lives as long as the static
    // table, but a Record copied out of a function would be left dangling.
    std::initializer_list<Member> members;
};

const char kTs[] = "2024-01-02T03:04:05.678";

const Record records[] = {
    {"alert state",
     R"({"value":{"alarm":{"count":1,"sender":{"data":{"displayName":"Ann","id":5},"type":"User"},)"
     R"("timestamp":"2024-01-02T03:04:05.678"},"status":"Alarmed"}})",
     {{"value", Read::StateValue},
      {"value.status", Read::AlertStatus},
      {"value.alarm", Read::Alarm},
      {"value.alarm.count", Read::UInt},
      {"value.alarm.timestamp", Read::Time},
      {"value.alarm.sender", Read::Sender}}},
    {"bus run",
     R"({"async":true,"command":"extend","index":2,"name":"n","parameters":{"intersect":true,"scope":"dali2"}})",
     {{"index", Read::UInt},
      {"name", Read::Text},
      {"async", Read::Bool},
      {"command", Read::BusCommand},
      {"parameters", Read::Parameters},
      {"parameters.scope", Read::BusScope},
      {"parameters.intersect", Read::Bool}}},
    {"bus found",
     R"({"scope":"dali1","total":3,"value":{"address":1}})",
     {{"total", Read::UInt}, {"value", Read::Object}, {"scope", Read::BusScope}}},
    {"bus get", R"({"index":1})", {{"index", Read::UInt}}},
    {"ferro",
     R"({"inconsistent":true,"invalid":true,"key":"17:DimmingLight/On","preliminary":true,)"
     R"("sender":{"data":{"displayName":"Ann","id":5},"type":"User"},"session":"s",)"
     R"("timestamp":"2024-01-02T03:04:05.678","value":1})",
     {{"key", Read::OptionalText},
      {"session", Read::OptionalText},
      {"invalid", Read::Flag},
      {"preliminary", Read::Flag},
      {"inconsistent", Read::Flag},
      {"timestamp", Read::OptionalTime},
      {"value", Read::AnyValue},
      {"sender", Read::Sender}}},
};

// Every JSON type, a number that is no unsigned 32-bit value, and objects given as arrays.
QList<QPair<const char*, QJsonValue>> wrongValues()
{
    return {{"null", QJsonValue(QJsonValue::Null)},
            {"true", QJsonValue(true)},
            {"7", QJsonValue(7)},
            {"-1", QJsonValue(-1)},
            {"1.5", QJsonValue(1.5)},
            {"text", QJsonValue(QStringLiteral("x"))},
            {"empty array", QJsonValue(QJsonArray())},
            {"object in array", QJsonValue(QJsonArray{QJsonObject()})},
            {"empty object", QJsonValue(QJsonObject())}};
}

// What reading `value` for a member says; `valid` is false when the value is of the right kind.
QStringList messagesFor(Read read, const QJsonValue& value, bool* valid)
{
    *valid = false;
    const auto wrongType = [](const char* type) { return QStringList{QStringLiteral("invalid type of ") + type}; };
    // An object member that has required members of its own. Null passes without a message, while
    // any other wrong type is reported and then read on as an empty object. For value.alarm, 7
    // gives one type message followed by two "not exists", and {} gives just the two.
    const auto subRecord = [&](const QStringList& emptyObject) {
        if (value.isNull())
            return QStringList();
        return (value.isObject() ? QStringList() : wrongType("QJsonObject")) + emptyObject;
    };
    // The x in the message is the "text" entry of wrongValues(), so the two must change together.
    // A value that is no string, null included, is a type error instead.
    const auto key = [&](const char* type, const char* scope) {
        if (value.isString())
            return QStringList{QStringLiteral("unknown key x of Vesk::Orvel::Rozodu::") + scope};
        return wrongType(type);
    };
    switch (read) {
    case Read::UInt:
        // -1 and 1.5 are doubles as well, so the type alone does not settle it; 7 is the one
        // number in the table that fits.
        if (value.isDouble() && value.toDouble() == 7)
            break;
        return wrongType("quint32");
    case Read::Bool:
    case Read::Flag:
        if (value.isBool())
            break;
        return wrongType("bool");
    case Read::Text:
    case Read::OptionalText:
        if (value.isString())
            break;
        return wrongType("QString");
    case Read::Time:
    case Read::OptionalTime:
        // A text that is no time reads as an invalid time, like an absent one.
        if (value.isString())
            return {};
        return wrongType("QDateTime");
    case Read::Object:
        if (value.isObject())
            break;
        return wrongType("QJsonObject");
    case Read::AnyValue: break;
    case Read::Parameters:
        // Two messages because an empty object lacks both scope and intersect. Null gets no
        // exception here, unlike in subRecord.
        if (value.isObject())
            return {"not exists", "not exists"};
        return {"parameters is not object"};
    case Read::StateValue: return subRecord({"not exists"});
    case Read::Alarm: return subRecord({"not exists", "not exists"});
    case Read::Sender: return subRecord({"not exists"});
    case Read::BusCommand: return key("BusCommand::Enum", "BusCommand");
    case Read::BusScope: return key("BusScope::Enum", "BusScope");
    case Read::AlertStatus: return key("AlertStatus::Enum", "AlertStatus");
    }
    *valid = true;
    return {};
}

// Returns a copy of the object with the member at the path replaced. Nested objects are values, so
// each level must put its changed child back: for value.alarm.count, the new alarm goes into
// value, and value into the root. The path must not be empty.
QJsonObject withMember(QJsonObject object, const QStringList& path, const QJsonValue& value)
{
    if (path.size() == 1) {
        object.insert(path.first(), value);
        return object;
    }
    const QJsonObject inner = object.value(path.first()).toObject();
    object.insert(path.first(), withMember(inner, path.mid(1), value));
    return object;
}

// Gives a new, unfilled record, so nothing read for one row can leak into the next.
std::unique_ptr<JsonItem> makeRecord(const QString& name)
{
    if (name == QLatin1String("alert state"))
        return std::make_unique<AlertStateData>();
    if (name == QLatin1String("bus run"))
        return std::make_unique<BusSaveRequestData>();
    if (name == QLatin1String("bus found"))
        return std::make_unique<BusFoundEventData>();
    if (name == QLatin1String("bus get"))
        return std::make_unique<BusGetRequestData>();
    // Reached by "ferro", but also by a name that matches none of the above.
    return std::make_unique<FerroPacket>(17, 1010201);
}

} // namespace

class tst_MalformedRecords : public QObject
{
    Q_OBJECT

private slots:
    void baseIsClean_data();
    void baseIsClean();
    void wrongMember_data();
    void wrongMember();
};

void tst_MalformedRecords::baseIsClean_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("text");
    for (const Record& r : records)
        QTest::newRow(r.name) << QString::fromLatin1(r.name) << QByteArray(r.base);
}

// The valid objects the table starts from read without a message and write back unchanged.
void tst_MalformedRecords::baseIsClean()
{
    QFETCH(QString, record);
    QFETCH(QByteArray, text);
    BelvoTest::MessageCapture cap;
    const std::unique_ptr<JsonItem> r = makeRecord(record);
    r->fill(BelvoTest::parseObject(text));
    QCOMPARE(cap.texts(), QStringList());
    // Comparing text instead of objects also catches a member that is written in another form.
    QCOMPARE(BelvoTest::compact(r->save()), text);
}

void tst_MalformedRecords::wrongMember_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QJsonObject>("object");
    QTest::addColumn<QStringList>("messages");
    int rows = 0;
    for (const Record& r : records) {
        const QJsonObject base = BelvoTest::parseObject(r.base);
        for (const Member& m : r.members) {
            for (const auto& [label, value] : wrongValues()) {
                bool valid = false;
                const QStringList messages = messagesFor(m.read, value, &valid);
                // A value of the right kind would log nothing and is no damage, such as 7 for
                // index. An invalid time text is not skipped: it gives a row that expects no
                // messages.
                if (valid)
                    continue;
                QTest::addRow("%s: %s %s", r.name, m.path, label)
                    << QString::fromLatin1(r.name)
                    << withMember(base, QString::fromLatin1(m.path).split('.'), value) << messages;
                ++rows;
            }
        }
    }
    // Guards against a table or filter that quietly drops most rows; the present entries give 203.
    // Q_ASSERT vanishes in builds without assertions.
    Q_ASSERT(rows > 150);
}

void tst_MalformedRecords::wrongMember()
{
    QFETCH(QString, record);
    QFETCH(QJsonObject, object);
    QFETCH(QStringList, messages);
    BelvoTest::MessageCapture cap;
    const std::unique_ptr<JsonItem> r = makeRecord(record);
    r->fill(object);
    // The order of the messages counts, not just their number.
    QCOMPARE(cap.texts(), messages);
    // Whatever was read can be written, and what is written reads back to the same text.
    const QJsonObject written = r->save();
    cap.clear();
    const std::unique_ptr<JsonItem> again = makeRecord(record);
    again->fill(written);
    // Compared with the first saved text and not with the input, since the damaged member need not
    // survive reading.
    QCOMPARE(BelvoTest::compact(again->save()), BelvoTest::compact(written));
}

BELVO_TEST_MAIN(tst_MalformedRecords)
#include "tst_malformedrecords.moc"
