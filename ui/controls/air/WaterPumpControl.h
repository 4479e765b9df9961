#pragma once

#include "ui/controls/air/BaseAirControl.h"

namespace Vesk::Orvel::Logic::Entities {
class WaterPumpObject;
}

namespace Vesk::Orvel::Engine::Controls {

// A heater's or cooler's water pump: filled while on, blinking red on overheat, turning while on
// in full-screen mode; a lever switches it.
class WaterPumpControl : public BaseAirControlTemplate<Logic::Entities::WaterPumpObject>
{
    Q_OBJECT
public:
    explicit WaterPumpControl(Logic::Entities::WaterPumpObject* entity);
    ~WaterPumpControl() override;

protected:
    std::vector<IStoredChannelProp*> alarmChannels() const override;
    const char* alarmSlot() const override { return "onOverheatChanged"; }
    std::vector<IStoredChannelProp*> repaintChannels() const override;
    bool shakes() const override { return true; }
    bool runningNow() const override;
    AirLooks::Look stillLook(const AirLooks::Keys& k) const override;
    IStoredChannelProp* switchChannel() const override;

private slots:
    void onOverheatChanged() { followAlarm(); }
};

} // namespace Vesk::Orvel::Engine::Controls
