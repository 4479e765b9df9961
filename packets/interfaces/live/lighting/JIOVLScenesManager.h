/*
 * Gives one level and two separate scene switches; nothing in the types stops both scenes from
 * being on at once.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLScenesManager
{
public:
    virtual OVLFUnit<unsigned char, 1>* level() = 0;
    virtual OVLFUnit<bool, 1>* scene1On() = 0;
    virtual OVLFUnit<bool, 1>* scene2On() = 0;
    virtual ~JIOVLScenesManager() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLScenesManager, "Rozodu::JIOVLScenesManager")
