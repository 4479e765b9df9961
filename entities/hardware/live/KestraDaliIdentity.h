#pragma once

#include "entities/hardware/HardwareLayouts.h"
#include "model/attributes/DaliBindDesc.h"
#include "packets/interfaces/live/lighting/JIOVLKestraDaliBinder.h"
#include "packets/interfaces/live/lighting/JIOVLKestraDaliInfo.h"

namespace Vesk::Orvel::Logic::Entities {

// The identity texts and the binding a device of the controller family reports. The binding
// channels' valid values are copied into the owner's own binding description, so that binder()
// answers with the project's binding kind and the group or address the bus last showed.
class KestraDaliIdentity : public Rozodu::JIOVLKestraDaliInfo, public Rozodu::JIOVLKestraDaliBinder
{
public:
    Rozodu::OVLFUnit<QString, 0>* gtin() override { return &m_gtin; }
    Rozodu::OVLFUnit<QString, 0>* gtinOem() override { return &m_gtinOem; }
    Rozodu::OVLFUnit<QString, 0>* serial() override { return &m_serial; }
    Rozodu::OVLFUnit<QString, 0>* serialOem() override { return &m_serialOem; }
    Rozodu::OVLFUnit<QString, 0>* firmwareVersion() override { return &m_firmwareVersion; }
    Rozodu::OVLFUnit<QString, 0>* hardwareVersion() override { return &m_hardwareVersion; }
    Rozodu::OVLEnumFUnit<Zir::BusBinding::Enum, 0>* binding() override { return &m_binding; }
    Rozodu::OVLFUnit<unsigned char, 0>* bindingGroup() override { return &m_bindingGroup; }
    Rozodu::OVLFUnit<unsigned char, 0>* bindingDevice() override { return &m_bindingDevice; }

protected:
    KestraDaliIdentity();
    ~KestraDaliIdentity() override;

    // Keeps own (none without attributes) on the group and address the binding channels show.
    // The channel is each connection's context, so that no copy outlives it.
    void followBinding(Zir::DaliBindDesc* own);

    // Calls f with the channel of an identity or binding function; false for another.
    template<class F>
    bool withIdentityUnit(int function, F&& f)
    {
        namespace Fn = HardwareLayout::DaliGearFunction;
        switch (function) {
        case Fn::Gtin: f(m_gtin); return true;
        case Fn::GtinOem: f(m_gtinOem); return true;
        case Fn::Serial: f(m_serial); return true;
        case Fn::SerialOem: f(m_serialOem); return true;
        case Fn::FirmwareVersion: f(m_firmwareVersion); return true;
        case Fn::HardwareVersion: f(m_hardwareVersion); return true;
        case Fn::Binding: f(m_binding); return true;
        case Fn::BindingGroup: f(m_bindingGroup); return true;
        case Fn::BindingDevice: f(m_bindingDevice); return true;
        default: return false;
        }
    }

private:
    Rozodu::OVLFUnit<QString, 0> m_gtin;
    Rozodu::OVLFUnit<QString, 0> m_gtinOem;
    Rozodu::OVLFUnit<QString, 0> m_serial;
    Rozodu::OVLFUnit<QString, 0> m_serialOem;
    Rozodu::OVLFUnit<QString, 0> m_firmwareVersion;
    Rozodu::OVLFUnit<QString, 0> m_hardwareVersion;
    Rozodu::OVLEnumFUnit<Zir::BusBinding::Enum, 0> m_binding;
    Rozodu::OVLFUnit<unsigned char, 0> m_bindingGroup;
    Rozodu::OVLFUnit<unsigned char, 0> m_bindingDevice;
};

} // namespace Vesk::Orvel::Logic::Entities
