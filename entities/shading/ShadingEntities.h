#pragma once

namespace Vesk::Orvel::Logic::Entities {

class EntityFactory;

// Adds the shading family's classes to the two factories, once, before any load.
void registerShadingEntities(EntityFactory& live, EntityFactory& simulated);

} // namespace Vesk::Orvel::Logic::Entities
