#pragma once

namespace Vesk::Orvel::Logic::Entities {

class EntityFactory;

// Adds the entity classes of every family to the live and the simulated factory. The program
// calls it once with EntityFactory::live() and EntityFactory::simulated() before any load;
// tests call it with factories of their own.
void registerEntityClasses(EntityFactory& live, EntityFactory& simulated);

} // namespace Vesk::Orvel::Logic::Entities
