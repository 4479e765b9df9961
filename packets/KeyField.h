#pragma once

#include "app/JsonEnum.h"
#include "app/JsonReaders.h"

namespace Vesk::Orvel::Rozodu {

// A required enumeration member of a record. Absent: "not exists" and the enumerator 0; not a
// text: the reader's wrong-type message and 0; a text that is no key: "unknown key %1 of %2"
// and -1, so that a reader can tell a foreign key from the first one.
template<typename X>
JsonDetail::EnumOf_t<X> getKeyField(const QJsonObject& object, const char* key)
{
    using E = JsonDetail::EnumOf_t<X>;
    const auto it = object.constFind(QLatin1String(key));
    if (it != object.constEnd() && it->isString())
        return E(strToEnum<X>(it->toString()));
    return getField<X>(object, key, true);
}

} // namespace Vesk::Orvel::Rozodu
