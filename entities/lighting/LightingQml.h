#pragma once

namespace Vesk::Orvel::Logic::Entities {

// Makes the live lights, the emergency unit and the dynamic light's scenario nameable from QML
// (module "Orvel" 1.0, none of them creatable there), and the scenario list readable as an
// array. The sensors have no element: QML sees them as their entity base. Safe to call more
// than once.
void registerLightingQmlTypes();

} // namespace Vesk::Orvel::Logic::Entities
