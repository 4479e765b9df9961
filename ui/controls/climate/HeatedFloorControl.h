#pragma once

#include "ui/controls/climate/ClimateSwitchControl.h"

namespace Vesk::Orvel::Logic::Entities {
class HeatedFloorObject;
}

namespace Vesk::Orvel::Engine::Controls {

// The scene control of a heated floor: switched by a tap while the climate bar is full page.
class HeatedFloorControl : public ClimateSwitchControl
{
    Q_OBJECT
public:
    explicit HeatedFloorControl(Logic::Entities::HeatedFloorObject* entity);
    ~HeatedFloorControl() override;

    Logic::Entities::HeatedFloorObject* object() const;
};

} // namespace Vesk::Orvel::Engine::Controls
