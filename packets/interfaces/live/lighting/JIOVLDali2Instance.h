/*
 * Describes one instance as live units, on top of what JIOVLDiscovery adds. Implementers override
 * the pure accessors; the setters have bodies, so overriding them is optional. qobject_cast finds
 * the aspect by the string at the end, so an implementing QObject must list it in Q_INTERFACES.
 */
#pragma once

#include "packets/interfaces/live/hardware/JIOVLDiscovery.h"
#include "packets/units/live/OVLEnumFUnit.h"
#include "packets/units/live/OVLFUnit.h"
#include "packets/units/live/OVLVectorFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLDali2Instance : public JIOVLDiscovery
{
public:
    virtual OVLFUnit<unsigned char, 0>* group0() = 0;
    virtual void set_group0(const unsigned char& value);
    virtual OVLFUnit<unsigned char, 0>* group1() = 0;
    virtual void set_group1(const unsigned char& value);
    virtual OVLFUnit<unsigned char, 0>* group2() = 0;
    virtual void set_group2(const unsigned char& value);
    virtual OVLFUnit<unsigned char, 0>* resolution() = 0;
    virtual void set_resolution(const unsigned char& value);
    virtual OVLFUnit<bool, 0>* enabled() = 0;
    virtual void set_enabled(const bool& value);
    virtual OVLFUnit<unsigned short, 0>* rawEvent() = 0;
    virtual void set_rawEvent(const unsigned short& value);
    // An enum unit, so the setter takes EventScheme::Enum and a bare integer does not compile.
    virtual OVLEnumFUnit<EventScheme::Enum, 0>* eventScheme() = 0;
    virtual void set_eventScheme(const EventScheme::Enum& value);
    virtual OVLFUnit<unsigned char, 0>* eventPriority() = 0;
    virtual void set_eventPriority(const unsigned char& value);
    virtual OVLFUnit<unsigned char, 0>* instanceIndex() = 0;
    virtual void set_instanceIndex(const unsigned char& value);
    virtual OVLFUnit<unsigned char, 0>* instanceType() = 0;
    virtual void set_instanceType(const unsigned char& value);
    // Elements are plain unsigned char values, unlike the IdxVal elements of
    // JIOVLDali2Desc::groups().
    virtual OVLValVectorFUnit<unsigned char, 0>* featureTypes() = 0;
    virtual void set_featureTypes(const QVector<unsigned char>& value);
    virtual ~JIOVLDali2Instance();
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLDali2Instance, "Rozodu::JIOVLDali2Instance")
