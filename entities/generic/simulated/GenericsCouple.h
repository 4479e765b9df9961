#pragma once

#include "entities/core/tiers/DuvovodazCouple.h"
#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Logic::Entities {

// The generics subsystem of demo mode: a container that answers its subsystem's class id, is
// referenced from birth and tells a new session nothing. No meta-object of its own.
class GenericsCouple : public DuvovodazCplTemplate<Zir::Attributes>
{
public:
    GenericsCouple(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager);
    ~GenericsCouple() override;

    Rozodu::ClassId::Enum self() const override { return Rozodu::ClassId::Generics; }
    QVector<Rozodu::SynItem*> initialRozodu() override { return {}; }
    QVector<Synchronizer::Variable> initialVariables() override { return {}; }
};

} // namespace Vesk::Orvel::Logic::Entities
