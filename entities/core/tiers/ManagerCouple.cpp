/*
 * Defines out of line the destructor shared by the simulated managers.
 */
#include "entities/core/tiers/ManagerCouple.h"

namespace Vesk::Orvel::Logic::Entities {

ManagerCouple::~ManagerCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
