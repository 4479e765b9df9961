#include "entities/core/shells/HardwareShell.h"

namespace Vesk::Orvel::Logic::Entities {

HardwareShell::~HardwareShell() = default;

} // namespace Vesk::Orvel::Logic::Entities
