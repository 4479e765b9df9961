#pragma once

#include "entities/climate/ClimateLayouts.h"
#include "model/ClimateEnums.h"
#include "model/auth/AccessRights.h"

#include <QVariant>

namespace Vesk::Orvel::Logic::Entities {

class EquipmentShell;

// The commands of the live climate devices and of the climate subsystem, through the gates
// every family shares (shape, conversion, right). Each takes the input a channel's setValue
// received and the right of the sender: a device's absolute right, the subsystem's own.
// Items leave addressed with the sender's path; legacy variables by index.
namespace ClimateCommands {

// A flag: the item carries it; legacy: the switch-on index for true, the next for false, both
// carrying true.
void commandSwitch(EquipmentShell& sender, Auth::AccessRights::Enum rights, const QVariant& input,
                   const ClimateLayout::OnOff& row);

// A target in hundredths of kelvin: a number (a fraction is rounded) held to 0..65535, never
// cut to its low bits. No check against the project's range.
void commandTarget(EquipmentShell& sender, Auth::AccessRights::Enum rights, const QVariant& input,
                   const ClimateLayout::Dimension& row);

// A flag of the enumeration (its number, or a key name). Items carry the enumerator by name
// and refuse a number that names none; legacy carries the flag's bit index, -1 for anything
// not a single known bit, which the wire reads as "none".
void commandPreset(EquipmentShell& sender, Auth::AccessRights::Enum rights, const QVariant& input,
                   const ClimateLayout::Dimension& row);
void commandMode(EquipmentShell& sender, Auth::AccessRights::Enum rights, const QVariant& input,
                 const ClimateLayout::Dimension& row);
void commandFanSpeed(EquipmentShell& sender, Auth::AccessRights::Enum rights, const QVariant& input,
                     const ClimateLayout::Dimension& row);
void commandLouver(EquipmentShell& sender, Auth::AccessRights::Enum rights, const QVariant& input,
                   const ClimateLayout::Dimension& row);

// A legacy value carrying a bit index, as the flag it names (Unknown for -1 or an index past
// the flags).
template<typename E>
E flagOfIndex(int index);

} // namespace ClimateCommands

} // namespace Vesk::Orvel::Logic::Entities
