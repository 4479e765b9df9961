#pragma once

#include "ui/controls/climate/ClimateSwitchControl.h"

namespace Vesk::Orvel::Logic::Entities {
class FanObject;
}

namespace Vesk::Orvel::Engine::Controls {

// The scene control of a room fan: switched by a tap while the climate bar is full page.
class FanControl : public ClimateSwitchControl
{
    Q_OBJECT
public:
    explicit FanControl(Logic::Entities::FanObject* entity);
    ~FanControl() override;

    Logic::Entities::FanObject* object() const;
};

} // namespace Vesk::Orvel::Engine::Controls
