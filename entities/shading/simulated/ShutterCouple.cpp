/*
 * Gives the shutter twin's virtual destructor its one out-of-line definition.
 */
#include "entities/shading/simulated/ShutterCouple.h"

namespace Vesk::Orvel::Logic::Entities {

ShutterCouple::~ShutterCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
