/*
 * Exposes an object's illumination and temperature units as an aspect that qobject_cast can find.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLUbroEnvironment
{
public:
    virtual OVLFUnit<unsigned short, 1>* illumination() = 0;
    // A signed char keeps temperatures to whole numbers from -128 to 127.
    virtual OVLFUnit<signed char, 1>* temp() = 0;
    virtual OVLFUnit<signed char, 1>* tempMin() = 0;
    virtual OVLFUnit<signed char, 1>* tempMax() = 0;
    virtual ~JIOVLUbroEnvironment() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLUbroEnvironment, "Rozodu::JIOVLUbroEnvironment")
