#pragma once

#include "entities/core/shells/EngineryShell.h"
#include "entities/core/base/TypedAttributes.h"

namespace Vesk::Orvel::Logic::Entities {

// Base of every live device: built by the live registry, talks through the protocol session.
class EngineryObject : public EngineryShell
{
    Q_OBJECT
public:
    using EngineryShell::EngineryShell;
    ~EngineryObject() override;
};

// A live device with attributes of class A; V is the value type the scene shows for it.
template<class A, class V>
class EngineryObjTemplate : public EngineryObject, public TypedAttributes<A>
{
public:
    using ValueType = V;

    EngineryObjTemplate(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager)
        : EngineryObject(record, providers, manager), TypedAttributes<A>(this->record())
    {
    }
};

} // namespace Vesk::Orvel::Logic::Entities
