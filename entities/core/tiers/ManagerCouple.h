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

} // namespace Vesk::Orvel::Logic::Entities
