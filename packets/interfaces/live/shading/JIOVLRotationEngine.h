/*
 * Describes rotation by one state enum and a signed two-byte angle, so turns to either side of
 * zero can be told apart.
 */
#pragma once

#include "packets/units/live/OVLEnumFUnit.h"
#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLRotationEngine
{
public:
    virtual OVLEnumFUnit<RotationShadingState::Enum, 1>* rotation() = 0;
    virtual OVLFUnit<short, 1>* positionAngle() = 0;
    virtual ~JIOVLRotationEngine() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLRotationEngine, "Rozodu::JIOVLRotationEngine")
