#pragma once

#include "ui/controls/lighting/BaseSensorControlTemplate.h"

namespace Vesk::Orvel::Logic::Entities {
class LightSensorObject;
}

namespace Vesk::Orvel::Engine::Controls {

// The light sensors' row: they flash half a cycle after the presence sensors, so that the two
// kinds side by side take turns.
struct LightSensorKind
{
    using Entity = Logic::Entities::LightSensorObject;
    static const SensorKeys keys;
};

extern template class BaseSensorControlTemplate<LightSensorKind>;

// A light sensor's control. An enabled sensor is animated, so the scene keeps drawing it while it
// flashes; a hold opens the entity inspector during DALI configuration or while the sensor's
// area is shown full screen.
class LightSensorControl : public BaseSensorControlTemplate<LightSensorKind>
{
    Q_OBJECT
public:
    explicit LightSensorControl(Logic::Entities::LightSensorObject* sensor);
    ~LightSensorControl() override;
};

} // namespace Vesk::Orvel::Engine::Controls
