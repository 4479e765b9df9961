#include "entities/hardware/HardwareEntities.h"

#include "entities/core/registry/EntityFactory.h"

namespace Vesk::Orvel::Logic::Entities {

void registerHardwareEntities(EntityFactory& live, EntityFactory& simulated)
{
    Q_UNUSED(live);
    Q_UNUSED(simulated);
}

} // namespace Vesk::Orvel::Logic::Entities
