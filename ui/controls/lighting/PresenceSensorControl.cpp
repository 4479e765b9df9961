/*
 * Supplies what sets presence sensors apart from other sensors, namely their skin entries, to the
 * shared sensor template, which holds the behaviour.
 */
#include "ui/controls/lighting/PresenceSensorControl.h"

#include "entities/lighting/live/PresenceSensorObject.h"
#include "ui/shell/skin/ColorGroups.h"

namespace Vesk::Orvel::Engine::Controls {

const SensorKeys PresenceSensorKind::keys = {
    &Logic::LightingDuvovodazColors::presenceSensorFill0,
    &Logic::LightingDuvovodazColors::presenceSensorFill1,
    &Logic::LightingDuvovodazColors::presenceSensorBorderThickness,
    &Logic::LightingDuvovodazColors::presenceSensorBorderThicknessPressed,
    0,
};

// Pairs with the extern template in the header: other files rely on this single instantiation and
// would fail to link without it.
template class BaseSensorControlTemplate<PresenceSensorKind>;

PresenceSensorControl::PresenceSensorControl(Logic::Entities::PresenceSensorObject* sensor)
    : BaseSensorControlTemplate(sensor)
{
}

PresenceSensorControl::~PresenceSensorControl() = default;

} // namespace Vesk::Orvel::Engine::Controls
