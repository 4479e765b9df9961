#pragma once

#include "entities/core/shells/EquipmentShell.h"
#include "entities/core/shells/RecordShell.h"

namespace Vesk::Orvel::Logic::Entities {

// An equipment with a copy of its project record (R: Zir::Enginery or Zir::Duvovodaz). The
// copy shares the record's attributes and recipe with the project.
template<class R>
using EquShellTemplate = RecordShell<EquipmentShell, R>;

} // namespace Vesk::Orvel::Logic::Entities
