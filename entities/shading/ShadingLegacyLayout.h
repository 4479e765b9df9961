#pragma once

// The legacy variables of a first-generation shading device: variable id = enginery id * 256 +
// index. Commands carry the bool true and are acted upon by the device (or its twin); states are
// sent by the device. The live devices and their twins both read this table.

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
