/*
 * Gives access to a boolean live unit of channel kind 1 through a Qt interface.
 */
#pragma once

#include "packets/OVLFUnit.h"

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
