/*
 * Presents light sensor values as live units behind accessors with matching setters. It does not
 * derive from JIOVLDali2Instance, so an object that offers both must implement both.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"
#include "packets/units/live/OVLFlagsFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLDali2LightSensor
{
public:
    // The suffix sets it apart from eventFilterPS() and eventFilterBtn(): their return types
    // differ, so one class could not override them under a shared name.
    virtual OVLFlagsFUnit<LSEventFilter::Enum, 0>* eventFilterLS() = 0;
    virtual void set_eventFilterLS(const QFlags<LSEventFilter::Enum>& value);
    virtual OVLFUnit<unsigned char, 0>* deadTime() = 0;
    virtual void set_deadTime(const unsigned char& value);
    virtual OVLFUnit<unsigned char, 0>* reportTime() = 0;
    virtual void set_reportTime(const unsigned char& value);
    virtual OVLFUnit<unsigned char, 0>* hysteresis() = 0;
    virtual void set_hysteresis(const unsigned char& value);
    virtual OVLFUnit<unsigned char, 0>* hysteresisMin() = 0;
    virtual void set_hysteresisMin(const unsigned char& value);
    virtual OVLFUnit<unsigned short, 0>* curLuminosity() = 0;
    virtual void set_curLuminosity(const unsigned short& value);
    virtual ~JIOVLDali2LightSensor();
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLDali2LightSensor, "Rozodu::JIOVLDali2LightSensor")
