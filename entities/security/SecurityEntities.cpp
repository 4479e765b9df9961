#include "entities/security/SecurityEntities.h"

#include "entities/core/registry/EntityFactory.h"

namespace Vesk::Orvel::Logic::Entities {

void registerSecurityEntities(EntityFactory& live, EntityFactory& simulated)
{
    Q_UNUSED(live)
    Q_UNUSED(simulated)
}

} // namespace Vesk::Orvel::Logic::Entities
