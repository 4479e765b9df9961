/*
 * Gives access to a live bool unit, on(); a class can implement it without JIOVLOff.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLOn
{
public:
    virtual OVLFUnit<bool, 1>* on() = 0;
    virtual ~JIOVLOn() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLOn, "Rozodu::JIOVLOn")
