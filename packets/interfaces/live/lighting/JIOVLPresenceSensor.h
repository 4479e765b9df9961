/*
 * Offers a presence flag and a hold time as live units; the hold time is an unsigned short, up to
 * 65535.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLPresenceSensor
{
public:
    virtual OVLFUnit<bool, 1>* currentPresence() = 0;
    virtual OVLFUnit<unsigned short, 1>* holdTime() = 0;
    virtual ~JIOVLPresenceSensor() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLPresenceSensor, "Rozodu::JIOVLPresenceSensor")
