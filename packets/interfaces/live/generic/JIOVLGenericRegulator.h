/*
 * Exposes a regulator's level as a live double unit, so fractions are possible, unlike a valve's
 * unsigned short level.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLGenericRegulator
{
public:
    virtual OVLFUnit<double, 1>* level() = 0;
    virtual ~JIOVLGenericRegulator() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLGenericRegulator, "Rozodu::JIOVLGenericRegulator")
