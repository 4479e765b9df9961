/*
 * Finds the lighting bar's state, which light and sensor balloons check for visibility.
 */
#include "ui/controls/lighting/labels/LightingLabelSupport.h"

namespace Vesk::Orvel::Engine::Controls::LightingLabels {

DuvovodazState* lightingState()
{
    return Labels::stateOf(Zir::DuvovodazType::Lighting);
}

} // namespace Vesk::Orvel::Engine::Controls::LightingLabels
