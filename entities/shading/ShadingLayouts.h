#pragma once

#include "packets/classid/ClassId.h"

// Where each shading kind keeps its functions on the wire. The live devices and their twins both
// read these rows.

// The legacy variables of a first-generation shading device: variable id = enginery id * 256 +
// index. Commands carry the bool true and are acted upon by the device (or its twin); states are
// sent by the device.
namespace Vesk::Orvel::Logic::Entities::ShadingLegacy {

enum Index : int {
    Open = 0,
    Opening = 1,
    Opened = 2,
    Close = 3,
    Closing = 4,
    Closed = 5,
    Stop = 6,
    Stopped = 7,
    // 8: not used by the live devices.
    Closeness = 9, // 0 fully open .. 100 fully closed
    RotateMinus = 10,
    RotatingMinus = 11,
    RotatedMinus = 12,
    RotatePlus = 13,
    RotatingPlus = 14,
    RotatedPlus = 15,
    StopRotation = 16,
    RotationStopped = 17,
    // 18: not used by the live devices.
    Angle = 19, // -90 at the minus end .. 90 at the plus end
};

} // namespace Vesk::Orvel::Logic::Entities::ShadingLegacy

namespace Vesk::Orvel::Logic::Entities::ShadingLayout {

using ClassId = Rozodu::ClassId::Enum;
using C = Rozodu::ClassId;

// The first-generation group of one location, addressed as a device of its own: legacy variables
// of id = the subsystem's own id * 256 + index, each command carrying true, each state a flag.
struct Mechanics
{
    static constexpr int openCommand = 0;
    static constexpr int openedState = 1;
    static constexpr int closeCommand = 2;
    static constexpr int closedState = 3;
    static constexpr int stopCommand = 4;
    static constexpr int stoppedState = 5;
};

// The second generation speaks items: the travel of every kind (its motion, commanded and
// reported by enumerator, and its level), and the slats of a blind (their rotation and angle).
struct Travel
{
    ClassId motion;
    ClassId positionLevel;
};

struct Slats
{
    ClassId rotation;
    ClassId positionAngle;
};

struct Curtain
{
    static constexpr Travel travel{C::Curtain_Motion, C::Curtain_PositionLevel};
};

struct Shutter
{
    static constexpr Travel travel{C::Shutter_Motion, C::Shutter_PositionLevel};
};

struct Blind
{
    static constexpr Travel travel{C::Blind_Motion, C::Blind_PositionLevel};
    static constexpr Slats slats{C::Blind_Rotation, C::Blind_PositionAngle};
};

} // namespace Vesk::Orvel::Logic::Entities::ShadingLayout
