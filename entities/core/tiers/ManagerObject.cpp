/*
 * Defines out of line the destructor shared by the live managers.
 */
#include "entities/core/tiers/ManagerObject.h"

namespace Vesk::Orvel::Logic::Entities {

ManagerObject::~ManagerObject() = default;

} // namespace Vesk::Orvel::Logic::Entities
