/*
 * Sets type code 126 and a raw target level of 1 before the units are wired and referenced.
 */
#include "entities/hardware/simulated/VintraCPCouple.h"

namespace Vesk::Orvel::Logic::Entities {

VintraCPCouple::VintraCPCouple(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : VintraCPCoupleBase(record, manager)
{
    setTypeCode(126);
    setTarLevelRaw(1);
    wireAndReference(self());
}

VintraCPCouple::~VintraCPCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
