#pragma once

namespace Vesk::Orvel::Logic::Entities {

class EntityFactory;

// Adds the classes of this layer that the registries build for no record.
void registerCoreEntities(EntityFactory& live, EntityFactory& simulated);

} // namespace Vesk::Orvel::Logic::Entities
