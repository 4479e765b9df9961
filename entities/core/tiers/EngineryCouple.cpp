/*
 * Gives simulated devices an empty autofilling start, overridden only where needed.
 */
#include "entities/core/tiers/EngineryCouple.h"

namespace Vesk::Orvel::Logic::Entities {

EngineryCouple::~EngineryCouple() = default;

void EngineryCouple::startAutofilling()
{
}

} // namespace Vesk::Orvel::Logic::Entities
