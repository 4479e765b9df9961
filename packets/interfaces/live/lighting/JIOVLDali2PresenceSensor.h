/*
 * Collects the live units of a presence sensor, and a setter for each, as an aspect found by
 * qobject_cast.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"
#include "packets/units/live/OVLFlagsFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLDali2PresenceSensor
{
public:
    virtual OVLFlagsFUnit<PSEventFilter::Enum, 0>* eventFilterPS() = 0;
    virtual void set_eventFilterPS(const QFlags<PSEventFilter::Enum>& value);
    // JIOVLDali2LightSensor declares deadTime() and reportTime() with these same signatures, so in
    // a class that implements both aspects one override serves both.
    virtual OVLFUnit<unsigned char, 0>* deadTime() = 0;
    virtual void set_deadTime(const unsigned char& value);
    virtual OVLFUnit<unsigned char, 0>* reportTime() = 0;
    virtual void set_reportTime(const unsigned char& value);
    virtual OVLFUnit<unsigned char, 0>* holdTime() = 0;
    virtual void set_holdTime(const unsigned char& value);
    virtual OVLFUnit<bool, 0>* curPresence() = 0;
    virtual void set_curPresence(const bool& value);
    virtual ~JIOVLDali2PresenceSensor();
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLDali2PresenceSensor, "Rozodu::JIOVLDali2PresenceSensor")
