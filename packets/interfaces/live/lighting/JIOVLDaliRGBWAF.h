/*
 * Gives the live channel count of a device's colour part; JIOVLDaliLighting::rgbwafInterface() is
 * typed to return it.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLDaliRGBWAF
{
public:
    virtual OVLFUnit<unsigned char, 0>* channelsCount() = 0;
    virtual ~JIOVLDaliRGBWAF() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLDaliRGBWAF, "Rozodu::JIOVLDaliRGBWAF")
