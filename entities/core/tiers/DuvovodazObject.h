#pragma once

#include "entities/core/shells/DuvovodazShell.h"
#include "entities/core/base/TypedAttributes.h"

namespace Vesk::Orvel::Logic::Entities {

// Base of every live subsystem.
class DuvovodazObject : public DuvovodazShell
{
    Q_OBJECT
public:
    using DuvovodazShell::DuvovodazShell;
    ~DuvovodazObject() override;
};

// A live subsystem with attributes of class A.
template<class A>
class DuvovodazObjTemplate : public DuvovodazObject, public TypedAttributes<A>
{
public:
    DuvovodazObjTemplate(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager)
        : DuvovodazObject(record, members, manager), TypedAttributes<A>(this->record())
    {
    }
};

} // namespace Vesk::Orvel::Logic::Entities
