/*
 * Gives access to a live bool unit, off(), apart from JIOVLOn so a class can implement either
 * alone.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLOff
{
public:
    virtual OVLFUnit<bool, 1>* off() = 0;
    virtual ~JIOVLOff() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLOff, "Rozodu::JIOVLOff")
