/*
 * Runs the typed JSON readers over tables of inputs and checks, for each row, both the value
 * returned and the messages logged. A row names its target type as text; dispatch() turns the name
 * into a Tag, the test's generic lambda calls the reader for that type, and toVariant() brings the
 * result into a comparable form. sameResult() then compares it with the expected variant, and
 * describe() words a failure. Further tests cover present and absent fields, writing into a
 * variable or through a setter, and a member lookup held against Qt's own.
 */
#include "app/json/JsonReaders.h"
#include "app/values/QGenericSurface.h"
#include "app/values/QRGBBase.h"
#include "app/values/QTestInfo.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QUrl>
#include <QUuid>

#include <cmath>

namespace BelvoTest {

// An enumeration with a fallback of its own, as the model layer gives some of its enumerations.
class ReaderMode
{
    // Q_GADGET together with Q_ENUM makes the key names available at run time, which the rows need
    // when they pass "Second" and expect 2.
    Q_GADGET
public:
    // Custom is neither 0 nor -1, so a fallback to it cannot be mistaken for the zero of an absent
    // key or the -1 of an unknown one.
    enum Enum : int { First = 1, Second = 2, Custom = 7 };
    Q_ENUM(Enum)
};

// One that keeps the default fallback.
class PlainMode
{
    Q_GADGET
public:
    enum Enum : int { Zero = 0, One = 1 };
    Q_ENUM(Enum)
};

} // namespace BelvoTest

namespace Vesk::Orvel {
// Sets what a ReaderMode reader returns when the JSON value is not text: the number 2 gives Custom
// (7), not Second. An unknown key does not use it and gives -1. The specialisation has to stand
// before the first use that instantiates the template for this enumeration, hence its place above
// the tests.
template<>
struct JsonEnumFallback<BelvoTest::ReaderMode::Enum>
{
    static constexpr int value = BelvoTest::ReaderMode::Custom;
};
} // namespace Vesk::Orvel

using namespace Vesk::Orvel;
using BelvoTest::ReaderMode;
using BelvoTest::PlainMode;

namespace {

// Carries a type as an empty argument, so a generic lambda can recover it through
// decltype(tag)::type without an object of T being made.
template<typename T>
struct Tag
{
    using type = T;
};

// Results as variants so that one table covers every type; types without a variant form of
// their own are turned into text.
QVariant toVariant(bool v) { return v; }
// Narrow integers are widened to int so that rows can use plain literals; the range checks have
// already happened in the reader.
QVariant toVariant(signed char v) { return int(v); }
QVariant toVariant(unsigned char v) { return int(v); }
QVariant toVariant(short v) { return int(v); }
QVariant toVariant(unsigned short v) { return int(v); }
QVariant toVariant(int v) { return v; }
QVariant toVariant(unsigned int v) { return v; }
QVariant toVariant(long long v) { return v; }
QVariant toVariant(double v) { return v; }
QVariant toVariant(const QString& v) { return v; }
QVariant toVariant(const QUrl& v) { return v; }
QVariant toVariant(const QUuid& v) { return v; }
QVariant toVariant(const QDateTime& v) { return v; }
// A null address gets a text of its own, which no real address can produce.
QVariant toVariant(const QHostAddress& v) { return v.isNull() ? QStringLiteral("<null>") : v.toString(); }
QVariant toVariant(const QJsonArray& v) { return v; }
QVariant toVariant(const QJsonObject& v) { return v; }
QVariant toVariant(const QJsonValue& v) { return QVariant::fromValue(v); }
QVariant toVariant(const QColor& v) { return v; }
// These types have no QVariant constructor, so they go in through fromValue, which needs them to
// be declared as meta-types.
QVariant toVariant(const QRGBBase& v) { return QVariant::fromValue(v); }
QVariant toVariant(const QRGBWhite& v) { return QVariant::fromValue(v); }
QVariant toVariant(const QTestInfo& v) { return QVariant::fromValue(v); }
QVariant toVariant(const QGenericSurface& v) { return QVariant::fromValue(v); }
// Enumerations are compared as int because a result may have no enumerator, like the -1 for an
// unknown key.
QVariant toVariant(QTestResult::Enum v) { return int(v); }
QVariant toVariant(ReaderMode::Enum v) { return int(v); }
QVariant toVariant(PlainMode::Enum v) { return int(v); }

// Each branch instantiates read for a different type, so read must be generic, and the reader's
// return type then picks the toVariant overload. A new type in the tables needs a branch here and,
// where no overload fits its result, one of those too.
template<typename F>
QVariant dispatch(const QString& type, F read)
{
    if (type == "bool") return toVariant(read(Tag<bool>()));
    // The sized Qt names are aliases of these built-in types, qint8 being signed char and qint64
    // long long.
    if (type == "qint8") return toVariant(read(Tag<signed char>()));
    if (type == "quint8") return toVariant(read(Tag<unsigned char>()));
    if (type == "qint16") return toVariant(read(Tag<short>()));
    if (type == "quint16") return toVariant(read(Tag<unsigned short>()));
    if (type == "qint32") return toVariant(read(Tag<int>()));
    if (type == "quint32") return toVariant(read(Tag<unsigned int>()));
    if (type == "qint64") return toVariant(read(Tag<long long>()));
    if (type == "qreal") return toVariant(read(Tag<double>()));
    if (type == "QString") return toVariant(read(Tag<QString>()));
    if (type == "QUrl") return toVariant(read(Tag<QUrl>()));
    if (type == "QUuid") return toVariant(read(Tag<QUuid>()));
    if (type == "QDateTime") return toVariant(read(Tag<QDateTime>()));
    if (type == "QHostAddress") return toVariant(read(Tag<QHostAddress>()));
    if (type == "QJsonArray") return toVariant(read(Tag<QJsonArray>()));
    if (type == "QJsonObject") return toVariant(read(Tag<QJsonObject>()));
    if (type == "QJsonValue") return toVariant(read(Tag<QJsonValue>()));
    if (type == "QColor") return toVariant(read(Tag<QColor>()));
    if (type == "QRGBBase") return toVariant(read(Tag<QRGBBase>()));
    if (type == "QRGBWhite") return toVariant(read(Tag<QRGBWhite>()));
    if (type == "QTestInfo") return toVariant(read(Tag<QTestInfo>()));
    if (type == "QGenericSurface") return toVariant(read(Tag<QGenericSurface>()));
    // An enumeration can be asked for through its enclosing class or as the Enum itself.
    // QTestResult is read both ways, ReaderMode as the Enum and PlainMode through the class.
    if (type == "QTestResult") return toVariant(read(Tag<QTestResult>()));
    if (type == "QTestResult::Enum") return toVariant(read(Tag<QTestResult::Enum>()));
    if (type == "ReaderMode") return toVariant(read(Tag<ReaderMode::Enum>()));
    if (type == "PlainMode") return toVariant(read(Tag<PlainMode>()));
    // qFatal ends the run, so a mistyped type name in a row cannot pass as an ordinary result.
    qFatal("no reader row for %s", qPrintable(type));
    return QVariant();
}

// The value of a one-element JSON array text, so rows can give any JSON value literally.
QJsonValue json(const char* text)
{
    // A JSON document needs an array or object at its root, so the text is wrapped: 5 becomes [5]
    // and element 0 is the value.
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray("[") + text + "]");
    // The size check also stops a row whose text holds no value or several, such as "1, 2".
    if (!doc.isArray() || doc.array().size() != 1)
        qFatal("bad JSON in a test row: %s", text);
    return doc.array().at(0);
}

// NaN is not equal to itself, so two NaN doubles are accepted explicitly; without that the "qreal
// from text" row could not pass.
bool sameResult(const QVariant& actual, const QVariant& expected)
{
    if (expected.userType() == QMetaType::Double && std::isnan(expected.toDouble()))
        return actual.userType() == QMetaType::Double && std::isnan(actual.toDouble());
    // QVariant's == may convert between numeric types, so the types are compared as well. A
    // quint32 row therefore has to expect 0u, because a plain 0 is an int and would fail.
    return actual.userType() == expected.userType() && actual == expected;
}

QString describe(const QVariant& v)
{
    // The colour and test records are taken apart into their numbers, so a failed row shows which
    // part differs.
    if (v.userType() == qMetaTypeId<QRGBBase>()) {
        const auto c = v.value<QRGBBase>();
        return QStringLiteral("QRGBBase(%1, %2, %3)").arg(c.r()).arg(c.g()).arg(c.b());
    }
    if (v.userType() == qMetaTypeId<QRGBWhite>()) {
        const auto c = v.value<QRGBWhite>();
        return QStringLiteral("QRGBWhite(%1, %2, %3, %4)").arg(c.r()).arg(c.g()).arg(c.b()).arg(c.w());
    }
    if (v.userType() == qMetaTypeId<QTestInfo>()) {
        const auto t = v.value<QTestInfo>();
        return QStringLiteral("QTestInfo(%1, %2, %3, %4)").arg(t.timestamp().toString(Qt::ISODateWithMs))
            .arg(t.duration()).arg(t.ratedDuration()).arg(int(t.result()));
    }
    // Milliseconds and time spec are printed because the rows depend on both: .250 must survive
    // the read, and results are expected in local time.
    if (v.userType() == QMetaType::QDateTime)
        return v.toDateTime().toString(Qt::ISODateWithMs) + " timeSpec " + QString::number(v.toDateTime().timeSpec());
    QString text;
    QDebug(&text) << v;
    return text;
}

// Only the signature is set and the other parts stay as the default constructor leaves them. It
// serves the row whose signature text is empty, where c is '\0'.
QGenericSurface surfaceWithSignature(char c)
{
    QGenericSurface s;
    s.setSignature(new char(c));
    return s;
}

// Has to agree with the JSON of the "QGenericSurface all parts" row: #ff0000 is (255, 0, 0),
// #0000ff is (0, 0, 255), and of the signature "xy" only the first character is kept.
QGenericSurface fullSurface()
{
    QGenericSurface s;
    s.setFillColor(new QColor(255, 0, 0));
    s.setEdgeColor(new QColor(0, 0, 255));
    s.setUseLight(new bool(true));
    s.setWriteToDepth(new bool(false));
    s.setSignature(new char('x'));
    return s;
}

// Shared by the QDateTime and QTestInfo rows, whose text has no offset and so must be read as
// local time.
const QDateTime kLocal(QDate(2024, 5, 1), QTime(10, 15, 30, 250), Qt::LocalTime);

} // namespace

class TestJsonReaders : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void getValueTable_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        // The value text is parsed while the table is being built, so a malformed literal stops
        // the run before any row of this table is tested.
        auto row = [](const char* name, const char* type, const char* value, const QVariant& expected,
                      const QStringList& messages) {
            QTest::newRow(name) << QString::fromLatin1(type) << json(value) << expected << messages;
        };
        const QVariant nan = std::numeric_limits<double>::quiet_NaN();

        row("bool true", "bool", "true", true, none);
        row("bool from number", "bool", "1", false, {"invalid type of bool"});
        row("qint8", "qint8", "-128", -128, none);
        // Out-of-range numbers are refused, not wrapped: 300 cut to eight bits would be 44, but
        // the result is 0 with a message.
        row("qint8 300", "qint8", "300", 0, {"invalid type of qint8"});
        // Text that looks like a number is not converted.
        row("qint8 text", "qint8", "\"5\"", 0, {"invalid type of qint8"});
        row("quint8 255", "quint8", "255", 255, none);
        row("quint8 -1", "quint8", "-1", 0, {"invalid type of quint8"});
        row("qint16 40000", "qint16", "40000", 0, {"invalid type of qint16"});
        row("qint16 -32768", "qint16", "-32768", -32768, none);
        // 65535 is the largest 16-bit unsigned value and 65536 the first one refused, so the two
        // rows pin the limit from both sides.
        row("quint16 65535", "quint16", "65535", 65535, none);
        row("quint16 65536", "quint16", "65536", 0, {"invalid type of quint16"});
        // Written as a subtraction because 2147483648 does not fit in int; negating it would give
        // a wider type, which sameResult() rejects.
        row("qint32", "qint32", "-2147483648", int(-2147483647 - 1), none);
        // A number with a fraction is refused and gives 0; it is not truncated to 3.
        row("qint32 3.5", "qint32", "3.5", 0, {"invalid type of qint32"});
        row("qint32 2^31", "qint32", "2147483648", 0, {"invalid type of qint32"});
        row("qint32 null", "qint32", "null", 0, {"invalid type of qint32"});
        row("quint32 max", "quint32", "4294967295", 4294967295u, none);
        row("quint32 -1", "quint32", "-1", 0u, {"invalid type of quint32"});
        row("quint32 0.5", "quint32", "0.5", 0u, {"invalid type of quint32"});
        // Up to 2^53 a double holds every whole number exactly, so this value comes through
        // unchanged even if the JSON number is stored as a double.
        row("qint64 2^53", "qint64", "9007199254740992", 9007199254740992LL, none);
        // The largest qint64 is about 9.22e18, so 1e19 does not fit.
        row("qint64 1e19", "qint64", "1e19", 0LL, {"invalid type of qint64"});
        row("qint64 bool", "qint64", "false", 0LL, {"invalid type of qint64"});
        row("qreal", "qreal", "-1.25", -1.25, none);
        // A refused qreal gives NaN and not 0, so it stays distinct from a real zero. An absent
        // required qreal gives 0.0 instead, as getFieldAbsentRequired checks.
        row("qreal from text", "qreal", "\"1.5\"", nan, {"invalid type of qreal"});
        row("QString", "QString", "\"text\"", QStringLiteral("text"), none);
        row("QString from number", "QString", "1", QString(), {"invalid type of QString"});
        // The blank in the path is accepted, since the expected URL is parsed in tolerant mode.
        row("QUrl", "QUrl", "\"http://127.0.0.1:8080/a b\"", QUrl("http://127.0.0.1:8080/a b", QUrl::TolerantMode), none);
        row("QUrl from object", "QUrl", "{}", QUrl(), {"invalid type of QUrl"});
        row("QUuid braces", "QUuid", "\"{6ba7b810-9dad-11d1-80b4-00c04fd430c8}\"",
            QUuid("{6ba7b810-9dad-11d1-80b4-00c04fd430c8}"), none);
        row("QUuid bare", "QUuid", "\"6ba7b810-9dad-11d1-80b4-00c04fd430c8\"",
            QUuid("{6ba7b810-9dad-11d1-80b4-00c04fd430c8}"), none);
        // Text that does not parse gives a null UUID without a message; only a wrong JSON type is
        // reported. The garbage date, the "nope" address and the unknown colour name follow the
        // same rule.
        row("QUuid nope", "QUuid", "\"nope\"", QUuid(), none);
        row("QUuid from number", "QUuid", "7", QUuid(), {"invalid type of QUuid"});
        row("QDateTime local", "QDateTime", "\"2024-05-01T10:15:30.250\"", kLocal, none);
        // A time with an offset is converted to local time. 10:15:30.250 at +02:00 (7200 seconds)
        // is 08:15:30.250 UTC, and toLocalTime() makes the expectation fit the zone of the machine
        // running the test.
        row("QDateTime offset", "QDateTime", "\"2024-05-01T10:15:30.250+02:00\"",
            QDateTime(QDate(2024, 5, 1), QTime(10, 15, 30, 250), Qt::OffsetFromUTC, 7200).toLocalTime(), none);
        row("QDateTime no ms", "QDateTime", "\"2024-05-01T10:15:30\"",
            QDateTime(QDate(2024, 5, 1), QTime(10, 15, 30), Qt::LocalTime), none);
        row("QDateTime garbage", "QDateTime", "\"garbage\"", QDateTime(), none);
        row("QDateTime from number", "QDateTime", "5", QDateTime(), {"invalid type of QDateTime"});
        row("QHostAddress", "QHostAddress", "\"127.0.0.1\"", QStringLiteral("127.0.0.1"), none);
        row("QHostAddress v6", "QHostAddress", "\"::1\"", QStringLiteral("::1"), none);
        row("QHostAddress nope", "QHostAddress", "\"nope\"", QStringLiteral("<null>"), none);
        row("QHostAddress from bool", "QHostAddress", "true", QStringLiteral("<null>"), {"invalid type of QHostAddress"});
        row("QJsonArray", "QJsonArray", "[1, \"a\"]", QJsonArray{1, "a"}, none);
        row("QJsonArray from object", "QJsonArray", "{\"a\": 1}", QJsonArray(), {"invalid type of QJsonArray"});
        row("QJsonObject", "QJsonObject", "{\"a\": 1}", QJsonObject{{"a", 1}}, none);
        row("QJsonObject from array", "QJsonObject", "[]", QJsonObject(), {"invalid type of QJsonObject"});
        row("QJsonValue", "QJsonValue", "\"x\"", QVariant::fromValue(QJsonValue("x")), none);
        row("QJsonValue null", "QJsonValue", "null", QVariant::fromValue(QJsonValue(QJsonValue::Null)), none);
        row("QColor hash text", "QColor", "\"#ff8000\"", QColor(255, 128, 0), none);
        row("QColor name", "QColor", "\"red\"", QColor(Qt::red), none);
        row("QColor unknown name", "QColor", "\"nocolour\"", QColor(), none);
        // The short form doubles each digit, so #f80 means #ff8800 and green is 136, not the 128
        // of #ff8000.
        row("QColor short hash text", "QColor", "\"#f80\"", QColor(255, 136, 0), none);
        // isDouble selects the scale of the parts: fractions from 0 to 1 when true, whole numbers
        // from 0 to 255 when false.
        row("QColor isDouble true", "QColor", "{\"isDouble\": true, \"r\": 1, \"g\": 0.5, \"b\": 0, \"a\": 0.25}",
            QColor::fromRgbF(1, 0.5, 0, 0.25), none);
        row("QColor isDouble false", "QColor", "{\"isDouble\": false, \"r\": 255, \"g\": 128, \"b\": 0, \"a\": 64}",
            QColor(255, 128, 0, 64), none);
        // A missing alpha is reported and read as 0, which makes the colour fully transparent,
        // whereas QColor(1, 2, 3) alone would be opaque.
        row("QColor missing alpha", "QColor", "{\"isDouble\": false, \"r\": 1, \"g\": 2, \"b\": 3}",
            QColor(1, 2, 3, 0), {"not exists"});
        row("QColor from number", "QColor", "3", QColor(), {"invalid type of QColor"});
        row("QRGBBase", "QRGBBase", "{\"red\": 10000, \"green\": 5020, \"blue\": 0}",
            QVariant::fromValue(QRGBBase(10000, 5020, 0)), none);
        row("QRGBBase from text", "QRGBBase", "\"red\"", QVariant::fromValue(QRGBBase()), {"invalid type of QRGBBase"});
        row("QRGBWhite", "QRGBWhite", "{\"red\": 1, \"green\": 2, \"blue\": 3, \"white\": 4}",
            QVariant::fromValue(QRGBWhite(1, 2, 3, 4)), none);
        // One missing part costs one message and becomes 0; the parts that are present are kept.
        row("QRGBWhite without white", "QRGBWhite", "{\"red\": 1, \"green\": 2, \"blue\": 3}",
            QVariant::fromValue(QRGBWhite(1, 2, 3, 0)), {"not exists"});
        row("QRGBWhite from array", "QRGBWhite", "[]", QVariant::fromValue(QRGBWhite()), {"invalid type of QRGBWhite"});
        row("QTestResult key", "QTestResult", "\"PassedAndTimeOut\"", int(QTestResult::PassedAndTimeOut), none);
        row("QTestResult::Enum key", "QTestResult::Enum", "\"Failed\"", int(QTestResult::Failed), none);
        // A number is not taken as an enumerator's value, so 8 leads to Unknown. The message is
        // compared letter for letter, including its single colon.
        row("QTestResult from number", "QTestResult", "8", int(QTestResult::Unknown), {"invalid type of QTestResult:Enum"});
        // Keys are case-sensitive, so "passed" does not match Passed. The result is -1 and not the
        // Unknown fallback, and the message gives the key and the full class name.
        row("QTestResult unknown key", "QTestResult", "\"passed\"", -1,
            {"unknown key passed of Vesk::Orvel::QTestResult"});
        row("QTestInfo", "QTestInfo",
            "{\"timestamp\": \"2024-05-01T10:15:30.250\", \"result\": \"Passed\", \"duration\": 30, \"ratedDuration\": 60}",
            QVariant::fromValue(QTestInfo(kLocal, 30, 60, QTestResult::Passed)), none);
        // Durations are optional: when absent they become -1 without a message, which keeps them
        // apart from a duration of 0.
        row("QTestInfo without durations", "QTestInfo",
            "{\"timestamp\": \"2024-05-01T10:15:30.250\", \"result\": \"Interrupted\"}",
            QVariant::fromValue(QTestInfo(kLocal, -1, -1, QTestResult::Interrupted)), none);
        row("QTestInfo from text", "QTestInfo", "\"x\"", QVariant::fromValue(QTestInfo()), {"invalid type of QTestInfo"});
        // An empty signature is read as the character '\0' and is not reported.
        row("QGenericSurface signature empty", "QGenericSurface", "{\"signature\": \"\"}",
            QVariant::fromValue(surfaceWithSignature('\0')), none);
        row("QGenericSurface all parts", "QGenericSurface",
            "{\"fillColor\": \"#ff0000\", \"edgeColor\": \"#0000ff\", \"useLight\": true, \"writeToDepth\": false, "
            "\"signature\": \"xy\"}",
            QVariant::fromValue(fullSurface()), none);
        // No part is required, so an empty object equals a default surface and logs nothing.
        row("QGenericSurface empty", "QGenericSurface", "{}", QVariant::fromValue(QGenericSurface()), none);
        row("QGenericSurface from number", "QGenericSurface", "1", QVariant::fromValue(QGenericSurface()),
            {"invalid type of QGenericSurface"});
        row("enum key", "ReaderMode", "\"Second\"", int(ReaderMode::Second), none);
        row("enum from number", "ReaderMode", "2", int(ReaderMode::Custom), {"invalid type of ReaderMode::Enum"});
        row("enum unknown key", "ReaderMode", "\"second\"", -1,
            {"unknown key second of BelvoTest::ReaderMode"});
        // With no fallback of its own, a value of the wrong type gives 0, which is Zero here.
        row("enum default fallback", "PlainMode", "true", int(PlainMode::Zero), {"invalid type of PlainMode::Enum"});
    }

    void getValueTable()
    {
        QFETCH(QString, type);
        QFETCH(QJsonValue, value);
        QFETCH(QVariant, expected);
        QFETCH(QStringList, messages);

        BelvoTest::MessageCapture cap;
        // dispatch() calls this lambda with the Tag it chose, and the tag's type becomes the
        // template argument of getValue.
        const QVariant actual = dispatch(type, [&](auto tag) {
            return getValue<typename decltype(tag)::type>(value);
        });
        QVERIFY2(sameResult(actual, expected), qPrintable(describe(actual) + " != " + describe(expected)));
        QCOMPARE(cap.texts(QtCriticalMsg), messages);
        // The messages of all severities are counted as well, so a stray warning or debug line
        // also fails the row.
        QCOMPARE(cap.texts().size(), messages.size());
    }

    void getFieldAbsentRequired_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariant>("zero");
        QTest::newRow("qint32") << "qint32" << QVariant(0);
        QTest::newRow("quint32") << "quint32" << QVariant(0u);
        QTest::newRow("qint64") << "qint64" << QVariant(0LL);
        QTest::newRow("bool") << "bool" << QVariant(false);
        QTest::newRow("qreal") << "qreal" << QVariant(0.0);
        QTest::newRow("QString") << "QString" << QVariant(QString());
        QTest::newRow("QUuid") << "QUuid" << QVariant(QUuid());
        QTest::newRow("QDateTime") << "QDateTime" << QVariant(QDateTime());
        // A default QJsonValue is null, so an absent required key reads as null and not as
        // undefined.
        QTest::newRow("QJsonValue") << "QJsonValue" << QVariant::fromValue(QJsonValue());
        QTest::newRow("QJsonArray") << "QJsonArray" << QVariant(QJsonArray());
        QTest::newRow("QJsonObject") << "QJsonObject" << QVariant(QJsonObject());
        // An absent key gives 0 even though ReaderMode has no such enumerator; its fallback of 7
        // applies only to values of the wrong type.
        QTest::newRow("enumerator 0") << "ReaderMode" << QVariant(0);
        QTest::newRow("QRGBWhite") << "QRGBWhite" << QVariant::fromValue(QRGBWhite());
        QTest::newRow("QGenericSurface") << "QGenericSurface" << QVariant::fromValue(QGenericSurface());
    }

    void getFieldAbsentRequired()
    {
        QFETCH(QString, type);
        QFETCH(QVariant, zero);
        const QJsonObject object{{"other", 1}};
        BelvoTest::MessageCapture cap;
        const QVariant actual = dispatch(type, [&](auto tag) {
            return getField<typename decltype(tag)::type>(object, "key", true);
        });
        QVERIFY2(sameResult(actual, zero), qPrintable(describe(actual) + " != " + describe(zero)));
        // One message in total, also for records such as QRGBWhite: their missing parts are not
        // reported on top of the missing key.
        QCOMPARE(cap.texts(), QStringList{"not exists"});
        QCOMPARE(cap.texts(QtCriticalMsg).size(), 1);
    }

    void getFieldPresentAndOptional()
    {
        const QJsonObject object{{"n", 42}, {"s", "x"}};
        BelvoTest::MessageCapture cap;
        QCOMPARE(getField<int>(object, "n", true), 42);
        QCOMPARE(getField<QString>(object, "s", false), QStringLiteral("x"));
        QVERIFY(cap.texts().isEmpty());
        // An optional absent key reaches the value reader as undefined and gets its message.
        QCOMPARE(getField<int>(object, "absent", false), 0);
        QCOMPARE(cap.texts(QtCriticalMsg), QStringList{"invalid type of qint32"});
    }

    void untypedGetField()
    {
        const QJsonObject object{{"a", QJsonValue::Null}, {"b", 2}};
        BelvoTest::MessageCapture cap;
        QCOMPARE(getField(object, "b", true), QJsonValue(2));
        // A key that holds null counts as present, so even a required one returns null without a
        // message.
        QVERIFY(getField(object, "a", true).isNull());
        QVERIFY(cap.texts().isEmpty());
        // Absent and optional gives undefined in silence, while absent and required, below, gives
        // null and a message.
        QVERIFY(getField(object, "absent", false).isUndefined());
        QVERIFY(cap.texts().isEmpty());
        const QJsonValue missing = getField(object, "absent", true);
        QVERIFY(missing.isNull());
        QCOMPARE(cap.texts(QtCriticalMsg), QStringList{"not exists"});
    }

    void setJsonFieldPresence()
    {
        const QJsonObject object{{"n", 5}};
        BelvoTest::MessageCapture cap;
        // Starting at 9 makes an untouched variable distinguishable from one that was set to 0.
        int target = 9;
        setJsonField(object, &target, "absent", false);
        QCOMPARE(target, 9);
        QVERIFY(cap.texts().isEmpty());
        setJsonField(object, &target, "n", false);
        QCOMPARE(target, 5);
        // A required but absent key does overwrite the target: 5 becomes 0, with a message.
        setJsonField(object, &target, "absent", true);
        QCOMPARE(target, 0);
        QCOMPARE(cap.texts(QtCriticalMsg), QStringList{"not exists"});

        QTestResult::Enum result = QTestResult::Passed;
        setJsonField(QJsonObject{{"r", "Pending"}}, &result, "r", true);
        QCOMPARE(result, QTestResult::Pending);
    }

    void setJsonFieldBox()
    {
        struct Record
        {
            QSharedDataPointer<QValueShell<double>> level;
            int calls = 0;
            void setLevel(QValueShell<double>* box)
            {
                // Counting the calls shows whether the setter ran at all, which the stored value
                // alone would not prove.
                ++calls;
                // Assigning the raw pointer makes the shared pointer take a reference to the box;
                // the box is deleted when its last reference goes.
                level = box;
            }
        };
        Record record;
        BelvoTest::MessageCapture cap;
        setJsonField(QJsonObject{}, &Record::setLevel, "level", &record, false);
        // For an optional absent key the setter is not called, so the null pointer keeps the
        // meaning "not given".
        QCOMPARE(record.calls, 0);
        QVERIFY(!record.level);
        setJsonField(QJsonObject{{"level", 0.75}}, &Record::setLevel, "level", &record, false);
        QCOMPARE(record.calls, 1);
        QVERIFY(record.level);
        QCOMPARE(record.level->value(), 0.75);
        QCOMPARE(record.level->ref.loadRelaxed(), 1);
        setJsonField(QJsonObject{}, &Record::setLevel, "level", &record, true);
        // When the key is required, the setter runs even though it is absent and receives a box
        // with zero, which replaces 0.75.
        QCOMPARE(record.calls, 2);
        QCOMPARE(record.level->value(), 0.0);
        QCOMPARE(cap.texts(QtCriticalMsg), QStringList{"not exists"});
    }

    // The records' own member lookup lands where Qt's does, for every member and for names
    // around them, whether the object was parsed or built by inserts, and whatever its keys
    // hold (prefixes of each other, an empty key, non-ASCII keys kept as UTF-8 or UTF-16).
    void findMemberMatchesQt_data()
    {
        QTest::addColumn<QJsonObject>("object");
        const auto parsed = [](const char* text) { return QJsonDocument::fromJson(text).object(); };
        QTest::newRow("record") << parsed(R"({"type":"DimmingLight","id":1,"key":"k","name":"n",)"
                                          R"("attributes":{"power":2},"label":"L","recipe":null})");
        // Keys that are prefixes of one another catch a lookup that compares only as many
        // characters as the shorter name has.
        QTest::newRow("prefixes") << parsed(R"({"a":1,"ab":2,"abc":3,"b":4,"abd":5,"":6})");
        QTest::newRow("one member") << parsed(R"({"id":7})");
        QTest::newRow("empty") << QJsonObject();
        QTest::newRow("UTF-8 keys") << parsed("{\"na\xc3\xafve\":1,\"name\":2,\"\xc3\xa9\":3,\"z\":4,\"\xe2\x82\xac\":5}");
        QTest::newRow("escaped keys") << parsed(R"({"\u00e9t\u00e9":1,"id":2,"\u0041":3})");
        QJsonObject inserted{{"id", 1}, {"zeta", 2}, {"alpha", 3}};
        inserted.insert(QString::fromUtf8("\xe2\x82\xac"), 4);
        inserted.insert(QString::fromUtf8("\xc3\xa9"), 5);
        inserted.insert(QStringLiteral("mid"), 6);
        QTest::newRow("built by inserts") << inserted;
        // 7 and 200 share no factor, so i * 7 % 200 yields each number from 0 to 199 once, but out
        // of order: k0, k7, k14 and so on. k199 therefore exists and k200 does not.
        QJsonObject many;
        for (int i = 0; i < 200; ++i)
            many.insert(QStringLiteral("k%1").arg(i * 7 % 200), i);
        QTest::newRow("many keys") << many;
    }

    void findMemberMatchesQt()
    {
        QFETCH(QJsonObject, object);
        // Hits are mixed with near misses: "abe" would sort right after "abd", and "~" after all
        // plain ASCII keys used here.
        QList<QByteArray> names{"", "a", "ab", "abc", "abd", "abe", "b", "id", "i", "idx", "key", "zz", "~",
                                "k0", "k99", "k199", "k200", "mid", "naive", "name", "z", "A"};
        // Latin-1 names beyond ASCII: "é" is the UTF-8 key of two bytes to Qt.
        names << QByteArray("\xe9") << QByteArray("\xe9t\xe9") << QByteArray("na\xefve");
        // Each key of the object is tried as well. One with characters beyond Latin-1, such as the
        // euro sign, loses them in toLatin1() and then serves as one more name on which both
        // lookups must agree.
        for (const QString& key : object.keys())
            names << key.toLatin1();
        for (const QByteArray& name : names) {
            // QLatin1String only points into name, which outlives it within this pass of the loop.
            const QLatin1String key(name);
            // Comparing iterators is stricter than comparing values: a hit must be the very same
            // member and a miss the same end position. On failure the name is shown in hex, since
            // it may hold bytes that do not print.
            QVERIFY2(findMember(object, key) == object.constFind(key), name.toHex().constData());
            QCOMPARE(memberValue(object, key), object.value(key));
        }
    }
};

BELVO_TEST_MAIN(TestJsonReaders)
#include "tst_jsonreaders.moc"
