/*
 * Exposes lssOn() and lssOff() as two separate bool units, rather than one unit that holds either
 * state.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLLightSensorsManager
{
public:
    virtual OVLFUnit<bool, 1>* lssOn() = 0;
    virtual OVLFUnit<bool, 1>* lssOff() = 0;
    virtual ~JIOVLLightSensorsManager() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLLightSensorsManager, "Rozodu::JIOVLLightSensorsManager")
