#pragma once

#include "model/ZirEnums.h"

#include <functional>

namespace Vesk::Orvel::Logic::Entities {
class EngineryObject;
}

namespace Vesk::Orvel::Engine {

class DadodControl;

// The controls of the device families live in the layers above the scene; each registers, from
// the composition point and before any project loads, a maker for every device type it serves.
// A maker builds the control of its row's class over the entity (of the row's entity class),
// without parent. A type without a maker has no control yet: its devices are not drawn as devices.
using ControlMaker = std::function<DadodControl*(Logic::Entities::EngineryObject* entity)>;

// An empty maker drops the row. Types without a control in the table, and the three types of two
// generations, are refused with a warning.
void setControlMaker(Zir::EngineryType::Enum type, ControlMaker maker);
// Shutter, curtain and blind: one maker for each generation of their entities.
void setControlMaker(Zir::EngineryType::Enum type, ControlMaker legacy, ControlMaker items);

// Whether a maker is registered for the type (for the two-generation types: in that generation).
bool hasControlMaker(Zir::EngineryType::Enum type, bool items = false);

// The maker registered for the type (for the two-generation types: in that generation); empty for
// none. A check that installs another maker for a while puts this one back after.
ControlMaker controlMaker(Zir::EngineryType::Enum type, bool items = false);

} // namespace Vesk::Orvel::Engine
