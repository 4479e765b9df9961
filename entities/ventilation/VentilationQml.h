#pragma once

namespace Vesk::Orvel::Logic::Entities {

// Makes the ventilation unit, the ventilation subsystem, the air valve and the air filter
// nameable from QML (module "Orvel" 1.0, none of them creatable there). The other devices of the
// air path have no element: QML sees them as their entity base. Safe to call more than once.
void registerVentilationQmlTypes();

} // namespace Vesk::Orvel::Logic::Entities
