/*
 * Turns the members of JSON objects into typed C++ values, with helpers for flag sets, Base64 and
 * JSON text. The typed getField finds a member and hands its value to the matching getValue, which
 * checks the JSON type before it converts; the composite readers for colors, test info and
 * surfaces go back through getField for their own members. A value of the wrong JSON type is
 * logged and replaced by a fallback, so one bad field does not stop the rest of a record from
 * being read. Text that is no valid URL, UUID, date, address or color name gives an empty or
 * invalid value without a message from here.
 */
#include "app/json/JsonReaders.h"

#include "app/json/JsonText.h"

#include <QColor>
#include <QDateTime>
#include <QHostAddress>
#include <QJsonDocument>
#include <QUrl>
#include <QUuid>

#include <cmath>
#include <limits>

#include "app/log/AppLog.h"
#include "app/values/QGenericSurface.h"
#include "app/values/QRGBBase.h"
#include "app/values/QTestInfo.h"

namespace Vesk::Orvel {

namespace JsonDetail {

void logCritical(const QString& text)
{
    // The text goes in as an argument, not as the format, so a percent sign in a key or type name
    // is printed as it stands.
    qCCritical(lcRecords, "%s", qUtf8Printable(text));
}

void logNotExists()
{
    qCCritical(lcRecords, "not exists");
}

// The names passed in are Qt's spellings, so a failed read of signed char reports "invalid type of
// qint8" and one of double reports "invalid type of qreal".
static void logInvalidType(const char* typeName)
{
    qCCritical(lcRecords, "invalid type of %s", typeName);
}

int readEnum(const QJsonValue& value, const EnumKeyTable& table, int fallback, const char* typeName)
{
    if (!value.isString()) {
        // A null typeName means the enumeration has no name of its own for the message, and the
        // table's name is used instead.
        if (typeName)
            logInvalidType(typeName);
        else
            logCritical(QStringLiteral("invalid type of ") + table.typeName());
        return fallback;
    }
    // A text that names no key keeps -1, so that a kind this client does not know never
    // passes for a known one; only a value that is no text at all takes the fallback.
    return table.valueLogged(value.toString());
}

} // namespace JsonDetail

using JsonDetail::logInvalidType;

QJsonValue getField(const QJsonObject& object, const char* key, bool required)
{
    const auto it = findMember(object, QLatin1String(key));
    if (it == object.constEnd()) {
        if (required) {
            JsonDetail::logNotExists();
            // Null keeps a missing required member apart from a missing optional one, but the
            // caller can't tell it from a member stored as null.
            return QJsonValue(QJsonValue::Null);
        }
        return QJsonValue(QJsonValue::Undefined);
    }
    return it.value();
}

namespace {

// A JSON number is a double; an integer field takes it only when it is whole and fits T.
template<typename T>
T readInteger(const QJsonValue& value, const char* typeName)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        // The bounds as doubles: the upper one is exclusive so that 2^63 is refused for qint64.
        const double lo = static_cast<double>(std::numeric_limits<T>::min());
        // For qint8 this is 128, so 127 passes and 128 is refused. For qint64 the maximum already
        // rounds up to 2^63 as a double, and adding 1 leaves it there.
        const double hi = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
        // 3.0 is taken as 3 and 3.5 is refused. NaN fails the first test because it equals
        // nothing; an infinity equals its own truncation and is stopped by the bounds. The range
        // test must come before the cast, which is undefined for a double that does not fit T.
        if (std::trunc(d) == d && d >= lo && d < hi)
            return static_cast<T>(d);
    }
    logInvalidType(typeName);
    return T(0);
}

// The flag "isDouble" selects the scale: channels from 0 to 1 as doubles, or from 0 to 255 as
// integers. When the flag is missing it reads as false, so the integer form is tried. A missing
// channel becomes 0, and for "a" that means fully transparent.
QColor readColorObject(const QJsonObject& object)
{
    const bool isDouble = getField<bool>(object, "isDouble", true);
    if (isDouble) {
        return QColor::fromRgbF(getField<double>(object, "r", true), getField<double>(object, "g", true),
                                getField<double>(object, "b", true), getField<double>(object, "a", true));
    }
    return QColor::fromRgb(getField<int>(object, "r", true), getField<int>(object, "g", true),
                           getField<int>(object, "b", true), getField<int>(object, "a", true));
}

} // namespace

template<>
bool getValue<bool>(const QJsonValue& value)
{
    // Nothing is converted: the number 1 and the text "true" are both wrong types here.
    if (value.isBool())
        return value.toBool();
    logInvalidType("bool");
    return false;
}

template<>
signed char getValue<signed char>(const QJsonValue& value)
{
    return readInteger<signed char>(value, "qint8");
}

template<>
unsigned char getValue<unsigned char>(const QJsonValue& value)
{
    return readInteger<unsigned char>(value, "quint8");
}

template<>
short getValue<short>(const QJsonValue& value)
{
    return readInteger<short>(value, "qint16");
}

template<>
unsigned short getValue<unsigned short>(const QJsonValue& value)
{
    return readInteger<unsigned short>(value, "quint16");
}

template<>
int getValue<int>(const QJsonValue& value)
{
    return readInteger<int>(value, "qint32");
}

template<>
unsigned int getValue<unsigned int>(const QJsonValue& value)
{
    return readInteger<unsigned int>(value, "quint32");
}

template<>
long long getValue<long long>(const QJsonValue& value)
{
    return readInteger<long long>(value, "qint64");
}

template<>
double getValue<double>(const QJsonValue& value)
{
    if (value.isDouble())
        return value.toDouble();
    logInvalidType("qreal");
    // NaN marks a wrong type apart from a real 0. It compares unequal even to itself, so test for
    // it with std::isnan. A required key that is absent never gets here and gives 0 instead.
    return std::numeric_limits<double>::quiet_NaN();
}

template<>
QString getValue<QString>(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    logInvalidType("QString");
    return QString();
}

template<>
QUrl getValue<QUrl>(const QJsonValue& value)
{
    if (value.isString())
        return QUrl(value.toString(), QUrl::TolerantMode);
    logInvalidType("QUrl");
    return QUrl();
}

template<>
QUuid getValue<QUuid>(const QJsonValue& value)
{
    if (value.isString())
        return QUuid::fromString(value.toString());
    logInvalidType("QUuid");
    return QUuid();
}

template<>
QDateTime getValue<QDateTime>(const QJsonValue& value)
{
    if (value.isString()) {
        // Text with an offset is converted to local time; text without one already is local.
        const QDateTime t = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
        return t.isValid() ? t.toLocalTime() : QDateTime();
    }
    logInvalidType("QDateTime");
    return QDateTime();
}

template<>
QHostAddress getValue<QHostAddress>(const QJsonValue& value)
{
    // This constructor parses numeric addresses and looks up no host names; other text gives a
    // null address.
    if (value.isString())
        return QHostAddress(value.toString());
    logInvalidType("QHostAddress");
    return QHostAddress();
}

template<>
QJsonArray getValue<QJsonArray>(const QJsonValue& value)
{
    if (value.isArray())
        return value.toArray();
    logInvalidType("QJsonArray");
    return QJsonArray();
}

template<>
QJsonObject getValue<QJsonObject>(const QJsonValue& value)
{
    if (value.isObject())
        return value.toObject();
    logInvalidType("QJsonObject");
    return QJsonObject();
}

template<>
QJsonValue getValue<QJsonValue>(const QJsonValue& value)
{
    // An undefined value passes through unchanged and unlogged, so here an absent optional key is
    // no fault.
    return value;
}

template<>
QColor getValue<QColor>(const QJsonValue& value)
{
    if (value.isString()) {
        // Checked first: an unknown name would make QColor log a warning of its own.
        const QString name = value.toString();
        return QColor::isValidColor(name) ? QColor(name) : QColor();
    }
    if (value.isObject())
        return readColorObject(value.toObject());
    logInvalidType("QColor");
    return QColor();
}

template<>
QRGBBase getValue<QRGBBase>(const QJsonValue& value)
{
    if (!value.isObject()) {
        logInvalidType("QRGBBase");
        return QRGBBase();
    }
    const QJsonObject o = value.toObject();
    // Channels are checked as 32-bit integers and not limited to 0 to 255 here.
    return QRGBBase(getField<int>(o, "red", true), getField<int>(o, "green", true),
                    getField<int>(o, "blue", true));
}

template<>
QRGBWhite getValue<QRGBWhite>(const QJsonValue& value)
{
    if (!value.isObject()) {
        logInvalidType("QRGBWhite");
        return QRGBWhite();
    }
    const QJsonObject o = value.toObject();
    return QRGBWhite(getField<int>(o, "red", true), getField<int>(o, "green", true),
                     getField<int>(o, "blue", true), getField<int>(o, "white", true));
}

template<>
QTestInfo getValue<QTestInfo>(const QJsonValue& value)
{
    if (!value.isObject()) {
        logInvalidType("QTestInfo");
        return QTestInfo();
    }
    const QJsonObject o = value.toObject();
    const QDateTime timestamp = getField<QDateTime>(o, "timestamp", true);
    const QTestResult::Enum result = getField<QTestResult>(o, "result", true);
    // -1 stands for a duration that was not given, since setJsonField leaves the target alone when
    // an optional key is absent. A key that is present with a wrong type is logged and stores 0,
    // not -1.
    int duration = -1;
    int ratedDuration = -1;
    setJsonField(o, &duration, "duration", false);
    setJsonField(o, &ratedDuration, "ratedDuration", false);
    return QTestInfo(timestamp, duration, ratedDuration, result);
}

template<>
QGenericSurface getValue<QGenericSurface>(const QJsonValue& value)
{
    QGenericSurface surface;
    if (!value.isObject()) {
        logInvalidType("QGenericSurface");
        return surface;
    }
    const QJsonObject o = value.toObject();
    // Each setter is called only when its key is present, so an absent member stays distinct from
    // one holding a default. A member stored as JSON null counts as present: it is logged as a
    // wrong type and the fallback is set. The new object is handed to the setter and not freed
    // here.
    if (o.contains(QLatin1String("fillColor")))
        surface.setFillColor(new QColor(getField<QColor>(o, "fillColor", true)));
    if (o.contains(QLatin1String("edgeColor")))
        surface.setEdgeColor(new QColor(getField<QColor>(o, "edgeColor", true)));
    if (o.contains(QLatin1String("useLight")))
        surface.setUseLight(new bool(getField<bool>(o, "useLight", true)));
    if (o.contains(QLatin1String("writeToDepth")))
        surface.setWriteToDepth(new bool(getField<bool>(o, "writeToDepth", true)));
    if (o.contains(QLatin1String("signature"))) {
        const QByteArray text = getField<QString>(o, "signature", true).toLatin1();
        // Only the first character counts; the test for empty text keeps at(0) within range and
        // stores a zero character instead.
        surface.setSignature(new char(text.isEmpty() ? '\0' : text.at(0)));
    }
    return surface;
}

unsigned int flagByPower(unsigned int n)
{
    // Shifting a 32-bit value by 32 or more is undefined, so larger indices are caught first.
    return n < 32 ? (1u << n) : 0u;
}

namespace JsonDetail {

QJsonArray flagNames(unsigned int bits, const EnumKeyTable& table)
{
    QJsonArray names;
    for (unsigned int n = 0; n < 32; ++n) {
        const unsigned int bit = flagByPower(n);
        if (!(bits & bit))
            continue;
        // The table is asked for one bit at a time: bits 5 gives the keys of 1 and 4. A key whose
        // value is 0 or joins several bits is therefore never written, though flagBits accepts it
        // when reading.
        const QString key = table.key(static_cast<int>(bit));
        if (!key.isEmpty())
            names.append(key);
    }
    return names;
}

unsigned int flagBits(const QJsonArray& names, const EnumKeyTable& table)
{
    unsigned int bits = 0;
    for (const QJsonValue& name : names) {
        const QString text = getValue<QString>(name);
        bool ok = false;
        // Success is judged by ok and not by the number, because an unknown text's -1 would set
        // all 32 bits if it were ORed in. valueLogged is called below for its message alone and
        // its result is dropped.
        const int v = table.value(text, &ok);
        if (ok)
            bits |= static_cast<unsigned int>(v);
        else
            table.valueLogged(text);
    }
    return bits;
}

} // namespace JsonDetail

namespace {

// The position of a character is its six-bit value. sextet is the inverse of this table, so the
// two must agree.
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

std::string base64_decode(const std::string& text)
{
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    unsigned int group = 0;
    int count = 0;
    for (const char ch : text) {
        const int s = sextet(static_cast<unsigned char>(ch));
        if (s < 0)
            break;   // "=" or a foreign character ends the text
        group = (group << 6) | static_cast<unsigned int>(s);
        if (++count == 4) {
            out.push_back(static_cast<char>((group >> 16) & 0xff));
            out.push_back(static_cast<char>((group >> 8) & 0xff));
            out.push_back(static_cast<char>(group & 0xff));
            group = 0;
            count = 0;
        }
    }
    // Leftover bits that fill no byte are dropped. Two characters hold 12 bits: "TQ" is 19 and 16,
    // the group is 1232, and shifting by 4 gives 77, "M". Three hold 18 bits and give two bytes,
    // so "TWE" becomes "Ma". A single leftover character has too few bits for a byte and adds
    // nothing.
    if (count == 2) {
        out.push_back(static_cast<char>((group >> 4) & 0xff));
    } else if (count == 3) {
        out.push_back(static_cast<char>((group >> 10) & 0xff));
        out.push_back(static_cast<char>((group >> 2) & 0xff));
    }
    return out;
}

std::string base64_encode(const unsigned char* bytes, unsigned int length)
{
    std::string out;
    out.reserve((static_cast<size_t>(length) + 2) / 3 * 4);
    unsigned int i = 0;
    // Written as i + 2 < length because length - 2 would wrap around for a length of 0 or 1. With
    // length 0 the bytes are never read.
    for (; i + 2 < length; i += 3) {
        const unsigned int g = (unsigned(bytes[i]) << 16) | (unsigned(bytes[i + 1]) << 8) | bytes[i + 2];
        out.push_back(kAlphabet[(g >> 18) & 63]);
        out.push_back(kAlphabet[(g >> 12) & 63]);
        out.push_back(kAlphabet[(g >> 6) & 63]);
        out.push_back(kAlphabet[g & 63]);
    }
    const unsigned int rest = length - i;
    // The remaining bytes are placed at the top of the 24-bit group with zeros below. "M" is 77,
    // whose bits split into 19 and 16, giving "TQ==".
    if (rest == 1) {
        const unsigned int g = unsigned(bytes[i]) << 16;
        out.push_back(kAlphabet[(g >> 18) & 63]);
        out.push_back(kAlphabet[(g >> 12) & 63]);
        out.append("==");
    } else if (rest == 2) {
        const unsigned int g = (unsigned(bytes[i]) << 16) | (unsigned(bytes[i + 1]) << 8);
        out.push_back(kAlphabet[(g >> 18) & 63]);
        out.push_back(kAlphabet[(g >> 12) & 63]);
        out.push_back(kAlphabet[(g >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}

QJsonObject getJSON(const QString& text)
{
    // parseJson also refuses text in which an object repeats a key. That, malformed text and a
    // top-level array all give the same empty object as "{}", with no message from here.
    const QJsonDocument doc = parseJson(text.toUtf8());
    return doc.isObject() ? doc.object() : QJsonObject();
}

} // namespace Vesk::Orvel
