#pragma once

#include "entities/core/tiers/TwinWire.h"
#include "entities/security/AlarmLayouts.h"

class QObject;

namespace Vesk::Orvel::Rozodu {
class LbkFUnitBase;
template<typename T>
class LbkFUnit;
} // namespace Vesk::Orvel::Rozodu

namespace Vesk::Orvel::Synchronizer {
class INavoManager;
class Value;
} // namespace Vesk::Orvel::Synchronizer

namespace Vesk::Orvel::Logic::Entities {

class EquipmentShell;

// The plumbing the security twins share, over what every family's twins share.
namespace AlarmTwin {

// Reports of a twin's own making are due this long after their cause.
constexpr long long kStateMs = 40;

// Gives a unit its class and its writer in items (not a word otherwise), and the twin as its
// owner in both protocols, so that it follows the twin to the gateway's thread.
void setUp(Rozodu::LbkFUnitBase& unit, AlarmLayout::ClassId cls, Synchronizer::INavoManager* writer, QObject* owner);

// The triggered function: it answers a get by itself, after the unit's own delays, and refuses
// to be set or reset, as only the detector decides; its value is the triggered state.
void setUpTriggered(Rozodu::LbkFUnit<bool>& unit, AlarmLayout::ClassId cls, bool triggered,
                    Synchronizer::INavoManager* writer, QObject* owner);

// The demo trigger of a live sensor: the state it carries becomes the triggered state and is
// reported under the null key, when it changes it; a value of another type changes nothing and
// is logged as a warning.
void demoTrigger(EquipmentShell& twin, Rozodu::LbkFUnit<bool>& unit, bool& triggered, const AlarmLayout::Sensor& row,
                 const Synchronizer::Value& value);

} // namespace AlarmTwin

} // namespace Vesk::Orvel::Logic::Entities
