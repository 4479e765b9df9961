#pragma once

namespace Vesk::Orvel::Logic::Entities {

class EntityFactory;

// Adds the air-handling family's classes to the two factories, once, before any load.
void registerVentilationEntities(EntityFactory& live, EntityFactory& simulated);

} // namespace Vesk::Orvel::Logic::Entities
