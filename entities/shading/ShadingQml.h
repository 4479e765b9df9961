#pragma once

namespace Vesk::Orvel::Logic::Entities {

// Makes the shading devices, the shading group and the mechanics group nameable from QML
// (module "Orvel" 1.0, none of them creatable there). Safe to call more than once.
void registerShadingQmlTypes();

} // namespace Vesk::Orvel::Logic::Entities
