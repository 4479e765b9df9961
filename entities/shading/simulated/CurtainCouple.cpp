/*
 * Gives the curtain twin's virtual destructor its one out-of-line definition.
 */
#include "entities/shading/simulated/CurtainCouple.h"

namespace Vesk::Orvel::Logic::Entities {

CurtainCouple::~CurtainCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
