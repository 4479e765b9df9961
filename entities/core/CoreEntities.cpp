#include "entities/core/CoreEntities.h"

#include "entities/core/EntityFactory.h"

namespace Vesk::Orvel::Logic::Entities {

void registerCoreEntities(EntityFactory& live, EntityFactory& simulated)
{
    // No class of this layer is complete enough to be built yet.
    Q_UNUSED(live)
    Q_UNUSED(simulated)
}

} // namespace Vesk::Orvel::Logic::Entities
