#pragma once

namespace Vesk::Orvel::Engine::Controls {

// Makes the mechanics and the shading side bars reachable and puts the blinds', curtains' and
// shutters' controls of both generations into the scene's maker seam, each over its own
// generation's entity. Called at the composition point, before the first project is built;
// calling it again does no harm.
void registerShadingControls();

} // namespace Vesk::Orvel::Engine::Controls
