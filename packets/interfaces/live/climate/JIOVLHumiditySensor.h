/*
 * Exposes humidity as a live unsigned short unit, so a raw reading is a whole number and cannot be
 * negative.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLHumiditySensor
{
public:
    virtual OVLFUnit<unsigned short, 1>* humidity() = 0;
    virtual ~JIOVLHumiditySensor() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLHumiditySensor, "Rozodu::JIOVLHumiditySensor")
