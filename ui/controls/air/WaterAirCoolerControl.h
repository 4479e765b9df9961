#pragma once

#include "ui/controls/air/BaseAirControl.h"

namespace Vesk::Orvel::Logic::Entities {
class WaterAirCoolerObject;
}

namespace Vesk::Orvel::Engine::Controls {

// The water air cooler: in the inflow colour, blinking red under a freezing threat.
class WaterAirCoolerControl : public BaseAirControlTemplate<Logic::Entities::WaterAirCoolerObject>
{
    Q_OBJECT
public:
    explicit WaterAirCoolerControl(Logic::Entities::WaterAirCoolerObject* entity);
    ~WaterAirCoolerControl() override;

protected:
    std::vector<IStoredChannelProp*> alarmChannels() const override;
    const char* alarmSlot() const override { return "onFreezingThreatChanged"; }
    AirLooks::Look stillLook(const AirLooks::Keys& k) const override;

private slots:
    void onFreezingThreatChanged() { followAlarm(); }
};

} // namespace Vesk::Orvel::Engine::Controls
