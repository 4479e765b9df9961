/*
 * Tells through one bool unit whether a filter is dirty, without any degree of clogging.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLFilter
{
public:
    virtual OVLFUnit<bool, 1>* dirty() = 0;
    virtual ~JIOVLFilter() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLFilter, "Rozodu::JIOVLFilter")
