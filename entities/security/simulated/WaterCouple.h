#pragma once

#include "entities/core/tiers/DuvovodazCouple.h"
#include "model/attributes/Attributes.h"

namespace Vesk::Orvel::Logic::Entities {

// The water subsystem of demo mode: a container of its meters' twins with nothing of its own to
// answer or announce. It holds its own reference from birth. Declares no meta-object of its own.
class WaterCouple : public DuvovodazCplTemplate<Zir::Attributes>
{
public:
    WaterCouple(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager);
    ~WaterCouple() override;

    Rozodu::ClassId::Enum self() const override;
    QVector<Rozodu::SynItem*> initialRozodu() override;
    QVector<Synchronizer::Variable> initialVariables() override;
};

} // namespace Vesk::Orvel::Logic::Entities
