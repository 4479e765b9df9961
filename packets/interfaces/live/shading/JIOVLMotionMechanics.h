/*
 * Reports whether a mechanism is opened, closed or stopped; the three accessors match those of
 * JIOVLMotionEngineOld, so one override can serve both.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLMotionMechanics
{
public:
    virtual OVLFUnit<bool, 1>* isOpened() = 0;
    virtual OVLFUnit<bool, 1>* isClosed() = 0;
    virtual OVLFUnit<bool, 1>* isStopped() = 0;
    virtual ~JIOVLMotionMechanics() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLMotionMechanics, "Rozodu::JIOVLMotionMechanics")
