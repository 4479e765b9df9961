/*
 * Offers a tunable white part's temperature and its warmest and coolest values as live units;
 * JIOVLDaliLighting::twInterface() is typed to return it.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLDaliTW
{
public:
    virtual OVLFUnit<unsigned short, 0>* temperature() = 0;
    virtual OVLFUnit<unsigned short, 0>* warmest() = 0;
    virtual OVLFUnit<unsigned short, 0>* coolest() = 0;
    virtual ~JIOVLDaliTW() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLDaliTW, "Rozodu::JIOVLDaliTW")
