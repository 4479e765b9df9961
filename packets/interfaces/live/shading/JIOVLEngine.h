/*
 * Gives an engine's running time, an unsigned count that cannot go negative, and its overheat
 * flag; JIOVLDuctFan builds on it.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLEngine
{
public:
    virtual OVLFUnit<unsigned int, 1>* runningTime() = 0;
    virtual OVLFUnit<bool, 1>* overheat() = 0;
    virtual ~JIOVLEngine() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLEngine, "Rozodu::JIOVLEngine")
