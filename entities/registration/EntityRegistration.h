#pragma once

namespace Vesk::Orvel::Logic::Entities {

class EntityFactory;

// Adds the entity classes of every family to the live and the simulated factory. The program
// calls it once with EntityFactory::live() and EntityFactory::simulated() before any load;
// tests call it with factories of their own.
void registerEntityClasses(EntityFactory& live, EntityFactory& simulated);

// Lets the gateway build the simulated registry of a demo project with the classes of
// `simulated`, which must outlive every later start. The program calls it once with
// EntityFactory::simulated(), next to registerEntityClasses; tests with a factory of their
// own, and clearSimulatedRegistry() before that factory goes.
void registerSimulatedRegistry(const EntityFactory& simulated);
void clearSimulatedRegistry();

} // namespace Vesk::Orvel::Logic::Entities
