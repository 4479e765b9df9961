/*
 * Exposes a DALI binding as live units for its kind, group and device, in contrast to
 * JIOVLDaliDevice, which returns its binder as a plain value.
 */
#pragma once

#include "packets/units/live/OVLEnumFUnit.h"
#include "packets/units/live/OVLFUnit.h"

#include <QObject>

namespace Vesk::Orvel::Rozodu {

class JIOVLKestraDaliBinder
{
public:
    virtual OVLEnumFUnit<Zir::BusBinding::Enum, 0>* binding() = 0;
    virtual OVLFUnit<unsigned char, 0>* bindingGroup() = 0;
    virtual OVLFUnit<unsigned char, 0>* bindingDevice() = 0;
    virtual ~JIOVLKestraDaliBinder() = default;
};

} // namespace Vesk::Orvel::Rozodu

Q_DECLARE_INTERFACE(Vesk::Orvel::Rozodu::JIOVLKestraDaliBinder, "Rozodu::JIOVLKestraDaliBinder")
