#pragma once

#include "entities/core/tiers/ProviderCouple.h"
#include "model/attributes/DefaultDali2PvdAttributes.h"
#include "packets/dali/BusBinder.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2Desc.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2Instance.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliDevice.h"
#include "packets/interfaces/simulated/lighting/JILbkKestraDaliBinder.h"
#include "packets/interfaces/simulated/lighting/JILbkKestraDaliInfo.h"
#include "packets/units/simulated/LbkEnumFUnit.h"
#include "packets/units/simulated/LbkFUnit.h"
#include "packets/units/simulated/LbkVectorFUnit.h"

#include <array>

namespace Vesk::Orvel::Logic::Entities {

class JointDali2Header;

// Base of the simulated DALI-2 input instances, which share one device header with every other
// DALI-2 instance at the same binding of the same manager. It holds what belongs to the one
// instance: twelve instance units and the three binding units, with fresh values and no class
// id, writer or parent, so on its own it answers nothing; the kinds wire and register them.
// The device-level values are read from the attached header, or are those of a fresh header
// while none is attached. A set or reset of the binding group or device moves the instance:
// bindingChanged(false), the value into the own copy of the attributes, bindingChanged(true);
// the registry detaches and attaches around it. A record without attributes binds by
// broadcast and writes back nowhere.
class Dali2PvdCouple : public ProviderCplTemplate<Zir::DefaultDali2PvdAttributes, void>,
                       public Rozodu::JILbkDaliDevice,
                       public Rozodu::JILbkKestraDaliInfo,
                       public Rozodu::JILbkDali2Desc,
                       public Rozodu::JILbkDali2Instance,
                       public Rozodu::JILbkKestraDaliBinder
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JILbkDaliDevice Vesk::Orvel::Rozodu::JILbkKestraDaliInfo
                     Vesk::Orvel::Rozodu::JILbkDali2Desc Vesk::Orvel::Rozodu::JILbkDali2Instance
                         Vesk::Orvel::Rozodu::JILbkKestraDaliBinder)
public:
    Dali2PvdCouple(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~Dali2PvdCouple() override;

    QString gtin() const override;
    QString gtinOem() const override;
    QString serial() const override;
    QString serialOem() const override;
    QString firmwareVersion() const override;
    QString hardwareVersion() const override;
    unsigned char address() const override;
    unsigned char operationMode() const override;
    QVector<Rozodu::IdxVal<bool>> groups() const override;
    unsigned short instancesNumber() const override;

    bool discovery() const override { return m_discovery.value; }
    unsigned char group0() const override { return m_group0.value; }
    unsigned char group1() const override { return m_group1.value; }
    unsigned char group2() const override { return m_group2.value; }
    unsigned char resolution() const override { return m_resolution.value; }
    bool enabled() const override { return m_enabled.value; }
    unsigned short rawEvent() const override { return m_rawEvent.value; }
    Rozodu::EventScheme::Enum eventScheme() const override { return m_eventScheme.value; }
    unsigned char eventPriority() const override { return m_eventPriority.value; }
    unsigned char instanceIndex() const override { return m_instanceIndex.value; }
    unsigned char instanceType() const override { return m_instanceType.value; }
    QVector<unsigned char> featureTypes() const override { return m_featureTypes.value; }

    Zir::BusBinding::Enum binding() const override { return m_binding.value; }
    unsigned char bindingGroup() const override { return m_bindingGroup.value; }
    unsigned char bindingDevice() const override { return m_bindingDevice.value; }

    // From the attributes at every call, never from the binding units: a set of the binding
    // kind changes what is reported only.
    Rozodu::BusBinder binder() const override;
    // The base part of attaching: the index becomes the header's count (its low 8 bits), which
    // is raised by one. A null header attaches nothing.
    virtual void setHeader(JointDali2Header* header);
    // The base part of detaching: the count is lowered by one and the header forgotten; the
    // index stays. Nothing without a header.
    virtual void unsetHeader();
    JointDali2Header* header() const { return m_header; }

Q_SIGNALS:
    // Emitted with false just before and with true just after the group or device address
    // changes.
    void bindingChanged(bool bound);

protected:
    // The instance units in wiring order (discovery, the three instance groups, resolution,
    // enable, raw event, event scheme, event priority, instance index, instance type, feature
    // types), then the binding units (kind, group, device).
    std::array<Rozodu::LbkFUnitBase*, 12> instanceUnits();
    std::array<Rozodu::LbkFUnitBase*, 3> bindingUnits();

    // For the kinds' defaults; plain writes, nothing is sent.
    void putInstanceDefaults(unsigned char groups, unsigned char resolution, unsigned char priority,
                             unsigned char type, unsigned char feature);

private:
    void rebind(bool group);

    Rozodu::LbkFUnit<bool> m_discovery;
    Rozodu::LbkFUnit<unsigned char> m_group0;
    Rozodu::LbkFUnit<unsigned char> m_group1;
    Rozodu::LbkFUnit<unsigned char> m_group2;
    Rozodu::LbkFUnit<unsigned char> m_resolution;
    Rozodu::LbkFUnit<bool> m_enabled;
    Rozodu::LbkFUnit<unsigned short> m_rawEvent;
    Rozodu::LbkEnumFUnit<Rozodu::EventScheme::Enum> m_eventScheme;
    Rozodu::LbkFUnit<unsigned char> m_eventPriority;
    Rozodu::LbkFUnit<unsigned char> m_instanceIndex;
    Rozodu::LbkFUnit<unsigned char> m_instanceType;
    Rozodu::quint8LbkValVectorFUnit<1> m_featureTypes;
    Rozodu::LbkEnumFUnit<Zir::BusBinding::Enum> m_binding;
    Rozodu::LbkFUnit<unsigned char> m_bindingGroup;
    Rozodu::LbkFUnit<unsigned char> m_bindingDevice;
    // Not owned: the registry's binding map keeps it for the registry's life.
    JointDali2Header* m_header = nullptr;
};

} // namespace Vesk::Orvel::Logic::Entities
