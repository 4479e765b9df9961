#pragma once

#include "entities/core/tiers/EngineryCouple.h"
#include "entities/generic/GenericDescriptor.h"
#include "entities/generic/simulated/IJenericCouple.h"

namespace Vesk::Orvel::Logic::Entities {

// The base of every generic demo twin over its attribute record A. A kind's constructor, after
// this one, builds its own units with function<Unit>(*this, session manager, class id) in
// registration order, gives them their refusals and values, and ends with
// finishConstruction(). This base has already built the title and surfaces units with the
// kind's class ids and made the record's empty stand-in when the enginery has none of class A.
// Generic twins answer in items whatever the demo's option; they are never switched, and tell a
// new session nothing unless their kind says otherwise (initialRozodu).
template<class A>
class GGenericCouple : public EngineryCplTemplate<A, void>, public IJenericCouple
{
public:
    using Base = EngineryCplTemplate<A, void>;
    using Providers = typename Base::Providers;

    GGenericCouple(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager,
                   const GenericLayout::Kind& kind)
        : Base(record, providers, manager)
        , IJenericCouple(*this, manager, kind)
        , m_record(Base::attributes() ? Base::attributes() : &m_empty)
    {
    }

    // Never null: a twin without attributes of class A has an empty record of its own.
    const A* attributes() const { return m_record; }

    bool hideLabel() const override { return GenericDescriptor::hidesLabel(m_record); }

    int addRef() override
    {
        const int count = Base::addRef();
        if (count == 1)
            subscribe(*this, true);
        return count;
    }

    int release() override
    {
        const int count = Base::release();
        if (count == 0)
            subscribe(*this, false);
        return count;
    }

    void setActive(bool, bool, const QUuid&) override {}
    QVector<Rozodu::SynItem*> initialRozodu() override { return {}; }
    QVector<Synchronizer::Variable> initialVariables() override { return {}; }

protected:
    // The first reference under the session's lock: the twin listens from the end of its
    // constructor.
    void finishConstruction() { this->referenceFromBirth(); }

private:
    A m_empty;
    const A* m_record;
};

} // namespace Vesk::Orvel::Logic::Entities
