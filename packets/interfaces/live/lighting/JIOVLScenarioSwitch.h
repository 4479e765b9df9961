/*
 * Exposes the number of a scenario as a one-byte unit, so an index lies between 0 and 255.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLScenarioSwitch
{
public:
    virtual OVLFUnit<unsigned char, 1>* index() = 0;
    virtual ~JIOVLScenarioSwitch() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLScenarioSwitch, "Rozodu::JIOVLScenarioSwitch")
