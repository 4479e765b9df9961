/*
 * Lets code that finds the object through qobject_cast reach its live url unit, whatever class
 * implements it.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLNetworkLocator
{
public:
    virtual OVLFUnit<QUrl, 1>* url() = 0;
    virtual ~JIOVLNetworkLocator() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLNetworkLocator, "Rozodu::JIOVLNetworkLocator")
