#pragma once

namespace Vesk::Orvel::Logic::Entities {

class EntityFactory;

// Adds the climate family's classes to the two factories, once, before any load.
void registerClimateEntities(EntityFactory& live, EntityFactory& simulated);

} // namespace Vesk::Orvel::Logic::Entities
