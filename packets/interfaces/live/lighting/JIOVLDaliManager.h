/*
 * Hands out the live bus unit of a DALI manager, for code that finds it by qobject_cast.
 */
#pragma once

#include "packets/units/live/OVLBusFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLDaliManager
{
public:
    virtual OVLBusFUnit* bus() = 0;
    virtual ~JIOVLDaliManager() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLDaliManager, "Rozodu::JIOVLDaliManager")
