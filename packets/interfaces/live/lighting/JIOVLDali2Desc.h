/*
 * Pairs three live units with setters: an implementing class overrides the accessors, and the
 * inherited setters hand those units to confirmValue.
 */
#pragma once

#include "packets/units/live/OVLFUnit.h"
#include "packets/units/live/OVLVectorFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLDali2Desc
{
public:
    virtual OVLFUnit<unsigned char, 0>* operationMode() = 0;
    virtual void set_operationMode(const unsigned char& value);
    // Elements are IdxVal<bool>, not bare bools, and the setter takes the same element type.
    virtual OVLIdxValVectorFUnit<bool, 0>* groups() = 0;
    virtual void set_groups(const QVector<IdxVal<bool>>& value);
    virtual OVLFUnit<unsigned short, 0>* instancesNumber() = 0;
    virtual void set_instancesNumber(const unsigned short& value);
    virtual ~JIOVLDali2Desc();
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLDali2Desc, "Rozodu::JIOVLDali2Desc")
