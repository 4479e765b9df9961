#pragma once

#include "model/attributes/GenericDesc.h"

namespace Vesk::Orvel::Logic::Entities {

// What the live devices and their twins read alike of a generic descriptor.
namespace GenericDescriptor {

// Its "hideLabel", false without a descriptor or without the key.
inline bool hidesLabel(const Zir::GenericDesc* desc)
{
    return desc && desc->has_hideLabel() && desc->get_hideLabel()->value();
}

} // namespace GenericDescriptor

} // namespace Vesk::Orvel::Logic::Entities
