#pragma once

namespace Vesk::Orvel::Logic::Entities {

class EntityFactory;

// Adds the generic family's classes to the two factories, once, before any load.
void registerGenericEntities(EntityFactory& live, EntityFactory& simulated);

} // namespace Vesk::Orvel::Logic::Entities
