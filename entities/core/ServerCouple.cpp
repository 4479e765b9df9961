/*
 * Holds the simulated server's destructor, defaulted outside the class definition.
 */
#include "entities/core/ServerCouple.h"

namespace Vesk::Orvel::Logic::Entities {

ServerCouple::~ServerCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
