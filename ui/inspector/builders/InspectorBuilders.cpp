/*
 * Converts the loosely typed values of QML properties into the C++ types that the builder
 * templates compare and send. Each reader fetches the value through edited(), tests its meta type,
 * and either fills `out` and returns true or warns through refuse() and returns false. `out` is
 * meaningful only after true; after false the templates free the address with drop() and append
 * nothing.
 */
#include "ui/inspector/builders/InspectorBuilders.h"

#include "ui/inspector/InspectorLog.h"

#include <QJSValue>

#include <climits>

namespace Vesk::Orvel::Logic::BuilderDetail {

namespace {

// A null holder gives an invalid QVariant, which no reader accepts, so it ends as an ordinary
// refusal.
QVariant edited(const QObject* holder, const char* property)
{
    return holder ? holder->property(property) : QVariant();
}

void refuse(const QObject* holder, const char* property, const QVariant& value, const char* wanted)
{
    // The text in brackets is blank for a value without a string form, such as a map.
    qCWarning(lcInspector).noquote() << "the edited value" << property << "of"
                                     << (holder ? holder->objectName() : QStringLiteral("(none)")) << "is no"
                                     << wanted << "(" << value.toString() << "); nothing is sent for it";
}

// Bool and QString are left out on purpose of the callers: toNumber() must not take true for 1,
// and text needs trimming and parsing first.
bool isNumber(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// A number or a text that reads as one; a flag, an object or anything else is none.
bool toNumber(const QVariant& value, double& out)
{
    // Stays false for a type that neither branch takes, so such a value fails below with `out`
    // untouched.
    bool ok = false;
    if (isNumber(value))
        out = value.toDouble(&ok);
    else if (value.userType() == QMetaType::QString)
        out = value.toString().trimmed().toDouble(&ok);
    // Qt parses the texts "inf" and "nan" successfully. They are stopped here, because infinity
    // equals its own floor and would pass the callers' whole-number test.
    return ok && std::isfinite(out);
}

} // namespace

bool readWhole(const QObject* holder, const char* property, qint64 low, qint64 high, qint64& out)
{
    const QVariant value = edited(holder, property);
    double number = 0;
    // A fraction is refused, not rounded: 2.0 and " 2 " pass, 2.5 does not.
    if (!toNumber(value, number) || std::floor(number) != number) {
        refuse(holder, property, value, "whole number");
        return false;
    }
    // Clamped while still a double, since converting one far outside the range of qint64 is
    // undefined. For an 8-bit unsigned unit, 1e30 becomes 255 and -5 becomes 0.
    out = number < double(low) ? low : number > double(high) ? high : qint64(number);
    return true;
}

bool readBool(const QObject* holder, const char* property, bool& out)
{
    const QVariant value = edited(holder, property);
    if (value.userType() == QMetaType::Bool) {
        out = value.toBool();
        return true;
    }
    double number = 0;
    // Besides a real bool, exactly 0 and 1 count, also as text; 2 and the text "true" are refused.
    if (toNumber(value, number) && (number == 0 || number == 1)) {
        out = number == 1;
        return true;
    }
    refuse(holder, property, value, "flag");
    return false;
}

bool readDouble(const QObject* holder, const char* property, double& out)
{
    const QVariant value = edited(holder, property);
    bool ok = false;
    // Parsed here and not by toNumber(), which would refuse NaN and infinity. Both pass as
    // doubles, and _prepare_Atom() treats a NaN as differing from any current value.
    if (isNumber(value))
        out = value.toDouble(&ok);
    else if (value.userType() == QMetaType::QString)
        out = value.toString().trimmed().toDouble(&ok);
    if (!ok) {
        refuse(holder, property, value, "number");
        return false;
    }
    return true;
}

bool readObject(const QObject* holder, const char* property, QJsonObject& out)
{
    const QVariant value = edited(holder, property);
    if (value.userType() == QMetaType::QJsonObject) {
        out = value.toJsonObject();
        return true;
    }
    if (value.userType() == QMetaType::QVariantMap) {
        out = QJsonObject::fromVariantMap(value.toMap());
        return true;
    }
    // An object written in script can arrive wrapped in a QJSValue. Only one that unwraps to a map
    // is taken; an array becomes a list and is refused.
    if (value.userType() == qMetaTypeId<QJSValue>()) {
        const QVariant plain = value.value<QJSValue>().toVariant();
        if (plain.userType() == QMetaType::QVariantMap) {
            out = QJsonObject::fromVariantMap(plain.toMap());
            return true;
        }
    }
    refuse(holder, property, value, "object");
    return false;
}

bool readFlags(const QObject* holder, const char* property, const QMetaEnum& meta, int& out)
{
    const QVariant value = edited(holder, property);
    double number = 0;
    // The range is tested before the narrowing to int below, and a negative number is refused
    // because its sign bit would read as a flag.
    if (!toNumber(value, number) || std::floor(number) != number || number < 0 || number > double(INT_MAX)) {
        refuse(holder, property, value, "flag set");
        return false;
    }
    const int whole = int(number);
    // The mask of every bit that some key names. With keys 1, 2 and 4 it is 7, so an edited 9
    // warns about bit 8 and goes on as 1.
    int known = 0;
    for (int k = 0; k < meta.keyCount(); ++k)
        known |= meta.value(k);
    if (whole & ~known)
        qCWarning(lcInspector).noquote() << "the edited value" << property << "of"
                                         << (holder ? holder->objectName() : QStringLiteral("(none)")) << "sets bits"
                                         << (whole & ~known) << "that no key of" << meta.name()
                                         << "names; they are not sent";
    out = whole & known;
    return true;
}

bool readEnum(const QObject* holder, const char* property, const QMetaEnum& meta, int& out)
{
    const QVariant value = edited(holder, property);
    double number = 0;
    // Text is tried as a key only. A numeral such as "3" is not read as a number here, because the
    // branches below are skipped for text, and it is refused.
    if (value.userType() == QMetaType::QString) {
        bool ok = false;
        const QByteArray key = value.toString().toLatin1();
        const int found = meta.keyToValue(key.constData(), &ok);
        if (ok) {
            out = found;
            return true;
        }
    } else if (toNumber(value, number) && std::floor(number) == number && meta.valueToKey(int(number))) {
        out = int(number);
        return true;
    } else if (value.canConvert<int>() && !isNumber(value) && value.userType() >= QMetaType::User) {
        // The enumeration itself, as a view keeps it.
        const int whole = value.toInt();
        // Other user types that convert to int also get this far, so the number must still be one
        // that `meta` names.
        if (meta.valueToKey(whole)) {
            out = whole;
            return true;
        }
    }
    refuse(holder, property, value, meta.name());
    return false;
}

void drop(Rozodu::Address* address)
{
    // The builders own the address from the moment they are called, so this is its end when no
    // item takes it; null is accepted.
    delete address;
}

} // namespace Vesk::Orvel::Logic::BuilderDetail
