/*
 * Defines out of line the destructor shared by the simulated providers.
 */
#include "entities/core/tiers/ProviderCouple.h"

namespace Vesk::Orvel::Logic::Entities {

ProviderCouple::~ProviderCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
