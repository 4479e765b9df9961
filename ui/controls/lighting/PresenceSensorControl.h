#pragma once

#include "ui/controls/lighting/BaseSensorControlTemplate.h"

namespace Vesk::Orvel::Logic::Entities {
class PresenceSensorObject;
}

namespace Vesk::Orvel::Engine::Controls {

// The presence sensors' row: they flash at the start of the blink cycle, half a cycle before the
// light sensors.
struct PresenceSensorKind
{
    using Entity = Logic::Entities::PresenceSensorObject;
    static const SensorKeys keys;
};

extern template class BaseSensorControlTemplate<PresenceSensorKind>;

// A presence sensor's control. An enabled sensor is animated, so the scene keeps drawing it while
// it flashes; a hold opens the entity inspector during DALI configuration or while the sensor's
// area is shown full screen.
class PresenceSensorControl : public BaseSensorControlTemplate<PresenceSensorKind>
{
    Q_OBJECT
public:
    explicit PresenceSensorControl(Logic::Entities::PresenceSensorObject* sensor);
    ~PresenceSensorControl() override;
};

} // namespace Vesk::Orvel::Engine::Controls
