#include "ui/controls/lighting/LightingControls.h"

namespace Vesk::Orvel::Engine::Controls {

void registerLightingControls()
{
}

} // namespace Vesk::Orvel::Engine::Controls
