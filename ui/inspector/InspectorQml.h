#pragma once

namespace Vesk::Orvel::Engine {

// Makes the inspector item and its page controls nameable from QML (module "Orvel" 1.0). Safe to
// call more than once.
void registerInspectorQmlTypes();

} // namespace Vesk::Orvel::Engine
