#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>

#include "app/JsonReaders.h"

namespace Vesk::Orvel::RecordReading {

// An enumeration member of a history or cloud record. These records keep -1 for a key text
// that names no enumerator (after "unknown key %1 of %2"), so that a kind this client does not
// know never passes for the enumeration's fallback; a value that is not a text still takes
// the reader's message and fallback. Absence follows getField.
template<typename X>
JsonDetail::EnumOf_t<X> getKeyField(const QJsonObject& object, const char* key, bool required)
{
    using E = JsonDetail::EnumOf_t<X>;
    const auto it = object.constFind(QLatin1String(key));
    if (it != object.constEnd() && it->isString())
        return static_cast<E>(strToEnum<E>(it->toString()));
    return getField<E>(object, key, required);
}

// The optional form: a new box holding getKeyField of a present key, null when it is absent.
template<typename X>
QValueShell<JsonDetail::EnumOf_t<X>>* keyBox(const QJsonObject& object, const char* key)
{
    if (!object.contains(QLatin1String(key)))
        return nullptr;
    return new QValueShell<JsonDetail::EnumOf_t<X>>(getKeyField<X>(object, key, false));
}

} // namespace Vesk::Orvel::RecordReading
