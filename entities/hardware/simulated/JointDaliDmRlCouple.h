#pragma once

#include "entities/hardware/simulated/DaliPvdCouple.h"
#include "model/attributes/DefaultDaliPvdAttributes.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliDevice.h"
#include "packets/interfaces/simulated/lighting/JILbkKestraDaliBinder.h"
#include "packets/interfaces/simulated/lighting/JILbkKestraDaliInfo.h"
#include "packets/units/simulated/LbkNValFUnit.h"

#include <memory>

namespace Vesk::Orvel::Logic::Entities {

class JointDaliELCouple;
class JointDaliTWCouple;
class JointDaliRGBWAFCouple;

// The demo twin of a DALI control gear of either family: the lighting channels, the identity
// texts, the bus binding and the part its device type adds. Registered from birth. A set of
// the binding group or device is written back into the twin's own copy of the attributes, so
// the next scan finds the gear where the client put it; the binding kind stays as loaded.
// A record without attributes gives (Broadcast, 255) and writes back nowhere; a type that is
// no control gear gets no ids and registers nothing.
class JointDaliDmRlCouple : public DaliPvdCouple<Zir::DefaultDaliPvdAttributes>,
                            public Rozodu::JILbkDaliDevice,
                            public Rozodu::JILbkKestraDaliInfo,
                            public Rozodu::JILbkKestraDaliBinder
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JILbkDaliTypeInfo Vesk::Orvel::Rozodu::JILbkDaliLighting
                     Vesk::Orvel::Rozodu::JILbkDaliDevice Vesk::Orvel::Rozodu::JILbkKestraDaliInfo
                         Vesk::Orvel::Rozodu::JILbkKestraDaliBinder)
public:
    JointDaliDmRlCouple(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~JointDaliDmRlCouple() override;

    int addRef() override;
    int release() override;
    // The device class id of the record's family; Unknown for a type that is no control gear.
    Rozodu::ClassId::Enum self() const override;
    // The binding kind, then the group or device it names: what a new client learns.
    QVector<Rozodu::SynItem*> initialRozodu() override;
    Rozodu::BusBinder binder() const override;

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

    const Rozodu::JILbkDaliEL* elInterface() const override;
    const Rozodu::JILbkDaliTW* twInterface() const override;
    const Rozodu::JILbkDaliRGBWAF* rgbwafInterface() const override;

private:
    // Registers (removes) identity, lighting, the part's units, then the binding.
    void listenAll(bool on);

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
    // At most one, by type; children of the twin, destroyed before its units.
    std::unique_ptr<JointDaliELCouple> m_el;
    std::unique_ptr<JointDaliTWCouple> m_tw;
    std::unique_ptr<JointDaliRGBWAFCouple> m_rgbwaf;
};

} // namespace Vesk::Orvel::Logic::Entities
