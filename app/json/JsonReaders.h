#pragma once

// Reading and writing the fields of JSON records. Every reader reports a fault as one critical
// message in the app layer's category and returns the type's fallback; none of them throws.

#include <QFlags>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QSharedDataPointer>
#include <QString>
#include <QVector>

#include <string>
#include <type_traits>
#include <utility>

#include "app/json/JsonEnum.h"
#include "app/json/JsonEnumFallback.h"
#include "app/values/QValueShell.h"

class QColor;
class QDateTime;
class QHostAddress;
class QUrl;
class QUuid;

namespace Vesk::Orvel {

class QGenericSurface;
class QRGBBase;
class QRGBWhite;
class QTestInfo;

namespace JsonDetail {

// getValue<X> of an enumeration holder class yields its Enum; every other X yields X.
template<typename X>
using ReadType_t = EnumOf_t<X>;

void logCritical(const QString& text);
void logNotExists();
int readEnum(const QJsonValue& value, const EnumKeyTable& table, int fallback, const char* typeName);

} // namespace JsonDetail

// The member `key` of the object, the one QJsonObject::constFind(key) gives, found without
// Qt's key comparison: it decodes every key it passes as UTF-8, and that was the larger part of
// the lookups that filling a large project's records costs. Records read their members here.
QJsonObject::const_iterator findMember(const QJsonObject& object, QLatin1String key);

// object.value(key), found as findMember finds it.
QJsonValue memberValue(const QJsonObject& object, QLatin1String key);

// The member `key` of the object. A required key that is absent logs "not exists" and gives a
// JSON null; an optional absent key gives an undefined value.
QJsonValue getField(const QJsonObject& object, const char* key, bool required);

// getValue<T>: the JSON value as T. Declared for bool, signed char, unsigned char, short,
// unsigned short, int, unsigned int, long long, double, QString, QUrl, QUuid, QDateTime,
// QHostAddress, QJsonArray, QJsonObject, QJsonValue, QColor, QRGBBase, QRGBWhite, QTestInfo,
// QGenericSurface and every Qt meta-enumeration (given as the Enum type or its holder class).
// Integers accept only whole numbers inside T's range; anything else is a wrong type.
// An enumeration reads a key text exactly (strToEnum: -1 with "unknown key %1 of %2" for a
// text that is no key) and gives its JsonEnumFallback after "invalid type of ..." for a value
// that is no text.
template<typename T>
JsonDetail::ReadType_t<T> getValue(const QJsonValue& value)
{
    using E = JsonDetail::ReadType_t<T>;
    static_assert(JsonDetail::isMetaEnum<E>, "getValue: no reader for this type");
    static_assert(std::is_signed_v<std::underlying_type_t<E>>,
                  "getValue: the enumeration must hold -1 (declare it as enum Enum : int)");
    return static_cast<E>(JsonDetail::readEnum(value, JsonDetail::enumTable<E>(),
                                               JsonEnumFallback<E>::value,
                                               JsonEnumTypeName<E>::value));
}

template<> bool getValue<bool>(const QJsonValue& value);
template<> signed char getValue<signed char>(const QJsonValue& value);
template<> unsigned char getValue<unsigned char>(const QJsonValue& value);
template<> short getValue<short>(const QJsonValue& value);
template<> unsigned short getValue<unsigned short>(const QJsonValue& value);
template<> int getValue<int>(const QJsonValue& value);
template<> unsigned int getValue<unsigned int>(const QJsonValue& value);
template<> long long getValue<long long>(const QJsonValue& value);
template<> double getValue<double>(const QJsonValue& value);
template<> QString getValue<QString>(const QJsonValue& value);
template<> QUrl getValue<QUrl>(const QJsonValue& value);
template<> QUuid getValue<QUuid>(const QJsonValue& value);
template<> QDateTime getValue<QDateTime>(const QJsonValue& value);
template<> QHostAddress getValue<QHostAddress>(const QJsonValue& value);
template<> QJsonArray getValue<QJsonArray>(const QJsonValue& value);
template<> QJsonObject getValue<QJsonObject>(const QJsonValue& value);
template<> QJsonValue getValue<QJsonValue>(const QJsonValue& value);
template<> QColor getValue<QColor>(const QJsonValue& value);
template<> QRGBBase getValue<QRGBBase>(const QJsonValue& value);
template<> QRGBWhite getValue<QRGBWhite>(const QJsonValue& value);
template<> QTestInfo getValue<QTestInfo>(const QJsonValue& value);
template<> QGenericSurface getValue<QGenericSurface>(const QJsonValue& value);

// The member as T. A required key that is absent logs "not exists" and gives T's zero (0, false,
// empty text, null UUID, invalid date-time, null JSON value, empty array or object, the
// enumerator 0, an empty composite). An optional absent key reaches getValue<T> as undefined,
// which logs T's message: test presence first.
template<typename T>
JsonDetail::ReadType_t<T> getField(const QJsonObject& object, const char* key, bool required)
{
    const auto it = findMember(object, QLatin1String(key));
    if (it == object.constEnd()) {
        if (required) {
            JsonDetail::logNotExists();
            return JsonDetail::ReadType_t<T>{};
        }
        return getValue<T>(QJsonValue(QJsonValue::Undefined));
    }
    return getValue<T>(it.value());
}

namespace JsonDetail {

// getField<T> of a required member already looked up (found or at the object's end). Records
// read most of their fields through here, so a member is looked up once, not once to test its
// presence and again to read it: in a large project's records the lookups were a third of
// the time spent filling them.
template<typename T>
ReadType_t<T> readFound(const QJsonObject& object, QJsonObject::const_iterator it)
{
    if (it == object.constEnd()) {
        logNotExists();
        return ReadType_t<T>{};
    }
    return getValue<T>(it.value());
}

} // namespace JsonDetail

// Stores getField<T> in *target; an optional key that is absent leaves the target as it is.
template<typename T>
void setJsonField(const QJsonObject& object, T* target, const char* key, bool required)
{
    const auto it = findMember(object, QLatin1String(key));
    if (!required && it == object.constEnd())
        return;
    *target = JsonDetail::readFound<T>(object, it);
}

// Box form: with the same presence rule, hands a new box holding getField<T> to the record's
// setter, which takes it over.
template<typename T, typename C, typename R>
void setJsonField(const QJsonObject& object, void (C::*setter)(QValueShell<T>*), const char* key,
                  R* target, bool required)
{
    const auto it = findMember(object, QLatin1String(key));
    if (!required && it == object.constEnd())
        return;
    (target->*setter)(new QValueShell<T>(JsonDetail::readFound<T>(object, it)));
}

// 2 to the power n: the flag with bit index n (0..31); 0 for larger n.
unsigned int flagByPower(unsigned int n);

namespace JsonDetail {
QJsonArray flagNames(unsigned int bits, const EnumKeyTable& table);
unsigned int flagBits(const QJsonArray& names, const EnumKeyTable& table);
} // namespace JsonDetail

// The key text of every set bit, from bit 0 up; a set bit without a key is not written. The
// array is stored when it is not empty, or always with writeEmpty. E needs Q_ENUM.
template<typename E>
void saveJsonFlags(const QFlags<E>& flags, QJsonObject& target, const char* key, bool writeEmpty)
{
    const QJsonArray names = JsonDetail::flagNames(static_cast<unsigned int>(flags),
                                                   JsonDetail::enumTable<E>());
    if (!names.isEmpty() || writeEmpty)
        target.insert(QLatin1String(key), names);
}

// ORs the flag of every key text of the required array into *flags (not cleared first); a text
// that is no key logs "unknown key %1 of %2" and is skipped.
template<typename E>
void fillJsonFlags(QFlags<E>* flags, const QJsonObject& object, const char* key)
{
    const unsigned int bits = JsonDetail::flagBits(getField<QJsonArray>(object, key, true),
                                                   JsonDetail::enumTable<E>());
    *flags |= QFlags<E>(static_cast<typename QFlags<E>::Int>(bits));
}

// The first `count` entries as an array: each entry's save(), JSON null for a null entry.
template<typename T>
void saveJsonObjects(const QVector<QSharedDataPointer<T>>& list, QJsonObject& target,
                     const char* key, int count)
{
    QJsonArray array;
    const int n = qBound(0, count, list.size());
    for (int i = 0; i < n; ++i) {
        const T* entry = list.at(i).constData();
        array.append(entry ? QJsonValue(entry->save()) : QJsonValue(QJsonValue::Null));
    }
    target.insert(QLatin1String(key), array);
}

// Appends, in array order, a null entry for each JSON null and otherwise a new T filled from
// the element, so that positions follow the array; entries already in the list stay. The object
// form reads the required array member `key`.
template<typename T>
void fillJsonObjects(QVector<QSharedDataPointer<T>>* list, const QJsonArray& array)
{
    list->reserve(list->size() + array.size());
    for (const QJsonValue& element : array) {
        if (element.isNull()) {
            list->append(QSharedDataPointer<T>());
            continue;
        }
        QSharedDataPointer<T> entry(new T());
        entry->fill(getValue<QJsonObject>(element));
        list->append(std::move(entry));
    }
}

template<typename T>
void fillJsonObjects(QVector<QSharedDataPointer<T>>* list, const QJsonObject& object, const char* key)
{
    fillJsonObjects<T>(list, getField<QJsonArray>(object, key, true));
}

// The first `count` boxed values as JSON numbers (JSON null for an absent box).
template<typename T>
void saveJsonValues(const QVector<QSharedDataPointer<QValueShell<T>>>& list, QJsonObject& target,
                    const char* key, int count)
{
    QJsonArray array;
    const int n = qBound(0, count, list.size());
    for (int i = 0; i < n; ++i) {
        const QValueShell<T>* box = list.at(i).constData();
        array.append(box ? QJsonValue(static_cast<double>(box->value())) : QJsonValue(QJsonValue::Null));
    }
    target.insert(QLatin1String(key), array);
}

// Appends one new box per element of the required array, read with getValue<T>; nothing when
// the member is not an array.
template<typename T>
void fillJsonValues(QVector<QSharedDataPointer<QValueShell<T>>>* list, const QJsonObject& object,
                    const char* key)
{
    const QJsonArray array = getField<QJsonArray>(object, key, true);
    list->reserve(list->size() + array.size());
    for (const QJsonValue& element : array)
        list->append(QSharedDataPointer<QValueShell<T>>(new QValueShell<T>(getValue<T>(element))));
}

// Decodes up to the first "=" or the first character outside the alphabet; a trailing group of
// two or three characters gives one or two bytes.
std::string base64_decode(const std::string& text);
// Standard Base64, padded with "=" to a multiple of four characters.
std::string base64_encode(const unsigned char* bytes, unsigned int length);

// The object of the UTF-8 JSON text, or an empty object when the text is not a JSON object.
QJsonObject getJSON(const QString& text);

} // namespace Vesk::Orvel
