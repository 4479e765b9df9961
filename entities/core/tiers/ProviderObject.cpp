/*
 * Defines out of line the destructor shared by the live providers.
 */
#include "entities/core/tiers/ProviderObject.h"

namespace Vesk::Orvel::Logic::Entities {

ProviderObject::~ProviderObject() = default;

} // namespace Vesk::Orvel::Logic::Entities
