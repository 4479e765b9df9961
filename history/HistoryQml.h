#pragma once

namespace Vesk::Orvel::Logic::Entities {

// Makes the history layer's types nameable from QML (module "Orvel" 1.0). Safe to call more than once.
void registerHistoryQmlTypes();

} // namespace Vesk::Orvel::Logic::Entities
