/*
 * Checks a typed value, the variable that adds an id, flags and a time stamp to it, the JSON both
 * turn into, the colours read from struct values, and the ten-byte form of a date-time. Reading or
 * comparing with the wrong type raises Value::TypeError, whose expected and actual codes are
 * checked along with the results. The codes run 0 untyped, 1 int, 2 bool, 3 double, 4 string, 5
 * blob, 6 struct and 7 date-time, and the tables use these bare numbers. A setter changes the type
 * and leaves the other stored members alone, so an untyped value can show them again.
 */
#include "sync/variables/NavoTimeFrame.h"
#include "sync/variables/Value.h"
#include "sync/variables/Variable.h"
#include "support/JsonText.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <functional>

using namespace Vesk::Orvel::Synchronizer;

// Needed for a Value column in the test tables; it has to stand at global scope and before the
// first use of the type in QFETCH or addColumn.
Q_DECLARE_METATYPE(Value)

namespace {

// Builds a value in a single expression, as a table row needs. The setter runs before this
// returns, so the lambdas can capture local variables by reference.
Value make(std::function<void(Value&)> set)
{
    Value value;
    set(value);
    return value;
}

Value intValue(int n)
{
    return make([n](Value& v) { v.SetInt(n); });
}

Value structOf(const QVector<Value>& members)
{
    return make([&](Value& v) { v.SetStruct(members); });
}

QVector<Value> ints(std::initializer_list<int> numbers)
{
    QVector<Value> members;
    for (int n : numbers)
        members.append(intValue(n));
    return members;
}

// The outcome of one comparison: "equal", "unequal" or "throws e/a" with the error's types.
QString compare(const Value& a, const Value& b)
{
    try {
        // When types differ the error names the right operand's type as expected and the left
        // one's as actual: int 1 against a string gives "throws 4/1".
        return a == b ? QStringLiteral("equal") : QStringLiteral("unequal");
    } catch (const Value::TypeError& error) {
        return QStringLiteral("throws %1/%2").arg(error.expected).arg(error.actual);
    }
}

QString compact(const QJsonObject& object)
{
    return QString::fromUtf8(BelvoTest::compact(object));
}

} // namespace

class TestVariable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void getters_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<int>("getter");   // the type the getter is for
        QTest::addColumn<bool>("throws");

        QTest::newRow("int on untyped") << Value() << 1 << false;
        QTest::newRow("struct on untyped") << Value() << 6 << false;
        QTest::newRow("int on string") << make([](Value& v) { v.SetString("x"); }) << 1 << true;
        // The last setter decides the type, so GetInt now throws with 1 expected and 2 actual.
        QTest::newRow("int after SetBool") << make([](Value& v) { v.SetInt(7); v.SetBool(true); }) << 1 << true;
        QTest::newRow("bool after SetBool") << make([](Value& v) { v.SetInt(7); v.SetBool(true); }) << 2 << false;
        QTest::newRow("date-time on blob") << make([](Value& v) { v.SetBlob("x"); }) << 7 << true;
        QTest::newRow("double on double") << make([](Value& v) { v.SetDouble(2.5); }) << 3 << false;
    }

    void getters()
    {
        QFETCH(Value, value);
        QFETCH(int, getter);
        QFETCH(bool, throws);
        // The index is the type code the getter is for; the empty entry at 0 keeps the rest in
        // step, as untyped has no getter.
        const std::function<void()> calls[] = {
            [] {},
            [&] { value.GetInt(); },
            [&] { value.GetBool(); },
            [&] { value.GetDouble(); },
            [&] { value.GetString(); },
            [&] { value.GetBlob(); },
            [&] { value.GetStruct(); },
            [&] { value.GetDateTime(); },
        };
        try {
            calls[getter]();
            QVERIFY(!throws);
        } catch (const Value::TypeError& error) {
            QVERIFY(throws);
            QCOMPARE(int(error.expected), getter);
            QCOMPARE(error.actual, quint8(value.GetType()));
            // A plain type mismatch carries no text; the colour reader fills it in for a wrong
            // member count.
            QVERIFY(error.text.isEmpty());
        }
    }

    void untypedDefaultsAndSettersKeepOthers()
    {
        Value value;
        QCOMPARE(value.GetInt(), 0);
        QCOMPARE(value.GetBool(), false);
        QVERIFY(value.GetString().isEmpty());
        QVERIFY(value.GetDateTime().isNull());
        value.SetInt(7);
        value.SetString(QStringLiteral("s"));
        // Back to untyped, both members can be read; as a string the value would refuse GetInt.
        value.SetType(Value::Untyped);
        QCOMPARE(value.GetInt(), 7);   // an untyped value hands out what the members hold
        QCOMPARE(value.GetString(), QStringLiteral("s"));
        const Value copy(value);
        QCOMPARE(copy.GetInt(), 7);
        QCOMPARE(copy.GetType(), Value::Untyped);
    }

    void equality_data()
    {
        QTest::addColumn<Value>("a");
        QTest::addColumn<Value>("b");
        QTest::addColumn<QString>("outcome");
        const double nan = std::nan("");
        // An untyped left side compares unequal without throwing, even to another untyped value.
        // The order matters: with the int on the left and untyped on the right, as further down,
        // the comparison throws.
        QTest::newRow("untyped, untyped") << Value() << Value() << "unequal";
        QTest::newRow("untyped left, int") << Value() << intValue(1) << "unequal";
        QTest::newRow("int left, string") << intValue(1) << make([](Value& v) { v.SetString("1"); }) << "throws 4/1";
        QTest::newRow("int left, untyped") << intValue(1) << Value() << "throws 0/1";
        QTest::newRow("int, int") << intValue(3) << intValue(3) << "equal";
        QTest::newRow("int, other int") << intValue(3) << intValue(4) << "unequal";
        QTest::newRow("NaN") << make([&](Value& v) { v.SetDouble(nan); }) << make([&](Value& v) { v.SetDouble(nan); })
                             << "unequal";
        QTest::newRow("blob") << make([](Value& v) { v.SetBlob("ab"); }) << make([](Value& v) { v.SetBlob("ab"); })
                              << "equal";
        QTest::newRow("struct equal") << structOf(ints({1, 2})) << structOf(ints({1, 2})) << "equal";
        // The first members agree, so the lengths have to decide, and a difference in length is
        // unequal rather than an error.
        QTest::newRow("struct right shorter") << structOf(ints({1, 2, 3})) << structOf(ints({1})) << "unequal";
        QTest::newRow("struct right longer") << structOf(ints({1})) << structOf(ints({1, 2})) << "unequal";
        QTest::newRow("struct right empty") << structOf(ints({1})) << structOf({}) << "unequal";
        QTest::newRow("struct member type") << structOf(ints({1}))
                                            << structOf({make([](Value& v) { v.SetBool(true); })}) << "throws 2/1";
        const QDateTime when(QDate(2024, 3, 5), QTime(1, 2));
        QTest::newRow("date-time") << make([&](Value& v) { v.SetDateTime(when); })
                                   << make([&](Value& v) { v.SetDateTime(when); }) << "equal";
    }

    void equality()
    {
        QFETCH(Value, a);
        QFETCH(Value, b);
        QFETCH(QString, outcome);
        QCOMPARE(compare(a, b), outcome);
        if (outcome == QLatin1String("equal"))
            QVERIFY(!(a != b));
    }

    void fill_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<bool>("raw");
        QTest::addColumn<QString>("json");
        QTest::newRow("untyped") << Value() << false << R"({"value":null})";
        QTest::newRow("int") << intValue(-3) << false << R"({"value":-3})";
        QTest::newRow("bool") << make([](Value& v) { v.SetBool(true); }) << false << R"({"value":true})";
        QTest::newRow("double") << make([](Value& v) { v.SetDouble(1.5); }) << false << R"({"value":1.5})";
        // Without raw a string is parsed as JSON: this text becomes an object, while abc, which is
        // not JSON, becomes an empty object. With raw both stay strings.
        const Value object = make([](Value& v) { v.SetString(R"({"a":1})"); });
        QTest::newRow("object text parsed") << object << false << R"({"value":{"a":1}})";
        QTest::newRow("object text raw") << object << true << "{\"value\":\"{\\\"a\\\":1}\"}";
        const Value letters = make([](Value& v) { v.SetString("abc"); });
        QTest::newRow("plain text parsed") << letters << false << R"({"value":{}})";
        QTest::newRow("plain text raw") << letters << true << R"({"value":"abc"})";
        QTest::newRow("blob") << make([](Value& v) { v.SetBlob("xyz"); }) << true << R"({})";
        // raw does not reach the members: it is true here, and still the abc member comes out as
        // {}.
        QTest::newRow("struct") << structOf({intValue(1), letters}) << true
                                << R"({"value":[{"value":1},{"value":{}}]})";
        QTest::newRow("date-time")
            << make([](Value& v) { v.SetDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 250))); }) << false
            << R"({"value":"2024-03-05T14:07:09.250"})";
        // A code outside the known types adds no key, like a blob, whereas untyped writes an
        // explicit null.
        QTest::newRow("code 9") << make([](Value& v) { v.SetType(Value::Type(9)); }) << false << R"({})";
    }

    void fill()
    {
        QFETCH(Value, value);
        QFETCH(bool, raw);
        QFETCH(QString, json);
        QJsonObject object;
        value.fill(object, raw);
        QCOMPARE(compact(object), json);
    }

    void variableConstruction()
    {
        const QDateTime before = QDateTime::currentDateTime();
        const Variable plain;
        QCOMPARE(plain.getId(), 0xFFFFFFFFu);
        QCOMPARE(plain.getAttributes(), quint8(0));
        QVERIFY(plain.getTimeStamp() >= before);
        // A value given at construction sets the valid flag, 1. In the JSON the id is split:
        // 0x0503 is id 5 and command 3, and no time stamp appears because its flag is not set.
        const Variable valued(0x0503, intValue(9));
        QCOMPARE(valued.getAttributes(), quint8(1));
        QCOMPARE(compact(valued.toJson(false, false)), R"({"attributes":["isValid"],"command":3,"id":5,"value":9})");

        Variable changed(0x0100);
        changed.setIsRequest(true);
        changed.setIsRawData(true);
        changed.setIsRequest(false);
        QCOMPARE(changed.getAttributes(), quint8(VariableFlag::isRawData));
        changed.setTimeStamp(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 250)));
        changed.setVal(make([](Value& v) { v.SetString("abc"); }));
        // Setting the stamp and the value each add their own flag to the raw one already there,
        // which gives three bits, 0x83.
        QCOMPARE(changed.getAttributes(), quint8(0x83));
        // The stored raw flag keeps abc as text even though the raw argument is false.
        QCOMPARE(compact(changed.toJson(false, false)),
                 R"({"attributes":["isValid","hasTimeStamp","isRawData"],"command":0,"id":1,)"
                 R"("timeStamp":"2024-03-05T14:07:09.250","value":"abc"})");
    }

    void toJsonArgumentsLeaveFlags()
    {
        // The arguments add isRequest or isRawData to this output alone; the variable's own
        // attributes stay 1.
        const Variable variable(0x0503, intValue(1));
        const QJsonObject json = variable.toJson(true, false);
        QCOMPARE(json.value("attributes").toArray(), QJsonArray({"isValid", "isRequest"}));
        QCOMPARE(variable.getAttributes(), quint8(1));
        const QJsonObject raw = Variable(0x0503, make([](Value& v) { v.SetString("abc"); })).toJson(false, true);
        QCOMPARE(raw.value("value").toString(), QStringLiteral("abc"));
        QCOMPARE(raw.value("attributes").toArray(), QJsonArray({"isValid", "isRawData"}));
    }

    void colors_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<bool>("rgb");
        QTest::addColumn<QColor>("color");   // invalid: the colour is invalid
        QTest::addColumn<QString>("error");
        // Members are percentages: 100 becomes 255, and 150 lies out of range and gives an invalid
        // colour without throwing.
        QTest::newRow("red rgb") << structOf(ints({100, 0, 0})) << true << QColor(255, 0, 0) << QString();
        // With rgb off the members still mean red, green and blue; the result is the same red held
        // in the HSV form.
        QTest::newRow("red hsv") << structOf(ints({100, 0, 0})) << false << QColor(255, 0, 0).toHsv() << QString();
        QTest::newRow("150 is invalid") << structOf(ints({150, 0, 0})) << true << QColor() << QString();
        QTest::newRow("4 members") << structOf(ints({1, 2, 3, 4})) << true << QColor() << "0/0 Wrong color format";
        QTest::newRow("2 members") << structOf(ints({1, 2})) << false << QColor() << "0/0 Wrong color format";
        // A plain int fails the struct getter: 6 expected, 1 found. The trailing space is the
        // separator before an empty text.
        QTest::newRow("not a struct") << intValue(5) << true << QColor() << "6/1 ";
        QTest::newRow("member not int") << structOf({intValue(1), intValue(2), make([](Value& v) { v.SetBool(1); })})
                                        << true << QColor() << "1/2 ";
    }

    void colors()
    {
        QFETCH(Value, value);
        QFETCH(bool, rgb);
        QFETCH(QColor, color);
        QFETCH(QString, error);
        try {
            const QColor read = value.getColor(rgb);
            QVERIFY(error.isEmpty());
            QCOMPARE(read.isValid(), color.isValid());
            if (color.isValid()) {
                QCOMPARE(read.spec(), color.spec());
                QCOMPARE(read.rgb(), color.rgb());
            }
        } catch (const Value::TypeError& e) {
            QCOMPARE(QStringLiteral("%1/%2 %3").arg(e.expected).arg(e.actual).arg(e.text), error);
        }
    }

    void colorWithWhite()
    {
        const QPair<QColor, int> blue = structOf(ints({0, 0, 100, 50})).getColorW();
        // The first three members are percentages as above, 100 becoming 255, while the fourth is
        // handed out unscaled as 50.
        QCOMPARE(blue.first.rgb(), QColor(0, 0, 255).rgb());
        QCOMPARE(blue.first.spec(), QColor::Rgb);
        QCOMPARE(blue.second, 50);
        try {
            structOf(ints({0, 0, 100})).getColorW();
            QFAIL("three members accepted");
        } catch (const Value::TypeError& e) {
            QCOMPARE(e.text, QStringLiteral("Wrong color format"));
        }
    }

    void timeFrameRoundTrip()
    {
        const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9, 250), Qt::LocalTime);
        const QByteArray bytes = NavoTimeFrame::toByteArray(when);
        // A flags byte, then the year low byte first (E8 07 is 0x07E8, 2024), month 3, day 5, hour
        // 0E = 14, minute 7, second 9 and the milliseconds low byte first (FA 00 is 250).
        QCOMPARE(bytes, QByteArray::fromHex("7FE80703050E0709FA00"));
        NavoTimeFrame frame;
        frame.flags = quint8(bytes[0]);
        frame.year = 2024;
        frame.month = 3;
        frame.day = 5;
        frame.hour = 14;
        frame.minute = 7;
        frame.second = 9;
        frame.millisecond = 250;
        QCOMPARE(frame.toDateTime(), when);
        QCOMPARE(frame.toByteArray(), bytes);
        // An invalid date-time keeps the flags byte and zeroes the nine bytes after it.
        QCOMPARE(NavoTimeFrame::toByteArray(QDateTime()), QByteArray::fromHex("7F000000000000000000"));
    }
};

BELVO_TEST_MAIN(TestVariable)
#include "tst_variable.moc"
