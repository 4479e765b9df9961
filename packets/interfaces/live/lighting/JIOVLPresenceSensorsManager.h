/*
 * Exposes two separate bool units, pssOn() and pssOff(), in the same shape as
 * JIOVLLightSensorsManager has for lssOn() and lssOff().
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLPresenceSensorsManager
{
public:
    virtual OVLFUnit<bool, 1>* pssOn() = 0;
    virtual OVLFUnit<bool, 1>* pssOff() = 0;
    virtual ~JIOVLPresenceSensorsManager() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLPresenceSensorsManager, "Rozodu::JIOVLPresenceSensorsManager")
