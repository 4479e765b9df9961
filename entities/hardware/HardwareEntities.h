#pragma once

namespace Vesk::Orvel::Logic::Entities {

class EntityFactory;

// Adds the hardware tiers' classes (servers, bus managers, providers) to the two factories, once,
// before any load.
void registerHardwareEntities(EntityFactory& live, EntityFactory& simulated);

} // namespace Vesk::Orvel::Logic::Entities
