/*
 * Gives callers a bool hfsOn unit, of the same type as fansOn in JIOVLClimaticFansManager, under
 * its own interface id.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLHeatedFloorsManager
{
public:
    virtual OVLFUnit<bool, 2>* hfsOn() = 0;
    virtual ~JIOVLHeatedFloorsManager() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLHeatedFloorsManager, "Rozodu::JIOVLHeatedFloorsManager")
