#pragma once

namespace Vesk::Orvel::Logic::Entities {

// Makes the entity bases, the sign-in state and the DALI configurator nameable from QML (module
// "Orvel" 1.0); only the configurator is ever created there. Safe to call more than once.
void registerEntityCoreQmlTypes();

} // namespace Vesk::Orvel::Logic::Entities
