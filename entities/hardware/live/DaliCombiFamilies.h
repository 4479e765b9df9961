#pragma once

#include "entities/hardware/HardwareLayouts.h"
#include "entities/hardware/live/KestraDaliIdentity.h"
#include "model/Provider.h"
#include "packets/interfaces/live/lighting/JIOVLDaliDevice.h"
#include "packets/interfaces/live/lighting/JIOVLVintraInfo.h"
#include "sync/session/INavoManager.h"

namespace Vesk::Orvel::Logic::Entities {

// The two families of the combined sensors over a sensor template (DaliCLObject, DaliCPObject):
// the family's channels, the one order that places and registers them, the binder and the
// sensor's class id, which picks every channel's id.

// A sensor on a gateway line: a version text before the sensor's seven, addressed by its short
// address ("channel").
template<class Sensor, Rozodu::ClassId::Enum device>
class VintraCombiSensor : public Sensor, public Rozodu::JIOVLDaliDevice, public Rozodu::JIOVLVintraInfo
{
public:
    VintraCombiSensor(const Zir::Provider* record, Synchronizer::INavoManager* manager) : Sensor(record, manager)
    {
        eachUnit([this](int function, auto& unit) { this->place(device, function, unit); });
    }

    Rozodu::ClassId::Enum self() const override { return device; }
    // (Device, "channel"); (Broadcast, 255) without attributes.
    Rozodu::BusBinder binder() const override
    {
        return this->attributes() ? Rozodu::BusBinder::fromZirChannel8Desc(this->attributes()) : Rozodu::BusBinder();
    }
    Rozodu::OVLFUnit<QString, 0>* version() override { return &m_version; }

protected:
    void registerAll(bool on) override
    {
        eachUnit([this, on](int, auto& unit) { this->enrol(on, unit); });
    }

private:
    template<class F>
    void eachUnit(F&& f)
    {
        f(HardwareLayout::DaliCombiFunction::Version, m_version);
        for (int function : HardwareLayout::daliCombiSensorListen)
            this->withSensorUnit(function, [&f, function](auto& unit) { f(function, unit); });
    }

    Rozodu::OVLFUnit<QString, 0> m_version;
};

// A sensor on the controller family's DALI line: the six identity texts, the sensor's seven and
// the three binding channels, in that order, addressed by its DALI binding.
template<class Sensor, Rozodu::ClassId::Enum device>
class KestraDaliCombiSensor : public Sensor, public Rozodu::JIOVLDaliDevice, public KestraDaliIdentity
{
public:
    KestraDaliCombiSensor(const Zir::Provider* record, Synchronizer::INavoManager* manager) : Sensor(record, manager)
    {
        eachUnit([this](int function, auto& unit) { this->place(device, function, unit); });
        followBinding(this->attributes());
    }

    Rozodu::ClassId::Enum self() const override { return device; }
    // From the own copy of the binding: (Group, group), (Device, device), else (Broadcast, 255).
    Rozodu::BusBinder binder() const override
    {
        return this->attributes() ? Rozodu::BusBinder::fromZirDaliBindDesc(this->attributes()) : Rozodu::BusBinder();
    }

protected:
    void registerAll(bool on) override
    {
        eachUnit([this, on](int, auto& unit) { this->enrol(on, unit); });
    }

private:
    template<class F>
    void eachUnit(F&& f)
    {
        const auto each = [&f](int function) { return [&f, function](auto& unit) { f(function, unit); }; };
        for (int function : HardwareLayout::daliGearIdentityListen)
            withIdentityUnit(function, each(function));
        for (int function : HardwareLayout::daliCombiSensorListen)
            this->withSensorUnit(function, each(function));
        for (int function : HardwareLayout::daliGearBindingListen)
            withIdentityUnit(function, each(function));
    }
};

} // namespace Vesk::Orvel::Logic::Entities
