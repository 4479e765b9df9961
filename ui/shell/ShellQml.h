#pragma once

namespace Vesk::Orvel::Engine {

// Makes the shell's types nameable from QML (module "Orvel" 1.0). The engine host calls it at its
// composition point before it loads any QML; tests call it too. Safe to call more than once.
void registerShellQmlTypes();

} // namespace Vesk::Orvel::Engine
