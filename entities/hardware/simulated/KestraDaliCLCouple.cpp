/*
 * Builds the twin by setting type code 127 first, then wiring and referencing it under the id
 * self() returns.
 */
#include "entities/hardware/simulated/KestraDaliCLCouple.h"

namespace Vesk::Orvel::Logic::Entities {

KestraDaliCLCouple::KestraDaliCLCouple(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : KestraDaliCLCoupleBase(record, manager)
{
    setTypeCode(127);
    wireAndReference(self());
}

KestraDaliCLCouple::~KestraDaliCLCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
