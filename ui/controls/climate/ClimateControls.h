#pragma once

namespace Vesk::Orvel::Engine::Controls {

// Makes the climate family's QML reachable, puts the climate side bar in place of the shell's
// empty one and the fans', heated floors', thermoregulators' and temperature sensors' controls
// into the scene's maker seam. Called at the composition point, before the first project is
// built; calling it again does no harm.
void registerClimateControls();

} // namespace Vesk::Orvel::Engine::Controls
