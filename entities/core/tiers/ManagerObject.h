#pragma once

#include "entities/core/shells/ManagerShell.h"

namespace Vesk::Orvel::Logic::Entities {

// Base of every live manager entity.
class ManagerObject : public ManagerShell
{
    Q_OBJECT
public:
    using ManagerShell::ManagerShell;
    ~ManagerObject() override;
};

// A live manager with attributes of class Attr (the second parameter is always void),
// detached from the project's record at construction: what the entity writes there stays in it.
template<class Attr, class = void>
class ManagerObjTemplate : public ManagerObject, public OwnAttributes<Attr>
{
public:
    ManagerObjTemplate(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* manager)
        : ManagerObject(record, providers, manager), OwnAttributes<Attr>(this->detachAttributes())
    {
    }
};

} // namespace Vesk::Orvel::Logic::Entities
