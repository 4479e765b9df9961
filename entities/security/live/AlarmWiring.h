#pragma once

#include "entities/security/AlarmLayouts.h"
#include "model/auth/AccessRights.h"

#include <initializer_list>

class QDateTime;
class QVariant;

namespace Vesk::Orvel {
class IStoredChannel;
}

namespace Vesk::Orvel::Rozodu {
class JIItemReader;
}

namespace Vesk::Orvel::Synchronizer {
class Value;
}

namespace Vesk::Orvel::Logic::Entities {

class EquipmentShell;
class RozoduAlert;

// What the live security subsystem and the live alarm sensors do alike with their functions:
// the guard command both have, the sensors' demo trigger and event, legacy reports and the
// subscription that follows the protocol of the moment.
namespace AlarmWiring {

// Arms (true) or disarms through the gates every family shares (shape, conversion, the editor
// right given), as one set item addressed with the sender's path, or as the arm or disarm
// variable carrying true. Nothing changes locally: the guard shows what the building reports.
void commandGuard(EquipmentShell& sender, Auth::AccessRights::Enum rights, const QVariant& input,
                  const AlarmLayout::Guard& guard);

// The demo trigger: the state wanted of the sensor, as a legacy bool in every protocol, only for
// an editor of the device. Nothing changes locally.
void demoTrigger(EquipmentShell& sensor, Auth::AccessRights::Enum rights, bool on);

// A legacy report of a bool function: stored as valid or not, never inconsistent, any change
// window closed; a value of another type leaves the function as it was and is logged as
// critical. Announced either way.
void takeReport(EquipmentShell& device, IStoredChannel& channel, const Synchronizer::Value& value, bool valid,
                const QDateTime& timestamp);

// The event of a sensor, a child of the device, following its triggered function; its message
// key is the function class's name.
RozoduAlert* makeAlert(EquipmentShell& device, const IStoredChannel& triggered, const AlarmLayout::Sensor& row,
                       bool enabled);

// On: the readers (each under its own class) in items, else the legacy state variables, in the
// order given, the protocol read now. Off: both are taken back, each only where the device holds
// it, so a protocol changed since leaves nothing registered.
void subscribe(EquipmentShell& device, std::initializer_list<Rozodu::JIItemReader*> readers,
               std::initializer_list<int> legacyStates, bool on);

} // namespace AlarmWiring

} // namespace Vesk::Orvel::Logic::Entities
