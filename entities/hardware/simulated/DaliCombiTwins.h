#pragma once

#include "entities/core/base/CommandBuilders.h"
#include "entities/hardware/HardwareLayouts.h"
#include "model/Provider.h"
#include "packets/dali/BusBinder.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliDevice.h"
#include "packets/interfaces/simulated/lighting/JILbkKestraDaliBinder.h"
#include "packets/interfaces/simulated/lighting/JILbkKestraDaliInfo.h"
#include "packets/interfaces/simulated/lighting/JILbkVintraInfo.h"
#include "packets/units/simulated/LbkEnumFUnit.h"
#include "packets/units/simulated/LbkFUnit.h"
#include "packets/units/simulated/LbkNValFUnit.h"
#include "sync/session/INavoManager.h"

namespace Vesk::Orvel::Logic::Entities {

// The two families of the combined sensors' twins over a sensor template (DaliCLCouple,
// DaliCPCouple): the family's own units, the one order that wires and registers them, the
// binder and the sensor's class id, which picks every unit's id whatever the record's type.
// The concrete twin sets its fresh values, then calls wireAndReference(self()) as its last step.

// A sensor on a gateway line: a version text before the sensor's units, found on the line by
// its channel; a new client learns nothing from it.
template<class Sensor, Rozodu::ClassId::Enum device>
class VintraCombiTwin : public Sensor, public Rozodu::JILbkDaliDevice, public Rozodu::JILbkVintraInfo
{
public:
    VintraCombiTwin(const Zir::Provider* record, Synchronizer::INavoManager* manager) : Sensor(record, manager)
    {
        m_version.value = QStringLiteral("2");
    }

    Rozodu::ClassId::Enum self() const override { return device; }
    QVector<Rozodu::SynItem*> initialRozodu() override { return {}; }
    // (Device, "channel"); (Broadcast, 255) without attributes, as the live side binds it.
    Rozodu::BusBinder binder() const override
    {
        return this->attributes() ? Rozodu::BusBinder::fromZirChannel8Desc(this->attributes()) : Rozodu::BusBinder();
    }
    QString version() const override { return m_version.value; }

protected:
    void eachReader(const typename Sensor::Visit& f) override
    {
        f(int(HardwareLayout::DaliCombiFunction::Version), m_version);
        this->eachSensorUnit(f);
    }

private:
    Rozodu::LbkFUnit<QString> m_version;
};

// A sensor on the controller family's DALI line: the six identity texts, the sensor's units and
// the three binding units, in that order, found on the line by its DALI binding. A set of the
// binding group or device is written back into the twin's own copy of the attributes before
// the answer is built, so the next scan finds the sensor where the client put it; the binding
// kind stays as loaded. Without attributes the binding starts at (Broadcast, 0, 0) and the
// write-back writes nowhere.
template<class Sensor, Rozodu::ClassId::Enum device>
class KestraDaliCombiTwin : public Sensor,
                            public Rozodu::JILbkDaliDevice,
                            public Rozodu::JILbkKestraDaliInfo,
                            public Rozodu::JILbkKestraDaliBinder
{
public:
    KestraDaliCombiTwin(const Zir::Provider* record, Synchronizer::INavoManager* manager) : Sensor(record, manager)
    {
        m_gtin.value = m_gtinOem.value = QStringLiteral("0123456789ab");
        m_serial.value = m_serialOem.value = QStringLiteral("0123456789abcdef");
        m_firmwareVersion.value = m_hardwareVersion.value = QStringLiteral("1.0");
        // Direct, inside the unit's answering, on the twin's thread.
        QObject::connect(&m_bindingGroup, &QMutable::changed, &m_bindingGroup, [this] {
            if (auto* a = this->attributes())
                a->set_group(m_bindingGroup.value);
        }, Qt::DirectConnection);
        QObject::connect(&m_bindingDevice, &QMutable::changed, &m_bindingDevice, [this] {
            if (auto* a = this->attributes())
                a->set_device(m_bindingDevice.value);
        }, Qt::DirectConnection);
        if (const auto* a = this->attributes()) {
            m_binding.value = a->get_binding();
            m_bindingGroup.value = a->get_group();
            m_bindingDevice.value = a->get_device();
        } else {
            m_binding.value = Zir::BusBinding::Broadcast;
        }
    }

    Rozodu::ClassId::Enum self() const override { return device; }
    // The binding kind, then the group or device it names: what a new client learns.
    QVector<Rozodu::SynItem*> initialRozodu() override
    {
        QVector<Rozodu::SynItem*> items;
        fillInitialBinding(items, this, this, Rozodu::ClassId::Enum(m_bindingGroup.clsId()),
                           Rozodu::ClassId::Enum(m_bindingDevice.clsId()), Rozodu::ClassId::Enum(m_binding.clsId()));
        return items;
    }
    // From the own copy of the binding: (Group, group), (Device, device), else (Broadcast, 255).
    Rozodu::BusBinder binder() const override
    {
        return this->attributes() ? Rozodu::BusBinder::fromZirDaliBindDesc(this->attributes()) : Rozodu::BusBinder();
    }

    QString gtin() const override { return m_gtin.value; }
    QString gtinOem() const override { return m_gtinOem.value; }
    QString serial() const override { return m_serial.value; }
    QString serialOem() const override { return m_serialOem.value; }
    QString firmwareVersion() const override { return m_firmwareVersion.value; }
    QString hardwareVersion() const override { return m_hardwareVersion.value; }
    // No item reaches it: the twin keeps no short address of its own.
    unsigned char address() const override { return m_address.value; }
    Zir::BusBinding::Enum binding() const override { return m_binding.value; }
    unsigned char bindingGroup() const override { return m_bindingGroup.value; }
    unsigned char bindingDevice() const override { return m_bindingDevice.value; }

protected:
    void eachReader(const typename Sensor::Visit& f) override
    {
        namespace Fn = HardwareLayout::DaliGearFunction;
        f(int(Fn::Gtin), m_gtin);
        f(int(Fn::GtinOem), m_gtinOem);
        f(int(Fn::Serial), m_serial);
        f(int(Fn::SerialOem), m_serialOem);
        f(int(Fn::HardwareVersion), m_hardwareVersion);
        f(int(Fn::FirmwareVersion), m_firmwareVersion);
        this->eachSensorUnit(f);
        f(int(Fn::Binding), m_binding);
        f(int(Fn::BindingGroup), m_bindingGroup);
        f(int(Fn::BindingDevice), m_bindingDevice);
    }

private:
    Rozodu::LbkFUnit<QString> m_gtin;
    Rozodu::LbkFUnit<QString> m_gtinOem;
    Rozodu::LbkFUnit<QString> m_serial;
    Rozodu::LbkFUnit<QString> m_serialOem;
    Rozodu::LbkFUnit<QString> m_firmwareVersion;
    Rozodu::LbkFUnit<QString> m_hardwareVersion;
    Rozodu::LbkNValFUnit<unsigned char> m_address;
    Rozodu::LbkEnumFUnit<Zir::BusBinding::Enum> m_binding;
    Rozodu::LbkFUnit<unsigned char> m_bindingGroup;
    Rozodu::LbkFUnit<unsigned char> m_bindingDevice;
};

} // namespace Vesk::Orvel::Logic::Entities
