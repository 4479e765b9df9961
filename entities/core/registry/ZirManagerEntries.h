#pragma once

#include "entities/core/dali/ZirBinding.h"

#include <QVector>

namespace Vesk::Orvel::Logic::Entities {
class OVLEntities;
} // namespace Vesk::Orvel::Logic::Entities

// What DALI commissioning asks of the live registry; the rules in ZirBinding.h know no registry.
namespace Vesk::Orvel::Logic::ZirBinding {

// Every manager of the registry, in registry order; empty without a registry.
QVector<ManagerEntry> managerEntries(const Entities::OVLEntities* registry);

} // namespace Vesk::Orvel::Logic::ZirBinding
