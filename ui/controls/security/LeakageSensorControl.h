#pragma once

#include "ui/controls/security/SafetySensorControl.h"

namespace Vesk::Orvel::Logic::Entities {
class LeakageSensorObject;
}

namespace Vesk::Orvel::Engine::Controls {

// A leakage sensor's control: as the fire sensor's in the skin's leakage colour, pulsing half a
// period later. It takes no taps.
class LeakageSensorControl : public SafetySensorControl
{
    Q_OBJECT
public:
    explicit LeakageSensorControl(Logic::Entities::LeakageSensorObject* sensor);
    ~LeakageSensorControl() override;

    void repaintAt(qint64 t) override;
};

} // namespace Vesk::Orvel::Engine::Controls
