#pragma once

#include "packets/units/live/OVLFUnit.h"

namespace Vesk::Orvel::Zir {
class DaliBindDesc;
} // namespace Vesk::Orvel::Zir

namespace Vesk::Orvel::Logic::Entities {

// Copies every valid value the bus reports for a DALI binding's group and device into the bind
// description a binder() reads (the entity's own copy of its attributes); never the binding
// kind. Each copy has its channel as context, so that none outlives it. Nothing without a
// description.
void mirrorDaliBinding(Rozodu::OVLFUnit<unsigned char, 0>& group, Rozodu::OVLFUnit<unsigned char, 0>& device,
                       Zir::DaliBindDesc* desc);

} // namespace Vesk::Orvel::Logic::Entities
