/*
 * Exposes a device's list of type numbers in one live vector unit, so several types can be given
 * at once.
 */
#pragma once

#include "packets/units/live/OVLVectorFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLDaliTypeInfo
{
public:
    virtual OVLValVectorFUnit<unsigned char, 0>* types() = 0;
    virtual void set_types(const QVector<unsigned char>& value);
    virtual ~JIOVLDaliTypeInfo();
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLDaliTypeInfo, "Rozodu::JIOVLDaliTypeInfo")
