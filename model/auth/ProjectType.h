#pragma once

#include <QObject>

#include "app/json/JsonEnumFallback.h"

namespace Vesk::Orvel::Auth {

// How a cloud project entry is reached.
class ProjectType
{
    Q_GADGET
public:
    enum Enum : int { cloud = 0, ferro = 1, custom = 2 };
    Q_ENUM(Enum)
};

} // namespace Vesk::Orvel::Auth

namespace Vesk::Orvel {
// An entry whose type is not even a text is treated as a kind this client cannot reach.
template<>
struct JsonEnumFallback<Auth::ProjectType::Enum>
{
    static constexpr int value = Auth::ProjectType::custom;
};
} // namespace Vesk::Orvel
