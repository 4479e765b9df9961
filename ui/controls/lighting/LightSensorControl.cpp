/*
 * Supplies the light sensors' skin keys and timing to the shared sensor template and instantiates
 * it here, as the header's extern declaration requires.
 */
#include "ui/controls/lighting/LightSensorControl.h"

#include "entities/lighting/live/LightSensorObject.h"
#include "ui/shell/skin/ColorGroups.h"

namespace Vesk::Orvel::Engine::Controls {

// These are pointers to members, not copied values, so the row stays right when the skin's values
// change.
const SensorKeys LightSensorKind::keys = {
    &Logic::LightingDuvovodazColors::lightSensorFill0,
    &Logic::LightingDuvovodazColors::lightSensorFill1,
    &Logic::LightingDuvovodazColors::lightSensorBorderThickness,
    &Logic::LightingDuvovodazColors::lightSensorBorderThicknessPressed,
    750,
};

template class BaseSensorControlTemplate<LightSensorKind>;

LightSensorControl::LightSensorControl(Logic::Entities::LightSensorObject* sensor)
    : BaseSensorControlTemplate(sensor)
{
}

LightSensorControl::~LightSensorControl() = default;

} // namespace Vesk::Orvel::Engine::Controls
