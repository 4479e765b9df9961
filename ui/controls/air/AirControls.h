#pragma once

namespace Vesk::Orvel::Engine::Controls {

// Makes the air family's QML reachable, puts the Air side bar in place of the shell's empty one
// and the ventilation units', their members', water valves' and air pipes' controls into the
// scene's maker seam. Called at the composition point, before the first project is built;
// calling it again does no harm.
void registerAirControls();

} // namespace Vesk::Orvel::Engine::Controls
