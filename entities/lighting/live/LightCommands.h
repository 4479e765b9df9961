#pragma once

#include "entities/core/registry/DeviceCommands.h"
#include "entities/lighting/LightLayouts.h"

#include <QVariant>

namespace Vesk::Orvel::Logic::Entities {

class EngineryShell;

// What every live light does the same way with its commands, over the gates every family shares.
// The light classes take their class ids and indices from their layout rows.
namespace LightCommands {

using ClassId = Rozodu::ClassId::Enum;

// The switch and the level of a light as its layout row names them.
using OnOff = LightLayout::OnOff;
using Level = LightLayout::Level;

// The family-neutral gates, legacy readers and function table, under the names the lights use.
using DeviceCommands::Parsed;
using DeviceCommands::flagOf;
using DeviceCommands::numberOf;
using DeviceCommands::realOf;
using DeviceCommands::enumeratorOf;
using DeviceCommands::accepted;
using DeviceCommands::itemMode;

// Setters, each taking the input a channel's setValue received.
// A list (wanted state, single action).
void commandOnOff(EngineryShell& light, const QVariant& input, const OnOff& spec);
// A list (level, single action); a level below lowerLimit is sent as 0.
void commandLevel(EngineryShell& light, const QVariant& input, const Level& spec, quint32 lowerLimit);
// A plain number of 0..high (a scenario index, a colour temperature), for the light alone.
void commandNumber(EngineryShell& light, const QVariant& input, ClassId cls, int legacyIndex, quint32 high);
// A QRGBBase, sent as percentages in legacy mode.
void commandColor(EngineryShell& light, const QVariant& input, ClassId cls, int legacyIndex);
// A QRGBWhite, sent as percentages and an unscaled white in legacy mode.
void commandColorAndWhite(EngineryShell& light, const QVariant& input, ClassId cls, int legacyIndex);
// A plain flag for the device alone (a sensor switch, the start or stop of a test): an item of
// cls carrying it; legacy: with byIndex, legacyIndex for true and legacyIndex + 1 for false, both
// carrying true, else legacyIndex carrying the flag.
void commandFlag(EngineryShell& device, const QVariant& input, ClassId cls, int legacyIndex, bool byIndex);

using DeviceCommands::FunctionTable;
using DeviceCommands::readBool;
using DeviceCommands::readInt;
using DeviceCommands::readByte;
using DeviceCommands::readWord;
using DeviceCommands::storeLegacy;
using DeviceCommands::reportWrongType;
using DeviceCommands::announce;

} // namespace LightCommands

} // namespace Vesk::Orvel::Logic::Entities

