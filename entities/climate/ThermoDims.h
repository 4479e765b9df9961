#pragma once

#include <QObject>

namespace Vesk::Orvel::Logic::Entities {

// The five dimensions a thermoregulator, and a climate subsystem over many of them, controls.
// Readable by key name, so that a dimension can travel as its key text.
namespace ThermoDims {
Q_NAMESPACE

enum Enum : int {
    Target = 0,
    Preset = 1,
    Mode = 2,
    FanSpeedMode = 3,
    LouverMode = 4,
};
Q_ENUM_NS(Enum)

} // namespace ThermoDims

} // namespace Vesk::Orvel::Logic::Entities
