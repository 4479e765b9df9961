/*
 * Sets type code 127 first, then wires the units under this class's own ids and takes the
 * reference.
 */
#include "entities/hardware/simulated/VintraCLCouple.h"

namespace Vesk::Orvel::Logic::Entities {

VintraCLCouple::VintraCLCouple(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : VintraCLCoupleBase(record, manager)
{
    setTypeCode(127);
    wireAndReference(self());
}

VintraCLCouple::~VintraCLCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
