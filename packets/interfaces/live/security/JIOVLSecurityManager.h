/*
 * Exposes guard() with 2 as the unit's second template argument, which makes a distinct type from
 * the one in JIOVLSecurityControl.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLSecurityManager
{
public:
    virtual OVLFUnit<bool, 2>* guard() = 0;
    virtual ~JIOVLSecurityManager() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLSecurityManager, "Rozodu::JIOVLSecurityManager")
