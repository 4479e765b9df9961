#pragma once

namespace Vesk::Orvel::Logic::Entities {

class EntityFactory;

// Adds the lighting family's classes to the two factories, once, before any load.
void registerLightingEntities(EntityFactory& live, EntityFactory& simulated);

} // namespace Vesk::Orvel::Logic::Entities
