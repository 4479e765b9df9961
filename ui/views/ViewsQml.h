#pragma once

namespace Vesk::Orvel::Engine {

// Makes the views' types nameable from QML (module "Orvel" 1.0). Safe to call more than once.
void registerViewsQmlTypes();

} // namespace Vesk::Orvel::Engine
