#pragma once

namespace Vesk::Orvel::Logic::Entities {

// Makes the entity bases nameable from QML (module "Orvel" 1.0); they are never created there.
// Safe to call more than once.
void registerEntityCoreQmlTypes();

} // namespace Vesk::Orvel::Logic::Entities
