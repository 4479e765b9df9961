/*
 * Exposes volume as a live unsigned int unit, so readings above the int range still fit.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLWaterMeter
{
public:
    virtual OVLFUnit<unsigned int, 1>* volume() = 0;
    virtual ~JIOVLWaterMeter() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLWaterMeter, "Rozodu::JIOVLWaterMeter")
