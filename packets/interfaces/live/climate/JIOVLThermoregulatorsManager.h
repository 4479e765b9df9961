/*
 * Gives callers a bool trsOn unit, of the same type as hfsOn in JIOVLHeatedFloorsManager, under
 * its own interface id.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLThermoregulatorsManager
{
public:
    virtual OVLFUnit<bool, 2>* trsOn() = 0;
    virtual ~JIOVLThermoregulatorsManager() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLThermoregulatorsManager, "Rozodu::JIOVLThermoregulatorsManager")
