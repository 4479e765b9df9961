#pragma once

#include <QObject>

#include "app/json/JsonEnumFallback.h"

namespace Vesk::Orvel::Zir {

// JSON type of a journal value, numbered like QJsonValue::Type.
class JournalValue
{
    Q_GADGET
public:
    enum Enum : int { Null = 0, Bool = 1, Double = 2, String = 3, Array = 4, Object = 5, Undefined = 128 };
    Q_ENUM(Enum)
};

} // namespace Vesk::Orvel::Zir

namespace Vesk::Orvel {
// A value whose type is not even a text has no JSON type this client can name.
template<>
struct JsonEnumFallback<Zir::JournalValue::Enum>
{
    static constexpr int value = Zir::JournalValue::Undefined;
};
} // namespace Vesk::Orvel
