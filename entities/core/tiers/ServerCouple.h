#pragma once

#include "entities/core/shells/ServerShell.h"

namespace Vesk::Orvel::Logic::Entities {

// Base of every simulated server entity.
class ServerCouple : public ServerShell
{
    Q_OBJECT
public:
    using ServerShell::ServerShell;
    ~ServerCouple() override;
};

// A simulated server with attributes of class Attr (the second parameter is always void),
// detached from the project's record at construction: what the entity writes there stays in it.
template<class Attr, class = void>
class ServerCplTemplate : public ServerCouple, public OwnAttributes<Attr>
{
public:
    ServerCplTemplate(const Zir::Server* record, Managers& managers, Synchronizer::INavoManager* manager)
        : ServerCouple(record, managers, manager), OwnAttributes<Attr>(this->detachAttributes())
    {
    }
};

} // namespace Vesk::Orvel::Logic::Entities
