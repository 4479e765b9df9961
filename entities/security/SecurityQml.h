#pragma once

namespace Vesk::Orvel::Logic::Entities {

// Makes the security, access and media family's QML-facing classes nameable from QML (module
// "Orvel" 1.0, none of them creatable there). Safe to call more than once.
void registerSecurityQmlTypes();

} // namespace Vesk::Orvel::Logic::Entities
