#pragma once

#include "ui/controls/air/BaseAirControl.h"

namespace Vesk::Orvel::Logic::Entities {
class DuctHumidifierObject;
}

namespace Vesk::Orvel::Engine::Controls {

// The duct humidifier: in its own skin colours, never in alarm; a lever switches it.
class DuctHumidifierControl : public BaseAirControlTemplate<Logic::Entities::DuctHumidifierObject>
{
    Q_OBJECT
public:
    explicit DuctHumidifierControl(Logic::Entities::DuctHumidifierObject* entity);
    ~DuctHumidifierControl() override;

protected:
    bool hasAlarmLook() const override { return false; }
    AirLooks::Look stillLook(const AirLooks::Keys& k) const override;
    IStoredChannelProp* switchChannel() const override;
};

} // namespace Vesk::Orvel::Engine::Controls
