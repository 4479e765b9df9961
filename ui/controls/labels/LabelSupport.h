#pragma once

#include <QObject>
#include <QString>

#include <optional>
#include <type_traits>

#include "model/ZirEnums.h"

namespace Vesk::Orvel::Logic::Entities {
class ProviderShell;
}

namespace Vesk::Orvel::Engine {
class DuvovodazState;
}

// What every family's balloons share: reading a channel as a label takes it, the bar state that
// governs a label, the language texts, and the manager above a provider.
namespace Vesk::Orvel::Engine::Controls::Labels {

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

// The side-bar state of a duvovodaz type; null without root UI or without that entry.
DuvovodazState* stateOf(Zir::DuvovodazType::Enum type);

// Whether the bar of a duvovodaz type is open alone (full page); false without its state.
bool fullPage(Zir::DuvovodazType::Enum type);

// Cuts every connection of a set of handles and empties them.
template<class Range>
void cut(Range& connections)
{
    for (auto& connection : connections) {
        QObject::disconnect(connection);
        connection = {};
    }
}

// The loaded pack's text of a key; the key itself without a pack.
QString lang(const char* key);

// What a text label shows of a plain text: the label reads rich text, so the text is escaped
// and its line breaks become the markup's.
QString richText(const QString& plain);

// The manager above a provider: its type (-1 without a manager) and the bus line its attributes
// carry, whichever kind of bus manager it is (empty without one).
int managerTypeOf(const Logic::Entities::ProviderShell* provider);
QString busOf(const Logic::Entities::ProviderShell* provider);

} // namespace Vesk::Orvel::Engine::Controls::Labels
