#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>
#include <QSharedDataPointer>
#include <QString>
#include <QVector3D>
#include <QVector>

#include "model/ZirJson.h"

// The record readers of this layer, over the core readers: one place that decides how optional
// boxes, sub-records, record lists and id lists are taken from an object.
namespace Vesk::Orvel::Zir::Read {

template<class T>
void field(const QJsonObject& object, const char* key, T& target, bool required)
{
    setJsonField<T>(object, &target, key, required);
}

// The value of a set box.
template<class T>
const T& boxValue(const QSharedDataPointer<QValueShell<T>>& box)
{
    return box->value();
}

// An enumeration value read by key; unknown stands for an undefined key or a non-string value
// (both logged by the core readers).
template<class E>
int enumValue(const QJsonValue& value, int unknown)
{
    const int result = int(getValue<E>(value));
    return !value.isString() || result == -1 ? unknown : result;
}

// A flag set as an array of key names; absent or null leaves the set as it is.
template<class E>
void flags(const QJsonObject& object, const char* key, QFlags<E>& target)
{
    const QJsonValue value = memberValue(object, QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return;
    const unsigned int bits = JsonDetail::flagBits(getValue<QJsonArray>(value), JsonDetail::enumTable<E>());
    target |= QFlags<E>(static_cast<typename QFlags<E>::Int>(bits));
}

// A point as {"x", "y", "z"}; (0, 0, 0) when absent.
void vector3D(const QJsonObject& object, const char* key, QVector3D& target);

// An optional value: absent leaves the box null, present fills a new box.
template<class T>
void box(const QJsonObject& object, const char* key, QSharedDataPointer<QValueShell<T>>& target)
{
    const QJsonValue value = memberValue(object, QLatin1String(key));
    if (value.isUndefined())
        return;
    target = new QValueShell<T>(getValue<T>(value));
}

// An optional sub-record: absent or null leaves it null; any other value is read as an object.
template<class T>
void record(const QJsonObject& object, const char* key, QSharedDataPointer<T>& target)
{
    const QJsonValue value = memberValue(object, QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return;
    T* item = new T;
    item->fill(getValue<QJsonObject>(value));
    target = item;
}

// A required sub-record: always made, filled from the member or from an empty object.
template<class T>
void requiredRecord(const QJsonObject& object, const char* key, QSharedDataPointer<T>& target)
{
    T* item = new T;
    item->fill(getField<QJsonObject>(object, key, true));
    target = item;
}

// A list of sub-records, read when present and not null; a null element stays a null entry.
template<class T>
void records(const QJsonObject& object, const char* key, QVector<QSharedDataPointer<T>>& target)
{
    const QJsonValue value = memberValue(object, QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return;
    fillJsonObjects<T>(&target, getValue<QJsonArray>(value));
}

// An optional object member: true with *out set when present and an object; a present member
// of another type (null included) logs the warning "<key> is not object" and gives false.
bool objectMember(const QJsonObject& object, const char* key, QJsonObject* out);

// A list of record ids, read when present and not null. An element that is not a whole number
// in range is logged and kept as an empty entry: turning it into 0 would name record 0.
void ids(const QJsonObject& object, const char* key, QVector<QSharedDataPointer<QValueShell<int>>>& target);

// The names of the non-null entries of a list of named records.
template<class T>
QSet<QString> nameTags(const QVector<QSharedDataPointer<T>>& list)
{
    QSet<QString> tags;
    for (const auto& item : list)
        if (item)
            tags.insert(item->get_name());
    return tags;
}

} // namespace Vesk::Orvel::Zir::Read
