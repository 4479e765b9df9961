#pragma once

#include "packets/classid/ClassId.h"

// The hardware tiers' one wire layout: the class id of every function, per provider kind, that the
// live providers and their twins both read.
namespace Vesk::Orvel::Logic::Entities::HardwareLayout {

using ClassId = Rozodu::ClassId::Enum;
using C = Rozodu::ClassId;

// A DALI bus manager: the family its topics and class ids hang from, and its one bus function.
struct DaliManager
{
    ClassId family;
    ClassId bus;
};

inline constexpr DaliManager daliManager{C::Dali, C::Dali_Bus};
inline constexpr DaliManager vintraManager{C::Vintra, C::Vintra_Bus};
inline constexpr DaliManager kestraDaliManager{C::KestraDali, C::KestraDali_Bus};

// The topic tail a DALI manager's bus state arrives under.
inline constexpr const char* daliBusTail = "Bus";

} // namespace Vesk::Orvel::Logic::Entities::HardwareLayout
