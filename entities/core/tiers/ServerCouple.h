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

} // namespace Vesk::Orvel::Logic::Entities
