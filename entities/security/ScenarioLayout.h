#pragma once

#include "packets/classid/ClassId.h"

namespace Vesk::Orvel::Logic::Entities {

// Where a scenario keeps its one function, on, on the wire: its class id in items, and in legacy
// variables the two commands (each carrying true) and the state. The live scenario and its demo
// twin both read it; the state index is also the live scenario's validity entry.
namespace ScenarioLayout {

constexpr Rozodu::ClassId::Enum onClass = Rozodu::ClassId::Scenario_On;
constexpr int switchOn = 0;
constexpr int switchOff = 1;
constexpr int state = 2;

constexpr int commandIndex(bool on)
{
    return on ? switchOn : switchOff;
}

} // namespace ScenarioLayout

} // namespace Vesk::Orvel::Logic::Entities
