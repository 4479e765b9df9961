#pragma once

#include <QString>

#include <optional>
#include <type_traits>

#include "app/channels/QMutable.h"
#include "model/ZirEnums.h"

namespace Vesk::Orvel::Logic::Entities {
class ProviderShell;
}

namespace Vesk::Orvel::Engine {
class DuvovodazState;
}

namespace Vesk::Orvel::Engine::Controls::LightingLabels {

// The stored value of a unit as the label texts take it: empty while the unit is missing or its
// value is not valid.
template<class Unit>
auto valueOf(Unit* unit)
{
    using Stored = std::decay_t<decltype(unit->stored().value())>;
    using Plain = std::conditional_t<std::is_same_v<Stored, bool>, bool,
                                     std::conditional_t<std::is_arithmetic_v<Stored> || std::is_enum_v<Stored>,
                                                        std::conditional_t<std::is_floating_point_v<Stored>, double, int>,
                                                        Stored>>;
    std::optional<Plain> value;
    if (unit && unit->stored().isValid())
        value = Plain(unit->stored().value());
    return value;
}

// The current value whatever its validity, as the areas' rows and the DALI curve use it.
template<class Unit, class T>
T currentOf(Unit* unit, T fallback)
{
    return unit ? T(unit->stored().value()) : fallback;
}

// The lighting bar's side-bar state; null without root UI or without that entry.
DuvovodazState* lightingState();

// What a text label shows of a plain text: the label reads rich text, so the text is escaped
// and its line breaks become the markup's.
QString richText(const QString& plain);

// The manager above a provider: its type (-1 without a manager) and the bus of its MQTT
// attributes (empty without them).
int managerTypeOf(const Logic::Entities::ProviderShell* provider);
QString busOf(const Logic::Entities::ProviderShell* provider);

} // namespace Vesk::Orvel::Engine::Controls::LightingLabels
