#pragma once

#include "ui/controls/climate/ClimateSwitchControl.h"

namespace Vesk::Orvel::Logic::Entities {
class ThermoregulatorObject;
}

namespace Vesk::Orvel::Engine::Controls {

// The scene control of a room thermoregulator: switched by a tap while the climate bar is full page.
class ThermoregulatorControl : public ClimateSwitchControl
{
    Q_OBJECT
public:
    explicit ThermoregulatorControl(Logic::Entities::ThermoregulatorObject* entity);
    ~ThermoregulatorControl() override;

    Logic::Entities::ThermoregulatorObject* object() const;
};

} // namespace Vesk::Orvel::Engine::Controls
