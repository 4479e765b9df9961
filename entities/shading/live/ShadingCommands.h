#pragma once

#include "app/channels/IStoredChannel.h"
#include "model/auth/AccessRights.h"
#include "packets/classid/ClassId.h"
#include "packets/units/live/OVLFUnit.h"

#include <QVariant>

namespace Vesk::Orvel::Logic::Entities {

class IEntity;
class EquipmentShell;

// The commands of the second-generation shading channels, shared by the devices and the shading
// group, through the gates every family shares (shape, conversion, right). Each takes the input
// a channel's setValue received, the right of the sender (a device's absolute right, a group's
// own) and the function class the item is addressed to; every command leaves as one set item in
// a packet of its own, addressed with the sender's path. Nothing here touches a channel's value:
// that changes only when the device reports.
namespace ShadingCommands {

// The range of a closing level (hundredths of a percent, 0 fully open) and of a slat angle
// (hundredths of a degree).
constexpr int kLevelMin = 0;
constexpr int kLevelMax = 10000;
constexpr int kAngleMin = -9000;
constexpr int kAngleMax = 9000;

// An enumerator of the motion or rotation command (a value of the command type itself, its
// number or its key name); a number that names none is refused.
void commandMotion(IEntity& sender, Auth::AccessRights::Enum rights, const QVariant& input,
                   Rozodu::ClassId::Enum cls);
void commandRotation(IEntity& sender, Auth::AccessRights::Enum rights, const QVariant& input,
                     Rozodu::ClassId::Enum cls);

// A number, rounded to a whole one and held to the level's or the angle's range, never cut to
// its low 16 bits.
void commandLevel(IEntity& sender, Auth::AccessRights::Enum rights, const QVariant& input,
                  Rozodu::ClassId::Enum cls);
void commandAngle(IEntity& sender, Auth::AccessRights::Enum rights, const QVariant& input,
                  Rozodu::ClassId::Enum cls);

// The readings the queries of the devices and the group share: a channel is read only while it
// holds a valid value.
template<typename Unit, typename E>
bool holds(const Unit& unit, E enumerator)
{
    return unit.stored().isValid() && int(unit.stored().value()) == int(enumerator);
}
// The level in whole percent, or the angle in whole degrees (halves upwards), is the given one.
// Beyond the 8-bit range the reading stops at its bounds, so 25600 is never "open".
bool levelInPercentIs(const Rozodu::OVLFUnit<unsigned short, 1>& level, int percent);
bool angleInDegreesIs(const Rozodu::OVLFUnit<short, 1>& angle, int degrees);

} // namespace ShadingCommands

} // namespace Vesk::Orvel::Logic::Entities
