#pragma once

#include "entities/core/ProviderShell.h"

namespace Vesk::Orvel::Logic::Entities {

// Base of every simulated provider entity.
class ProviderCouple : public ProviderShell
{
    Q_OBJECT
public:
    using ProviderShell::ProviderShell;
    ~ProviderCouple() override;
};

} // namespace Vesk::Orvel::Logic::Entities
