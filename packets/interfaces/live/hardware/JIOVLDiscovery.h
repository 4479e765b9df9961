/*
 * Exposes discovery as a live bool unit, which callers reach through qobject_cast on the
 * implementing object.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLDiscovery
{
public:
    virtual OVLFUnit<bool, 1>* discovery() = 0;
    virtual ~JIOVLDiscovery() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLDiscovery, "Rozodu::JIOVLDiscovery")
