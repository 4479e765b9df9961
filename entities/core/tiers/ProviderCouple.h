#pragma once

#include "entities/core/shells/ProviderShell.h"

#include <QVector>

namespace Vesk::Orvel::Rozodu {
class SynItem;
}

namespace Vesk::Orvel::Logic::Entities {

// Base of every simulated provider entity.
class ProviderCouple : public ProviderShell
{
    Q_OBJECT
public:
    using ProviderShell::ProviderShell;
    ~ProviderCouple() override;

    // The state items with which a newly connected client learns the provider's state (the
    // gateway takes them over).
    virtual QVector<Rozodu::SynItem*> initialRozodu() = 0;
};

} // namespace Vesk::Orvel::Logic::Entities
