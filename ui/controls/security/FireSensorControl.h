#pragma once

#include "ui/controls/security/SafetySensorControl.h"

namespace Vesk::Orvel::Logic::Entities {
class FireSensorObject;
}

namespace Vesk::Orvel::Engine::Controls {

// A fire sensor's control: a quiet sensor is not drawn, a triggered one pulses in the skin's fire
// colour, one without live data in the invalid colour. It takes no taps.
class FireSensorControl : public SafetySensorControl
{
    Q_OBJECT
public:
    explicit FireSensorControl(Logic::Entities::FireSensorObject* sensor);
    ~FireSensorControl() override;

    void repaintAt(qint64 t) override;
};

} // namespace Vesk::Orvel::Engine::Controls
