/*
 * Adds one unit, tarGroup(), and its setter to what JIOVLDiscovery offers.
 */
#pragma once

#include "packets/interfaces/live/hardware/JIOVLDiscovery.h"
#include "packets/units/live/OVLNValFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLDaliCombiSens : public JIOVLDiscovery
{
public:
    // The unit is an OVLNValFUnit, yet the setter takes a plain unsigned char, 0 to 255.
    virtual OVLNValFUnit<unsigned char, 0>* tarGroup() = 0;
    virtual void set_tarGroup(const unsigned char& value);
    virtual ~JIOVLDaliCombiSens();
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLDaliCombiSens, "Rozodu::JIOVLDaliCombiSens")
