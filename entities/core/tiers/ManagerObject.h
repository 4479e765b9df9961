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

} // namespace Vesk::Orvel::Logic::Entities
