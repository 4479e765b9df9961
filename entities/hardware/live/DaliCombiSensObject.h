#pragma once

#include "entities/core/tiers/ProviderObject.h"
#include "entities/hardware/HardwareLayouts.h"
#include "packets/interfaces/live/lighting/JIOVLDaliCombiSens.h"
#include "packets/interfaces/live/lighting/JIOVLDaliTypeInfo.h"

namespace Vesk::Orvel::Logic::Entities {

// What a combined light or presence sensor reports besides its own settings: its device types,
// its identification flag and the group it controls (255 for none). State only, like the gear:
// values arrive as state items or through a scan's writers, and nothing is sent from here.
// While referenced the family class's channels are registered and the state topics subscribed.
template<class Attr>
class DaliCombiSensObject : public ProviderObjTemplate<Attr, void>,
                            public Rozodu::JIOVLDaliTypeInfo,
                            public Rozodu::JIOVLDaliCombiSens
{
public:
    DaliCombiSensObject(const Zir::Provider* record, Synchronizer::INavoManager* manager)
        : ProviderObjTemplate<Attr, void>(record, manager)
    {
    }

    Rozodu::OVLValVectorFUnit<unsigned char, 0>* types() override { return &m_types; }
    Rozodu::OVLFUnit<bool, 1>* discovery() override { return &m_discovery; }
    Rozodu::OVLNValFUnit<unsigned char, 0>* tarGroup() override { return &m_tarGroup; }

    // The first reference registers every reader before it subscribes the state topics; the
    // last release unsubscribes them before it removes the readers.
    int addRef() override
    {
        const int count = ProviderObjTemplate<Attr, void>::addRef();
        if (count == 1) {
            registerAll(true);
            this->mqttSubsribe({});
        }
        return count;
    }
    int release() override
    {
        const int count = ProviderObjTemplate<Attr, void>::release();
        if (count == 0) {
            this->mqttUnsubsribe({});
            registerAll(false);
        }
        return count;
    }

protected:
    // Registers (removes) every reader in the family's one order.
    virtual void registerAll(bool on) = 0;

    // Gives a channel the id of its function under the sensor's class id and the sensor as
    // parent: a child, so that it goes to the GUI thread with the registry that built it elsewhere.
    template<class Unit>
    void place(Rozodu::ClassId::Enum device, int function, Unit& unit)
    {
        unit.setClsId(HardwareLayout::daliCombiChannel(device, function));
        unit.setParent(this);
    }
    template<class Unit>
    void enrol(bool on, Unit& unit)
    {
        if (on)
            this->listen(&unit);
        else
            this->shutdown(&unit);
    }

    // Calls f with the channel of the types, discovery or target-group function; false for another.
    template<class F>
    bool withCommonUnit(int function, F&& f)
    {
        namespace Fn = HardwareLayout::DaliCombiFunction;
        switch (function) {
        case Fn::Types: f(m_types); return true;
        case Fn::Discovery: f(m_discovery); return true;
        case Fn::TargetGroup: f(m_tarGroup); return true;
        default: return false;
        }
    }

private:
    Rozodu::OVLValVectorFUnit<unsigned char, 0> m_types;
    Rozodu::OVLFUnit<bool, 1> m_discovery;
    Rozodu::OVLNValFUnit<unsigned char, 0> m_tarGroup;
};

} // namespace Vesk::Orvel::Logic::Entities
