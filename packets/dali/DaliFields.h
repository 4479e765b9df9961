#pragma once

// Field readers and writers shared by the DALI device records: optional boxed values that are
// set whenever their key is present, enumerations that may travel without a key prefix, group
// numbers where 255 travels as null, and lists that grow on every fill.

#include "app/json/JsonEnum.h"
#include "app/json/JsonReaders.h"
#include "app/values/QValueShell.h"
#include "packets/holders/IdxValVectorData.h"
#include "packets/holders/ValueJson.h"

#include <QFlags>
#include <QSharedDataPointer>
#include <QVector>

#include <type_traits>

namespace Vesk::Orvel::Rozodu::DaliFields {

template<typename T>
using Opt = QSharedDataPointer<QValueShell<T>>;
template<typename T>
using Pairs = QVector<QSharedDataPointer<IdxValData<T>>>;
using Bytes = QVector<QSharedDataPointer<QValueShell<unsigned char>>>;

// A group number that stands for "no group"; it travels as JSON null.
constexpr unsigned char kNoGroup = 255;

template<typename T>
void readOpt(const QJsonObject& object, const char* key, Opt<T>& holder)
{
    const auto it = object.constFind(QLatin1String(key));
    if (it == object.constEnd())
        return;
    T value = getValue<T>(*it);
    // The shared real reader answers a wrong type with NaN; a device record keeps 0 instead.
    if constexpr (std::is_same_v<T, double>) {
        if (!it->isDouble())
            value = 0;
    }
    holder = new QValueShell<T>(value);
}

// A text gets `prefix` in front before the lookup; a name that is no key gives -1 (logged), a
// value that is no text gives 0 (logged).
template<typename E>
void readEnum(const QJsonObject& object, const char* key, Opt<E>& holder, const char* prefix = "")
{
    const auto it = object.constFind(QLatin1String(key));
    if (it == object.constEnd())
        return;
    const int value = it->isString() ? strToEnum<E>(QLatin1String(prefix) + it->toString())
                                     : static_cast<int>(getValue<E>(*it));
    holder = new QValueShell<E>(static_cast<E>(value));
}

void readGroup(const QJsonObject& object, const char* key, Opt<unsigned char>& holder);

// Lists are taken only when present and not null; elements are appended.
bool listPresent(const QJsonObject& object, const char* key);

template<typename T>
void readPairs(const QJsonObject& object, const char* key, Pairs<T>& list)
{
    if (listPresent(object, key))
        fillJsonObjects(&list, object, key);
}

void readBytes(const QJsonObject& object, const char* key, Bytes& list);

template<typename T>
void saveOpt(QJsonObject& target, const char* key, const Opt<T>& holder)
{
    if (holder)
        target.insert(QLatin1String(key), jsonValueOf(holder->value()));
}

// The key name without its first `cut` characters; "" for a value without a name.
template<typename E>
void saveEnum(QJsonObject& target, const char* key, const Opt<E>& holder, int cut = 0)
{
    if (!holder)
        return;
    const QString name = enumToStr(holder->value());
    target.insert(QLatin1String(key), name.isEmpty() ? QStringLiteral("") : name.mid(cut));
}

void saveGroup(QJsonObject& target, const char* key, const Opt<unsigned char>& holder);

template<typename T>
void savePairs(QJsonObject& target, const char* key, const Pairs<T>& list)
{
    if (!list.isEmpty())
        saveJsonObjects(list, target, key, list.size());
}

void saveBytes(QJsonObject& target, const char* key, const Bytes& list);

} // namespace Vesk::Orvel::Rozodu::DaliFields
