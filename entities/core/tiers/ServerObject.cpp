/*
 * Defines out of line the destructor shared by the live servers.
 */
#include "entities/core/tiers/ServerObject.h"

namespace Vesk::Orvel::Logic::Entities {

ServerObject::~ServerObject() = default;

} // namespace Vesk::Orvel::Logic::Entities
