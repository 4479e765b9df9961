/*
 * Exposes one guard state as a bool unit whose second template argument is 1, unlike guard() in
 * JIOVLSecurityManager.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLSecurityControl
{
public:
    virtual OVLFUnit<bool, 1>* guard() = 0;
    virtual ~JIOVLSecurityControl() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLSecurityControl, "Rozodu::JIOVLSecurityControl")
