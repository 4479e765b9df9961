/*
 * Builds the demo generics container on its base template and takes its first reference as the
 * last construction step.
 */
#include "entities/generic/simulated/GenericsCouple.h"

namespace Vesk::Orvel::Logic::Entities {

GenericsCouple::GenericsCouple(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager)
    : DuvovodazCplTemplate(record, members, manager)
{
    referenceFromBirth();
}

GenericsCouple::~GenericsCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
