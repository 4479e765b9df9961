#pragma once

#include "entities/core/tiers/EngineryObject.h"
#include "entities/generic/live/IGenericObject.h"

namespace Vesk::Orvel::Logic::Entities {

// The base of every live generic device over its attribute record A (a record with the generic
// descriptor and the icon description). A kind's constructor, after this one:
//   1. builds its own units with function<Unit>(*this, class id), in registration order;
//   2. does its own steps (validity entries, setters, connections);
//   3. gives its project values with showFromProject(unit, value);
//   4. ends with finishConstruction().
// This base has already built the title and surfaces units with the kind's class ids, made the
// record's empty stand-in when the enginery has none of class A, limited the surfaces to the
// descriptor's signatures and given the descriptor's title as the title's project value.
// Subscription needs nothing of the kind: every function registers on the first reference and
// goes on the last, in order.
template<class A>
class GGenericObject : public EngineryObjTemplate<A, void>, public IGenericObject
{
public:
    using Base = EngineryObjTemplate<A, void>;
    using Providers = typename Base::Providers;

    GGenericObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager,
                   const GenericLayout::Kind& kind)
        : Base(record, providers, manager)
        , IGenericObject(*this, kind)
        , m_record(Base::attributes() ? Base::attributes() : &m_empty)
    {
        acceptSurfaces(*m_record);
        if (!m_record->get_title().isEmpty())
            showFromProject(*title(), m_record->get_title());
    }

    // Never null: a device without attributes of class A has an empty record of its own.
    const A* attributes() const { return m_record; }

    bool hideLabel() const override { return _hideLabel(m_record); }
    std::vector<Rozodu::GenericSurface> zirSurfaces() const override { return _zirSurfaces(m_record); }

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

protected:
    // The project values shown, then the first reference under the session's lock: the device
    // is subscribed from the end of its constructor.
    void finishConstruction()
    {
        showProjectValues();
        this->referenceFromBirth();
    }

private:
    A m_empty;
    const A* m_record;
};

} // namespace Vesk::Orvel::Logic::Entities
