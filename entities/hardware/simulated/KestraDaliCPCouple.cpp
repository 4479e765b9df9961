/*
 * Builds the twin with type code 126 and raw level 1 set before it is wired and referenced under
 * self().
 */
#include "entities/hardware/simulated/KestraDaliCPCouple.h"

namespace Vesk::Orvel::Logic::Entities {

KestraDaliCPCouple::KestraDaliCPCouple(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : KestraDaliCPCoupleBase(record, manager)
{
    setTypeCode(126);
    setTarLevelRaw(1);
    wireAndReference(self());
}

KestraDaliCPCouple::~KestraDaliCPCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
