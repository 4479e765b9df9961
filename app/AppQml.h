#pragma once

namespace Vesk::Orvel::System {

// Makes the settings, the stored channels and the value types and enumerations of this layer
// nameable from QML (module "Orvel" 1.0). Safe to call more than once.
void registerAppQmlTypes();

} // namespace Vesk::Orvel::System
