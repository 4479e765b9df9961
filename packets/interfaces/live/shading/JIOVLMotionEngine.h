/*
 * Describes shading travel by one motion enum and a two-byte position, so a single value carries
 * the state that JIOVLMotionEngineOld spreads over five flags.
 */
#pragma once

#include "packets/units/live/OVLEnumFUnit.h"
#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLMotionEngine
{
public:
    virtual OVLEnumFUnit<MotionShadingState::Enum, 1>* motion() = 0;
    virtual OVLFUnit<unsigned short, 1>* positionLevel() = 0;
    virtual ~JIOVLMotionEngine() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLMotionEngine, "Rozodu::JIOVLMotionEngine")
