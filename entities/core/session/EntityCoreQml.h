#pragma once

namespace Vesk::Orvel::Logic::Entities {

// Makes the entity bases, the sign-in state, the alarms map, the DALI configurator and the base of
// the status-bar controls nameable from QML (module "Orvel" 1.0); only the last two are ever
// created there. Safe to call more than once.
void registerEntityCoreQmlTypes();

} // namespace Vesk::Orvel::Logic::Entities
