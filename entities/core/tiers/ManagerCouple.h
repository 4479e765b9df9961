#pragma once

#include "entities/core/shells/ManagerShell.h"

namespace Vesk::Orvel::Logic::Entities {

// Base of every simulated manager entity.
class ManagerCouple : public ManagerShell
{
    Q_OBJECT
public:
    using ManagerShell::ManagerShell;
    ~ManagerCouple() override;
};

// A simulated manager with attributes of class Attr (the second parameter is always void),
// detached from the project's record at construction: what the entity writes there stays in it.
template<class Attr, class = void>
class ManagerCplTemplate : public ManagerCouple, public OwnAttributes<Attr>
{
public:
    ManagerCplTemplate(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* manager)
        : ManagerCouple(record, providers, manager), OwnAttributes<Attr>(this->detachAttributes())
    {
    }
};

} // namespace Vesk::Orvel::Logic::Entities
