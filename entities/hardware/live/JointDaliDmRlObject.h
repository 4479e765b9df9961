#pragma once

#include "entities/hardware/live/DaliPvdObject.h"
#include "entities/hardware/live/DaliReaders.h"
#include "model/attributes/DefaultDaliPvdAttributes.h"
#include "packets/interfaces/live/lighting/JIOVLDaliDevice.h"
#include "packets/interfaces/live/lighting/JIOVLKestraDaliBinder.h"
#include "packets/interfaces/live/lighting/JIOVLKestraDaliInfo.h"

#include <memory>

namespace Vesk::Orvel::Logic::Entities {

class JointDaliELObject;
class JointDaliTWObject;
class JointDaliRGBWAFObject;

// A DALI control gear of the plain gateway family or of the controller family: its lighting
// channels, its identity and its binding as the bus reports them, and for a tunable-white,
// colour or emergency gear the part of that device type. While referenced every channel is
// registered under the gear's id and its state topics are subscribed; it sends nothing.
// Its binding follows the bus: every value the group and device channels show is copied into
// the gear's own copy of its attributes, which binder() reads.
class JointDaliDmRlObject : public DaliPvdObject<Zir::DefaultDaliPvdAttributes>,
                            public Rozodu::JIOVLDaliDevice,
                            public Rozodu::JIOVLKestraDaliInfo,
                            public Rozodu::JIOVLKestraDaliBinder
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLDaliTypeInfo Vesk::Orvel::Rozodu::JIOVLDaliLighting
                     Vesk::Orvel::Rozodu::JIOVLDaliDevice Vesk::Orvel::Rozodu::JIOVLKestraDaliInfo
                         Vesk::Orvel::Rozodu::JIOVLKestraDaliBinder)
public:
    JointDaliDmRlObject(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~JointDaliDmRlObject() override;

    int addRef() override;
    int release() override;
    // The device class id of the record's type; Unknown for a type that is no control gear.
    Rozodu::ClassId::Enum self() const override;
    Rozodu::BusBinder binder() const override;

    // Its readers, in the order a first reference registers them.
    const DaliReaders& readers() const { return m_readers; }

    Rozodu::JIOVLDaliEL* elInterface() override;
    Rozodu::JIOVLDaliTW* twInterface() override;
    Rozodu::JIOVLDaliRGBWAF* rgbwafInterface() override;

    void set_gtin(const QString& value) override { confirm(m_gtin, value); }
    void set_gtinOem(const QString& value) override { confirm(m_gtinOem, value); }
    void set_serial(const QString& value) override { confirm(m_serial, value); }
    void set_serialOem(const QString& value) override { confirm(m_serialOem, value); }
    void set_firmwareVersion(const QString& value) override { confirm(m_firmwareVersion, value); }
    void set_hardwareVersion(const QString& value) override { confirm(m_hardwareVersion, value); }

    Rozodu::OVLFUnit<QString, 0>* gtin() override { return &m_gtin; }
    Rozodu::OVLFUnit<QString, 0>* gtinOem() override { return &m_gtinOem; }
    Rozodu::OVLFUnit<QString, 0>* serial() override { return &m_serial; }
    Rozodu::OVLFUnit<QString, 0>* serialOem() override { return &m_serialOem; }
    Rozodu::OVLFUnit<QString, 0>* firmwareVersion() override { return &m_firmwareVersion; }
    Rozodu::OVLFUnit<QString, 0>* hardwareVersion() override { return &m_hardwareVersion; }
    Rozodu::OVLEnumFUnit<Zir::BusBinding::Enum, 0>* binding() override { return &m_binding; }
    Rozodu::OVLFUnit<unsigned char, 0>* bindingGroup() override { return &m_bindingGroup; }
    Rozodu::OVLFUnit<unsigned char, 0>* bindingDevice() override { return &m_bindingDevice; }

private:
    // Calls f with the channel of any of the 22 function numbers; false for another number.
    template<class F>
    bool withUnit(int function, F&& f);
    // Registers (removes) every reader in the one order the constructor laid down: the identity
    // and lighting channels, the extension's, the binding channels.
    void registerAll(bool on);

    Rozodu::OVLFUnit<QString, 0> m_gtin;
    Rozodu::OVLFUnit<QString, 0> m_gtinOem;
    Rozodu::OVLFUnit<QString, 0> m_serial;
    Rozodu::OVLFUnit<QString, 0> m_serialOem;
    Rozodu::OVLFUnit<QString, 0> m_firmwareVersion;
    Rozodu::OVLFUnit<QString, 0> m_hardwareVersion;
    Rozodu::OVLEnumFUnit<Zir::BusBinding::Enum, 0> m_binding;
    Rozodu::OVLFUnit<unsigned char, 0> m_bindingGroup;
    Rozodu::OVLFUnit<unsigned char, 0> m_bindingDevice;
    // Declared after the channels, so that the one that exists goes before them.
    std::unique_ptr<JointDaliELObject> m_el;
    std::unique_ptr<JointDaliTWObject> m_tw;
    std::unique_ptr<JointDaliRGBWAFObject> m_rgbwaf;
    // Every registration of the channels and the part's, last so that it goes first.
    DaliReaders m_readers;
};

} // namespace Vesk::Orvel::Logic::Entities
