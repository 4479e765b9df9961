/*
 * Groups the live units for where an object stands and how it is tilted, reachable through
 * qobject_cast.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLUbroPosition
{
public:
    virtual OVLFUnit<double, 1>* latitude() = 0;
    virtual OVLFUnit<double, 1>* longitude() = 0;
    // Whole numbers only, unlike the double coordinates.
    virtual OVLFUnit<int, 1>* altitude() = 0;
    virtual OVLFUnit<signed char, 1>* tilt() = 0;
    virtual ~JIOVLUbroPosition() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLUbroPosition, "Rozodu::JIOVLUbroPosition")
