#pragma once

namespace Vesk::Orvel::Engine::Controls {

// Makes the mechanics side bar reachable and puts the first-generation blinds', curtains' and
// shutters' controls into the scene's maker seam; their second generation keeps no maker yet,
// so those devices get no control while the program speaks items. Called at the composition
// point, before the first project is built; calling it again does no harm.
void registerShadingControls();

} // namespace Vesk::Orvel::Engine::Controls
