#pragma once

namespace Vesk::Orvel::Engine::Controls {

// The device controls' QML types and the pointer types their bars hand around. Called once by
// the module registration, after the views' layer.
void registerControlsQmlTypes();

} // namespace Vesk::Orvel::Engine::Controls
