/*
 * Offers a live QDateTime unit and an unsigned operTime() unit behind one interface that
 * qobject_cast can query.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLUbroTiming
{
public:
    virtual OVLFUnit<QDateTime, 1>* time() = 0;
    virtual OVLFUnit<unsigned int, 1>* operTime() = 0;
    virtual ~JIOVLUbroTiming() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLUbroTiming, "Rozodu::JIOVLUbroTiming")
