/*
 * Holds the provider entity's destructor, defaulted outside the class definition.
 */
#include "entities/core/ProviderObject.h"

namespace Vesk::Orvel::Logic::Entities {

ProviderObject::~ProviderObject() = default;

} // namespace Vesk::Orvel::Logic::Entities
