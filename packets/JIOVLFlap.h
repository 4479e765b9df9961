/*
 * Adds a motion state unit to the valve interface, so a flap can be passed wherever a valve is
 * expected.
 */
#pragma once

#include "packets/JIOVLValve.h"
#include "packets/OVLEnumFUnit.h"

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
