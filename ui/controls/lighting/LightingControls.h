#pragma once

namespace Vesk::Orvel::Engine::Controls {

// Makes the lighting controls' QML reachable and puts the lights' and the lighting sensors'
// controls into the scene's maker seam. Called at the composition point, before the first
// project is built; a later maker for one of these rows replaces it. Calling it again does no
// harm.
void registerLightingControls();

} // namespace Vesk::Orvel::Engine::Controls
