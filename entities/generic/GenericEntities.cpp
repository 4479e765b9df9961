#include "entities/generic/GenericEntities.h"

#include "entities/core/registry/EntityFactory.h"

namespace Vesk::Orvel::Logic::Entities {

void registerGenericEntities(EntityFactory& live, EntityFactory& simulated)
{
    Q_UNUSED(live)
    Q_UNUSED(simulated)
}

} // namespace Vesk::Orvel::Logic::Entities
