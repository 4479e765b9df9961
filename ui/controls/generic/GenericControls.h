#pragma once

namespace Vesk::Orvel::Engine::Controls {

// The generic devices' rows of the scene's maker seam (dashboard, portal, button, selector,
// indicator, regulator and editor), their QML and the Generics side bar.
void registerGenericControls();

} // namespace Vesk::Orvel::Engine::Controls
