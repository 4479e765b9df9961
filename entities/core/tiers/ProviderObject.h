#pragma once

#include "entities/core/shells/ProviderShell.h"

namespace Vesk::Orvel::Logic::Entities {

// Base of every live provider entity.
class ProviderObject : public ProviderShell
{
    Q_OBJECT
public:
    using ProviderShell::ProviderShell;
    ~ProviderObject() override;
};

// A live provider with attributes of class Attr (the second parameter is always void),
// detached from the project's record at construction: what the entity writes there stays in it.
template<class Attr, class = void>
class ProviderObjTemplate : public ProviderObject, public OwnAttributes<Attr>
{
public:
    ProviderObjTemplate(const Zir::Provider* record, Synchronizer::INavoManager* manager)
        : ProviderObject(record, manager), OwnAttributes<Attr>(this->detachAttributes())
    {
    }
};

} // namespace Vesk::Orvel::Logic::Entities
