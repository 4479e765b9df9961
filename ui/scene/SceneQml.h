#pragma once

namespace Vesk::Orvel::Engine {

// Makes the scene's types nameable from QML (module "Orvel" 1.0). Safe to call more than once.
void registerSceneQmlTypes();

} // namespace Vesk::Orvel::Engine
