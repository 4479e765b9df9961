#pragma once

namespace Vesk::Orvel::Engine::Controls {

// The generic devices' rows of the scene's maker seam (dashboard, portal, button, selector,
// indicator, regulator and editor), their QML, the Generics side bar, and the status bar's icon
// makers of scenarios, portals and dashboards.
void registerGenericControls();

} // namespace Vesk::Orvel::Engine::Controls
