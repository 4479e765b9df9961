#pragma once

namespace Vesk::Orvel::Engine::Controls {

// Makes the security family's QML reachable, shows the alarm and access side bars in place of
// the shell's empty ones and puts the doors', turnstiles' and safety sensors' controls into the
// scene's maker seam. Called at the composition point after the lighting family, before the
// first project is built. Calling it again does no harm.
void registerSecurityControls();

} // namespace Vesk::Orvel::Engine::Controls
