/*
 * Defines the server node's destructor out of line and nothing else.
 */
#include "entities/hardware/live/FerroObject.h"

namespace Vesk::Orvel::Logic::Entities {

FerroObject::~FerroObject() = default;

} // namespace Vesk::Orvel::Logic::Entities
