#pragma once

#include "entities/core/shells/ServerShell.h"

namespace Vesk::Orvel::Logic::Entities {

// Base of every live server entity.
class ServerObject : public ServerShell
{
    Q_OBJECT
public:
    using ServerShell::ServerShell;
    ~ServerObject() override;
};

// A live server with attributes of class Attr (the second parameter is always void),
// detached from the project's record at construction: what the entity writes there stays in it.
template<class Attr, class = void>
class ServerObjTemplate : public ServerObject, public OwnAttributes<Attr>
{
public:
    ServerObjTemplate(const Zir::Server* record, Managers& managers, Synchronizer::INavoManager* manager)
        : ServerObject(record, managers, manager), OwnAttributes<Attr>(this->detachAttributes())
    {
    }
};

} // namespace Vesk::Orvel::Logic::Entities
