#pragma once

namespace Vesk::Orvel::Engine::Controls {

// Makes the lighting controls' QML reachable, puts the lights' and the lighting sensors'
// controls into the scene's maker seam and the balloons of the lights, the sensors and the
// lighting areas into the label seam (the lighting area's scene control is not made here).
// Called at the composition point, before the first project is built; a later maker for one of
// these rows replaces it. Calling it again does no harm.
void registerLightingControls();

} // namespace Vesk::Orvel::Engine::Controls
