#pragma once

namespace Vesk::Orvel::Logic::Entities {

// Makes the live lights and the dynamic light's scenario nameable from QML (module "Orvel" 1.0,
// none of them creatable there), and the scenario list readable as an array. Safe to call more
// than once.
void registerLightingQmlTypes();

} // namespace Vesk::Orvel::Logic::Entities
