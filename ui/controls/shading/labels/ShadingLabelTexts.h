#pragma once

#include <QString>

#include <optional>

namespace Vesk::Orvel::Engine::Controls::ShadingLabelTexts {

// The position part: the travel's direction while it moves, else the whole percent; "invalid"
// when either the motion or the level is not valid.
QString position(std::optional<int> motion, std::optional<int> level);
// The slat angle in whole signed degrees; "invalid" while not valid.
QString angle(std::optional<int> raw);
// The state line of an entity with either part, both or neither ("---").
QString state(const std::optional<QString>& position, const std::optional<QString>& angle);

// A KNX motor's three group addresses, one per line, as rich text.
QString knxMotorAddress(const QString& control, const QString& state, const QString& stop);

} // namespace Vesk::Orvel::Engine::Controls::ShadingLabelTexts
