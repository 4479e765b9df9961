#pragma once

namespace Vesk::Orvel::Engine::Controls {

// Makes the handling, multiroom and water groups' QML reachable, shows the handling, multiroom
// and water side bars in place of the shell's empty ones and puts the cameras', door phones',
// audio and video renderers', pools' and water meters' controls into the scene's maker seam. Called at the composition point after
// the other families, before the first project is built. Calling it again does no harm.
void registerHandlingControls();

} // namespace Vesk::Orvel::Engine::Controls
