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

} // namespace Vesk::Orvel::Logic::Entities
