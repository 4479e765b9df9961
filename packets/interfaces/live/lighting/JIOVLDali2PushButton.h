/*
 * Exposes a push button's timing, event filter and last event as live units. The implementing
 * class supplies the units by overriding the pure accessors, and the setters it inherits look them
 * up through those overrides on each call. A QObject that implements it must name it in
 * Q_INTERFACES for qobject_cast to find it.
 */
#pragma once

#include "packets/units/live/OVLEnumFUnit.h"
#include "packets/units/live/OVLFUnit.h"
#include "packets/units/live/OVLFlagsFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLDali2PushButton
{
public:
    virtual OVLFlagsFUnit<BtnEventFilter::Enum, 0>* eventFilterBtn() = 0;
    virtual void set_eventFilterBtn(const QFlags<BtnEventFilter::Enum>& value);
    virtual OVLFUnit<unsigned char, 0>* shortTime() = 0;
    virtual void set_shortTime(const unsigned char& value);
    virtual OVLFUnit<unsigned char, 0>* shortTimeMin() = 0;
    virtual void set_shortTimeMin(const unsigned char& value);
    virtual OVLFUnit<unsigned char, 0>* doubleTime() = 0;
    virtual void set_doubleTime(const unsigned char& value);
    virtual OVLFUnit<unsigned char, 0>* doubleTimeMin() = 0;
    virtual void set_doubleTimeMin(const unsigned char& value);
    virtual OVLFUnit<unsigned char, 0>* repeatTime() = 0;
    virtual void set_repeatTime(const unsigned char& value);
    virtual OVLFUnit<unsigned char, 0>* stuckTime() = 0;
    virtual void set_stuckTime(const unsigned char& value);
    // A single enum value, unlike the flag set in eventFilterBtn().
    virtual OVLEnumFUnit<PBEvent::Enum, 0>* lastEvent() = 0;
    virtual void set_lastEvent(const PBEvent::Enum& value);
    virtual ~JIOVLDali2PushButton();
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLDali2PushButton, "Rozodu::JIOVLDali2PushButton")
