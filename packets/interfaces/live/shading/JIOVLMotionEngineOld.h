/*
 * Spreads shading travel over five bool units and a signed closeness level; nothing in the types
 * keeps the flags exclusive, so a reader must cope with none or several being set.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLMotionEngineOld
{
public:
    virtual OVLFUnit<bool, 1>* isOpening() = 0;
    virtual OVLFUnit<bool, 1>* isOpened() = 0;
    virtual OVLFUnit<bool, 1>* isClosing() = 0;
    virtual OVLFUnit<bool, 1>* isClosed() = 0;
    virtual OVLFUnit<bool, 1>* isStopped() = 0;
    virtual OVLFUnit<int, 1>* closenessLevel() = 0;
    virtual ~JIOVLMotionEngineOld() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLMotionEngineOld, "Rozodu::JIOVLMotionEngineOld")
