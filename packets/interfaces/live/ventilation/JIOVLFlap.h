/*
 * Adds a motion state to a valve, so a flap can be used wherever a JIOVLValve pointer is expected.
 */
#pragma once

#include "packets/interfaces/live/climate/JIOVLValve.h"
#include "packets/units/live/OVLEnumFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLFlap : public JIOVLValve
{
public:
    virtual OVLEnumFUnit<MotionFlapState::Enum, 1>* motion() = 0;
    virtual ~JIOVLFlap() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLFlap, "Rozodu::JIOVLFlap")
