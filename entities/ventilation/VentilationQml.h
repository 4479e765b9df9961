#pragma once

namespace Vesk::Orvel::Logic::Entities {

// Makes the ventilation unit, the ventilation subsystem, the air valve, the air filter, the duct
// fan, the air heaters and cooler, the recuperators and their parts and the water pump nameable
// from QML (module "Orvel" 1.0, none of them creatable there). The other devices of the air path
// have no element: QML sees them through their meta-objects alone. Safe to call more than once.
void registerVentilationQmlTypes();

} // namespace Vesk::Orvel::Logic::Entities
