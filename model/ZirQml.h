#pragma once

namespace Vesk::Orvel::Zir {

// Makes the entity, climate and access-rights enumerations nameable from QML (module "Orvel" 1.0).
// Safe to call more than once.
void registerZirQmlTypes();

} // namespace Vesk::Orvel::Zir
