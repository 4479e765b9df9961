/*
 * Offers the current luminosity as a live unsigned short unit of channel kind 1 through a Qt
 * interface.
 */
#pragma once

#include "packets/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLLigtingSensor
{
public:
    virtual OVLFUnit<unsigned short, 1>* currentLuminosity() = 0;
    virtual ~JIOVLLigtingSensor() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLLigtingSensor, "Rozodu::JIOVLLigtingSensor")
