/*
 * Holds one value of a changing type, with a separate member for each payload and m_type saying
 * which one counts. Setters store the payload and switch the type; getters check the type first
 * and throw TypeError on a mismatch. On top of these sit the binary form, the JSON form, the
 * colour readers and the comparison. Structs are vectors of further values, so writing, JSON
 * output and comparison recurse into them.
 */
#include "sync/variables/Value.h"

#include "app/values/Conversions.h"
#include "app/json/JsonReaders.h"
#include "sync/variables/NavoTimeFrame.h"

#include <QDataStream>
#include <QJsonArray>
#include <QJsonObject>

namespace Vesk::Orvel::Synchronizer {

namespace {

void writeSized(QDataStream& stream, const QByteArray& bytes)
{
    // The length counts bytes, not characters, and is written by hand: QDataStream's own
    // QByteArray operator would mark a null array with 0xFFFFFFFF, whereas here null and empty
    // both give 0.
    stream << quint32(bytes.size());
    stream.writeRawData(bytes.constData(), bytes.size());
}

} // namespace

void Value::checkTypeAndThrow(quint8 expected) const
{
    // An untyped value passes every check, so a getter then returns its member as it stands.
    if (m_type != Untyped && m_type != expected)
        throw TypeError{expected, quint8(m_type), QString()};
}

int Value::GetInt() const
{
    checkTypeAndThrow(Int);
    return m_int;
}

bool Value::GetBool() const
{
    checkTypeAndThrow(Bool);
    return m_bool;
}

double Value::GetDouble() const
{
    checkTypeAndThrow(Double);
    return m_double;
}

QString Value::GetString() const
{
    checkTypeAndThrow(String);
    return m_string;
}

QByteArray Value::GetBlob() const
{
    checkTypeAndThrow(Blob);
    return m_blob;
}

QVector<Value> Value::GetStruct() const
{
    checkTypeAndThrow(Struct);
    return m_struct;
}

QDateTime Value::GetDateTime() const
{
    checkTypeAndThrow(DateTime);
    return m_dateTime;
}

void Value::SetInt(int value)
{
    // The other payload members keep their old contents; only m_type makes them unreachable
    // through the getters.
    m_int = value;
    m_type = Int;
}

void Value::SetBool(bool value)
{
    m_bool = value;
    m_type = Bool;
}

void Value::SetDouble(double value)
{
    m_double = value;
    m_type = Double;
}

void Value::SetString(const QString& value)
{
    m_string = value;
    m_type = String;
}

void Value::SetBlob(const QByteArray& value)
{
    m_blob = value;
    m_type = Blob;
}

void Value::SetStruct(const QVector<Value>& value)
{
    m_struct = value;
    m_type = Struct;
}

void Value::SetDateTime(const QDateTime& value)
{
    m_dateTime = value;
    m_type = DateTime;
}

void Value::CopyFrom(const Value& other)
{
    if (this == &other)
        return;
    // All members are copied, not just the active one, so the copy also matches in what an untyped
    // value would return.
    m_type = other.m_type;
    m_int = other.m_int;
    m_bool = other.m_bool;
    m_double = other.m_double;
    m_string = other.m_string;
    m_blob = other.m_blob;
    m_struct = other.m_struct;
    m_dateTime = other.m_dateTime;
}

void Value::write(QDataStream& stream) const
{
    // The type code goes first, since the reader needs it to know what follows. A struct of an Int
    // and a Bool takes 12 bytes: 1 for the code, 4 for the count, 1 + 4 for the Int and 1 + 1 for
    // the Bool.
    stream << quint8(m_type);
    switch (m_type) {
    case Int:
        stream << qint32(m_int);
        break;
    case Bool:
        stream << quint8(m_bool ? 1 : 0);
        break;
    case Double:
        // The stream's precision setting decides the width of a double; single precision would
        // write 4 bytes instead of 8. The setting stays on the stream afterwards.
        stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
        stream << m_double;
        break;
    case String:
        writeSized(stream, m_string.toUtf8());
        break;
    case Blob:
        writeSized(stream, m_blob);
        break;
    case Struct:
        stream << quint32(m_struct.size());
        for (const Value& member : m_struct)
            member.write(stream);
        break;
    case DateTime: {
        const QByteArray frame = NavoTimeFrame::toByteArray(m_dateTime);
        // No length is written, because the frame has a fixed size.
        stream.writeRawData(frame.constData(), frame.size());
        break;
    }
    default:
        break;   // untyped, and codes without a payload
    }
}

void Value::fill(QJsonObject& object, bool raw) const
{
    const QString key = QStringLiteral("value");
    switch (m_type) {
    case Untyped:
        object.insert(key, QJsonValue(QJsonValue::Null));
        break;
    case Int:
        object.insert(key, m_int);
        break;
    case Bool:
        object.insert(key, m_bool);
        break;
    case Double:
        object.insert(key, m_double);
        break;
    case String:
        if (raw)
            object.insert(key, m_string);
        else
            object.insert(key, getJSON(m_string));
        break;
    case Struct: {
        QJsonArray members;
        for (const Value& member : m_struct) {
            QJsonObject element;
            // raw covers the outermost value only; strings inside a struct go through getJSON even
            // when the caller asked for raw.
            member.fill(element, false);
            // A member that leaves no key, such as a blob, still adds an empty object, so array
            // positions match struct positions.
            members.append(element);
        }
        object.insert(key, members);
        break;
    }
    case DateTime:
        object.insert(key, m_dateTime.toString(Qt::ISODateWithMs));
        break;
    default:
        break;   // blobs and unknown codes leave no key
    }
}

// Reads the first three members and leaves the size check to its callers. A channel that is
// neither Int nor untyped throws from GetInt.
QColor Value::colorOf(const QVector<Value>& members) const
{
    const double red = varToColor(members.at(0).GetInt());
    const double green = varToColor(members.at(1).GetInt());
    const double blue = varToColor(members.at(2).GetInt());
    // Out-of-range channels give no colour at all, not the extended-range colour that
    // QColor would build from them.
    for (double channel : {red, green, blue}) {
        if (channel < 0.0 || channel > 1.0)
            return QColor();
    }
    return QColor::fromRgbF(red, green, blue, 1.0);
}

QColor Value::getColor(bool rgb) const
{
    const QVector<Value> members = GetStruct();
    // The text tells this failure from a plain type mismatch, whose text is empty, when
    // guardedReceive logs it.
    if (members.size() != 3)
        throw TypeError{0, 0, QStringLiteral("Wrong color format")};
    const QColor color = colorOf(members);
    // An invalid colour stays invalid through toHsv, so callers can test isValid() in both forms.
    return rgb ? color : color.toHsv();
}

QPair<QColor, int> Value::getColorW() const
{
    const QVector<Value> members = GetStruct();
    if (members.size() != 4)
        throw TypeError{0, 0, QStringLiteral("Wrong color format")};
    // The fourth member is returned as the plain integer, without varToColor or a range check,
    // even when the colour is invalid.
    return qMakePair(colorOf(members), members.at(3).GetInt());
}

bool operator==(const Value& a, const Value& b)
{
    // Values of different types throw instead of comparing unequal, and so does a typed left side
    // against an untyped right. An untyped left side passes the check and is unequal to
    // everything, another untyped value included.
    a.checkTypeAndThrow(b.GetType());
    switch (a.GetType()) {
    case Value::Untyped:
        return false;
    case Value::Int:
        return a.GetInt() == b.GetInt();
    case Value::Bool:
        return a.GetBool() == b.GetBool();
    case Value::Double:
        return a.GetDouble() == b.GetDouble();
    case Value::String:
        return a.GetString() == b.GetString();
    case Value::Blob:
        return a.GetBlob() == b.GetBlob();
    case Value::DateTime:
        return a.GetDateTime() == b.GetDateTime();
    case Value::Struct: {
        const QVector<Value> left = a.GetStruct();
        const QVector<Value> right = b.GetStruct();
        // Only common positions are compared; a length difference alone makes them unequal.
        const int common = qMin(left.size(), right.size());
        for (int i = 0; i < common; ++i) {
            // Members follow the same rules, so differing member types throw unless an earlier
            // pair already differed. [1, 2] against [1, 2, 3] passes this loop and fails on
            // length.
            if (left.at(i) != right.at(i))
                return false;
        }
        return left.size() == right.size();
    }
    default:
        return false;   // codes without a payload carry nothing to compare
    }
}

bool operator!=(const Value& a, const Value& b)
{
    return !(a == b);
}

} // namespace Vesk::Orvel::Synchronizer
