#pragma once

#include "ui/controls/air/BaseAirControl.h"

namespace Vesk::Orvel::Logic::Entities {
class AirPressureSensorObject;
}

namespace Vesk::Orvel::Engine::Controls {

// The duct's differential pressure sensor: in its own skin colours, blinking red while in failure.
class AirPressureSensorControl : public BaseAirControlTemplate<Logic::Entities::AirPressureSensorObject>
{
    Q_OBJECT
public:
    explicit AirPressureSensorControl(Logic::Entities::AirPressureSensorObject* entity);
    ~AirPressureSensorControl() override;

protected:
    std::vector<IStoredChannelProp*> alarmChannels() const override;
    const char* alarmSlot() const override { return "onFailureChanged"; }
    AirLooks::Look stillLook(const AirLooks::Keys& k) const override;

private slots:
    void onFailureChanged() { followAlarm(); }
};

} // namespace Vesk::Orvel::Engine::Controls
