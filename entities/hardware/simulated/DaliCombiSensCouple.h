#pragma once

#include "entities/core/tiers/ProviderCouple.h"
#include "entities/hardware/HardwareLayouts.h"
#include "packets/interfaces/simulated/hardware/JILbkDiscovery.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliCombiSens.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliTypeInfo.h"
#include "packets/units/simulated/LbkFUnit.h"
#include "packets/units/simulated/LbkNValFUnit.h"
#include "sync/session/INavoManager.h"

#include <functional>
#include "packets/units/simulated/LbkVectorFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

// The demo side of what both combined sensors report besides their own settings: the device
// types, the identification flag and the target group (255 for none). Like the gear's base it
// holds the units with their fresh values; the family class names every reader in its one order,
// which this base follows to wire them and to register them.
template<class Attr>
class DaliCombiSensCouple : public ProviderCplTemplate<Attr, void>,
                            public Rozodu::JILbkDaliTypeInfo,
                            public Rozodu::JILbkDaliCombiSens
{
public:
    DaliCombiSensCouple(const Zir::Provider* record, Synchronizer::INavoManager* manager)
        : ProviderCplTemplate<Attr, void>(record, manager)
    {
        // A placeholder until the concrete sensor names its own code, before anything is wired.
        m_types.value = {255};
    }

    // The first reference registers every reader in the family's one order, the last release
    // removes them in the same order.
    int addRef() override
    {
        const int count = ProviderCplTemplate<Attr, void>::addRef();
        if (count == 1)
            registerAll(true);
        return count;
    }
    int release() override
    {
        const int count = ProviderCplTemplate<Attr, void>::release();
        if (count == 0)
            registerAll(false);
        return count;
    }

    QVector<unsigned char> types() const override { return m_types.value; }
    bool discovery() const override { return m_discovery.value; }
    unsigned char tarGroup() const override { return m_tarGroup.value; }

protected:
    using Visit = std::function<void(int function, Rozodu::JIItemReader& reader)>;
    // Calls visit with every reader of the family in its one order, which wires and registers
    // them.
    virtual void eachReader(const Visit& visit) = 0;

    void setTypeCode(unsigned char code) { m_types.value = {code}; }

    // The last step of the concrete twin's constructor: every reader gets its id under the
    // device's class id; a value unit also answers through the session and goes with the twin
    // to the registry's thread as its child, while the test command's reader only needs its
    // key. Then the first reference, under the lock.
    void wireAndReference(Rozodu::ClassId::Enum device)
    {
        eachReader([this, device](int function, Rozodu::JIItemReader& reader) {
            reader.setClsId(HardwareLayout::daliCombiChannel(device, function));
            if (auto* unit = dynamic_cast<Rozodu::LbkFUnitBase*>(&reader)) {
                unit->link(this->navoManager());
                unit->setParent(this);
            }
        });
        this->referenceFromBirth();
    }
    void registerAll(bool on)
    {
        eachReader([this, on](int, Rozodu::JIItemReader& reader) {
            if (on)
                this->listen(&reader);
            else
                this->shutdown(&reader);
        });
    }

    // Calls f(function, unit) for the types, discovery and target-group units, in member order.
    template<class F>
    void eachCommonUnit(F&& f)
    {
        namespace Fn = HardwareLayout::DaliCombiFunction;
        f(int(Fn::Types), m_types);
        f(int(Fn::Discovery), m_discovery);
        f(int(Fn::TargetGroup), m_tarGroup);
    }

private:
    Rozodu::quint8LbkValVectorFUnit<1> m_types;
    Rozodu::LbkFUnit<bool> m_discovery;
    Rozodu::LbkNValFUnit<unsigned char> m_tarGroup;
};

} // namespace Vesk::Orvel::Logic::Entities
