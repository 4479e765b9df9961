#pragma once

// The hardware tiers' one wire layout: the class id of every function, per provider kind, that the
// live providers and their twins both read.
namespace Vesk::Orvel::Logic::Entities::HardwareLayout {
} // namespace Vesk::Orvel::Logic::Entities::HardwareLayout
