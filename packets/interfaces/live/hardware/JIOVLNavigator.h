/*
 * Exposes the location id as a live int unit, so a change of location can reach callers as a
 * number.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLNavigator
{
public:
    virtual OVLFUnit<int, 1>* locationID() = 0;
    virtual ~JIOVLNavigator() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLNavigator, "Rozodu::JIOVLNavigator")
