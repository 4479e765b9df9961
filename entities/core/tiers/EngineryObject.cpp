/*
 * Defines out of line the destructor shared by the live devices.
 */
#include "entities/core/tiers/EngineryObject.h"

namespace Vesk::Orvel::Logic::Entities {

EngineryObject::~EngineryObject() = default;

} // namespace Vesk::Orvel::Logic::Entities
