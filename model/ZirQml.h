#pragma once

namespace Vesk::Orvel::Zir {

// Makes the entity, climate and access-rights enumerations nameable from QML (module "Orvel" 1.0).
void registerZirQmlTypes();

} // namespace Vesk::Orvel::Zir
