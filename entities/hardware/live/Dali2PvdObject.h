#pragma once

#include "entities/core/tiers/ProviderObject.h"
#include "model/attributes/DefaultDali2PvdAttributes.h"
#include "packets/interfaces/live/lighting/JIOVLDali2Desc.h"
#include "packets/interfaces/live/lighting/JIOVLDali2Instance.h"
#include "packets/interfaces/live/lighting/JIOVLDaliDevice.h"
#include "packets/interfaces/live/lighting/JIOVLKestraDaliBinder.h"
#include "packets/interfaces/live/lighting/JIOVLKestraDaliInfo.h"

#include <QVector>

namespace Vesk::Orvel::Logic::Entities {

// What every instance of a DALI-2 input device reports: the device's identity and description,
// the instance's settings and its binding, as state items or through the writers a scan uses;
// nothing is sent from here. The kinds (button, light and presence sensor) add their own
// channels and give all of them their class ids; a record of a type the kind does not serve
// gets none, and its entity never reads anything. The group and device numbers of the binding
// follow the bus into the entity's own copy of its attributes, which binder() reads.
class Dali2PvdObject : public ProviderObjTemplate<Zir::DefaultDali2PvdAttributes, void>,
                       public Rozodu::JIOVLDaliDevice,
                       public Rozodu::JIOVLKestraDaliInfo,
                       public Rozodu::JIOVLDali2Desc,
                       public Rozodu::JIOVLDali2Instance,
                       public Rozodu::JIOVLKestraDaliBinder
{
public:
    Dali2PvdObject(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~Dali2PvdObject() override;

    Rozodu::BusBinder binder() const override;

    Rozodu::OVLFUnit<QString, 0>* gtin() override { return &m_gtin; }
    Rozodu::OVLFUnit<QString, 0>* gtinOem() override { return &m_gtinOem; }
    Rozodu::OVLFUnit<QString, 0>* serial() override { return &m_serial; }
    Rozodu::OVLFUnit<QString, 0>* serialOem() override { return &m_serialOem; }
    Rozodu::OVLFUnit<QString, 0>* firmwareVersion() override { return &m_firmwareVersion; }
    Rozodu::OVLFUnit<QString, 0>* hardwareVersion() override { return &m_hardwareVersion; }
    Rozodu::OVLFUnit<unsigned char, 0>* operationMode() override { return &m_operationMode; }
    Rozodu::OVLIdxValVectorFUnit<bool, 0>* groups() override { return &m_groups; }
    Rozodu::OVLFUnit<unsigned short, 0>* instancesNumber() override { return &m_instancesNumber; }
    Rozodu::OVLFUnit<bool, 1>* discovery() override { return &m_discovery; }
    Rozodu::OVLFUnit<unsigned char, 0>* group0() override { return &m_group0; }
    Rozodu::OVLFUnit<unsigned char, 0>* group1() override { return &m_group1; }
    Rozodu::OVLFUnit<unsigned char, 0>* group2() override { return &m_group2; }
    Rozodu::OVLFUnit<unsigned char, 0>* resolution() override { return &m_resolution; }
    Rozodu::OVLFUnit<bool, 0>* enabled() override { return &m_enabled; }
    Rozodu::OVLFUnit<unsigned short, 0>* rawEvent() override { return &m_rawEvent; }
    Rozodu::OVLEnumFUnit<Rozodu::EventScheme::Enum, 0>* eventScheme() override { return &m_eventScheme; }
    Rozodu::OVLFUnit<unsigned char, 0>* eventPriority() override { return &m_eventPriority; }
    Rozodu::OVLFUnit<unsigned char, 0>* instanceIndex() override { return &m_instanceIndex; }
    Rozodu::OVLFUnit<unsigned char, 0>* instanceType() override { return &m_instanceType; }
    Rozodu::OVLValVectorFUnit<unsigned char, 0>* featureTypes() override { return &m_featureTypes; }
    Rozodu::OVLEnumFUnit<Zir::BusBinding::Enum, 0>* binding() override { return &m_binding; }
    Rozodu::OVLFUnit<unsigned char, 0>* bindingGroup() override { return &m_bindingGroup; }
    Rozodu::OVLFUnit<unsigned char, 0>* bindingDevice() override { return &m_bindingDevice; }

    // The readers a first reference registers, in that order; empty for a type of another kind.
    const QVector<Rozodu::JIItemReader*>& readers() const { return m_readers; }

protected:
    // One channel of the kind's own, by its function number.
    struct OwnUnit
    {
        int function;
        Rozodu::JIItemReader* reader;
        QObject* channel;
    };
    template<class U>
    static OwnUnit own(int function, U& unit)
    {
        return {function, &unit, &unit};
    }

    // Under the family (Unknown: nothing), every channel in the one order (the header and the
    // instance settings, the kind's own, the binding) takes its class id and this entity as its
    // parent, so that it moves with the entity to the GUI thread.
    void place(Rozodu::ClassId::Enum family, const QVector<OwnUnit>& ownUnits);
    // The first reference registers every placed reader, then subscribes the state topics; the
    // last release unsubscribes them, then removes the readers in the same order.
    int addRefAll();
    int releaseAll();

private:
    Rozodu::OVLFUnit<QString, 0> m_gtin;
    Rozodu::OVLFUnit<QString, 0> m_gtinOem;
    Rozodu::OVLFUnit<QString, 0> m_serial;
    Rozodu::OVLFUnit<QString, 0> m_serialOem;
    Rozodu::OVLFUnit<QString, 0> m_firmwareVersion;
    Rozodu::OVLFUnit<QString, 0> m_hardwareVersion;
    Rozodu::OVLFUnit<unsigned char, 0> m_operationMode;
    Rozodu::OVLIdxValVectorFUnit<bool, 0> m_groups;
    Rozodu::OVLFUnit<unsigned short, 0> m_instancesNumber;
    Rozodu::OVLFUnit<bool, 1> m_discovery;
    Rozodu::OVLFUnit<unsigned char, 0> m_group0;
    Rozodu::OVLFUnit<unsigned char, 0> m_group1;
    Rozodu::OVLFUnit<unsigned char, 0> m_group2;
    Rozodu::OVLFUnit<unsigned char, 0> m_resolution;
    Rozodu::OVLFUnit<bool, 0> m_enabled;
    Rozodu::OVLFUnit<unsigned short, 0> m_rawEvent;
    Rozodu::OVLEnumFUnit<Rozodu::EventScheme::Enum, 0> m_eventScheme;
    Rozodu::OVLFUnit<unsigned char, 0> m_eventPriority;
    Rozodu::OVLFUnit<unsigned char, 0> m_instanceIndex;
    Rozodu::OVLFUnit<unsigned char, 0> m_instanceType;
    Rozodu::OVLValVectorFUnit<unsigned char, 0> m_featureTypes;
    Rozodu::OVLEnumFUnit<Zir::BusBinding::Enum, 0> m_binding;
    Rozodu::OVLFUnit<unsigned char, 0> m_bindingGroup;
    Rozodu::OVLFUnit<unsigned char, 0> m_bindingDevice;
    QVector<Rozodu::JIItemReader*> m_readers;
};

} // namespace Vesk::Orvel::Logic::Entities
