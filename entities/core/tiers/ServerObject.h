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

} // namespace Vesk::Orvel::Logic::Entities
