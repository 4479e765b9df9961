/*
 * Defines out of line the destructor shared by the live subsystems.
 */
#include "entities/core/tiers/DuvovodazObject.h"

namespace Vesk::Orvel::Logic::Entities {

DuvovodazObject::~DuvovodazObject() = default;

} // namespace Vesk::Orvel::Logic::Entities
