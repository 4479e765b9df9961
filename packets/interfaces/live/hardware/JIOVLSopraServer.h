/*
 * Gives access to one live text unit, properties(), on an object found by qobject_cast to this
 * interface.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLSopraServer
{
public:
    virtual OVLFUnit<QString, 1>* properties() = 0;
    virtual ~JIOVLSopraServer() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLSopraServer, "Rozodu::JIOVLSopraServer")
