#pragma once

#include <QObject>

#include "app/json/JsonEnumFallback.h"

namespace Vesk::Orvel::Zir {

// How the history server reduces a series for a chart answer.
class Algorithm
{
    Q_GADGET
public:
    enum Enum : int { candles = 0, integral = 1, raw = 2 };
    Q_ENUM(Enum)
};

} // namespace Vesk::Orvel::Zir

namespace Vesk::Orvel {
// The history server's own name for this type, kept in the reader's message.
template<>
struct JsonEnumTypeName<Zir::Algorithm::Enum>
{
    static constexpr const char* value = "AlgorithmType::Enum";
};
} // namespace Vesk::Orvel
