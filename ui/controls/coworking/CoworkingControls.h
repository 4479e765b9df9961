#pragma once

namespace Vesk::Orvel::Engine::Controls {

// Makes the coworking pages' QML reachable, shows the coworking side bar in place of the shell's
// empty one and puts the meeting rooms' and workplaces' controls into the scene's maker seam. Called at the composition point before the first project is
// built. Calling it again does no harm.
void registerCoworkingControls();

} // namespace Vesk::Orvel::Engine::Controls
