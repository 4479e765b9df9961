/*
 * Builds the server twin on its tier, then takes the one reference it holds from birth.
 */
#include "entities/hardware/simulated/FerroCouple.h"

namespace Vesk::Orvel::Logic::Entities {

FerroCouple::FerroCouple(const Zir::Server* record, Managers& managers, Synchronizer::INavoManager* manager)
    : ServerCplTemplate(record, managers, manager)
{
    referenceFromBirth();
}

FerroCouple::~FerroCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
