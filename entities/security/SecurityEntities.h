#pragma once

namespace Vesk::Orvel::Logic::Entities {

class EntityFactory;

// Adds the security, access and media family's classes to the two factories, once, before any load.
void registerSecurityEntities(EntityFactory& live, EntityFactory& simulated);

} // namespace Vesk::Orvel::Logic::Entities
