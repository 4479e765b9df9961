/*
 * Exposes a dimmer's level as a one-byte unit, a base that the RGB, RGBW and TW dimmers extend.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLRawDimmer
{
public:
    virtual OVLFUnit<unsigned char, 1>* level() = 0;
    virtual ~JIOVLRawDimmer() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLRawDimmer, "Rozodu::JIOVLRawDimmer")
