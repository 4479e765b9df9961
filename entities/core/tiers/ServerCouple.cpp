/*
 * Defines out of line the destructor shared by the simulated servers.
 */
#include "entities/core/tiers/ServerCouple.h"

namespace Vesk::Orvel::Logic::Entities {

ServerCouple::~ServerCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
