#include "entities/registration/EntityRegistration.h"

#include "entities/core/CoreEntities.h"
#include "entities/core/EntityFactory.h"

namespace Vesk::Orvel::Logic::Entities {

void registerEntityClasses(EntityFactory& live, EntityFactory& simulated)
{
    // Lowest layer first; each family library adds its register<Family>Entities call below.
    registerCoreEntities(live, simulated);
}

} // namespace Vesk::Orvel::Logic::Entities
