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

// A simulated provider with attributes of class Attr (the second parameter is always void),
// detached from the project's record at construction: what the entity writes there stays in it.
template<class Attr, class = void>
class ProviderCplTemplate : public ProviderCouple, public OwnAttributes<Attr>
{
public:
    ProviderCplTemplate(const Zir::Provider* record, Synchronizer::INavoManager* manager)
        : ProviderCouple(record, manager), OwnAttributes<Attr>(this->detachAttributes())
    {
    }
};

} // namespace Vesk::Orvel::Logic::Entities
