/*
 * Supplies a simulated button's event filter, timings and last event. The short and double times
 * come with a minimum of their own, but no call here clamps one to the other, so that is left to
 * the implementer.
 */
#pragma once

#include "packets/enums/BtnEventFilter.h"
#include "packets/enums/PBEvent.h"

#include <QFlags>
#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JILbkDali2PushButton
{
public:
    virtual QFlags<BtnEventFilter::Enum> eventFilterBtn() const = 0;
    virtual unsigned char shortTime() const = 0;
    virtual unsigned char shortTimeMin() const = 0;
    virtual unsigned char doubleTime() const = 0;
    virtual unsigned char doubleTimeMin() const = 0;
    virtual unsigned char repeatTime() const = 0;
    virtual unsigned char stuckTime() const = 0;
    virtual PBEvent::Enum lastEvent() const = 0;
    virtual ~JILbkDali2PushButton() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JILbkDali2PushButton, "Rozodu::JILbkDali2PushButton")
