/*
 * Gives callers a bool fansOn unit from any QObject that implements this interface, found through
 * qobject_cast.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLClimaticFansManager
{
public:
    virtual OVLFUnit<bool, 2>* fansOn() = 0;
    virtual ~JIOVLClimaticFansManager() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLClimaticFansManager, "Rozodu::JIOVLClimaticFansManager")
