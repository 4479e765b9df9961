#pragma once

namespace Vesk::Orvel::Logic::Entities {

// Makes the generic button with its state descriptions and the generic dashboard nameable from
// QML (module "Orvel" 1.0, none of them creatable there); the other generic classes reach QML
// through their bases. Safe to call more than once.
void registerGenericQmlTypes();

} // namespace Vesk::Orvel::Logic::Entities
