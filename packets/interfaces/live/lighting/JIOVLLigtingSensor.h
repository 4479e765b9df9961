/*
 * Exposes one live luminosity reading, an unsigned short, to code that finds it by qobject_cast.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLLigtingSensor
{
public:
    virtual OVLFUnit<unsigned short, 1>* currentLuminosity() = 0;
    virtual ~JIOVLLigtingSensor() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLLigtingSensor, "Rozodu::JIOVLLigtingSensor")
