#pragma once

namespace Vesk::Orvel::Engine::Controls {

// Makes the camera player's QML reachable, installs the video library's start and end with the
// engine host and the makers of the camera and temperature-chart plan widgets. Called at the
// composition point, before the first project is built; calling it again does no harm.
void registerVideoControls();

} // namespace Vesk::Orvel::Engine::Controls
