#pragma once

#include <QObject>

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
