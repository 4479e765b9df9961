/*
 * Exposes a valve's position as a live unsigned short level, not as an open or closed flag.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLValve
{
public:
    virtual OVLFUnit<unsigned short, 1>* positionLevel() = 0;
    virtual ~JIOVLValve() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLValve, "Rozodu::JIOVLValve")
