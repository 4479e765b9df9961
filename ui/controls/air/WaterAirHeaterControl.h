#pragma once

#include "ui/controls/air/BaseAirControl.h"

namespace Vesk::Orvel::Logic::Entities {
class WaterAirHeaterObject;
}

namespace Vesk::Orvel::Engine::Controls {

// The water air heater: in the inflow colour, blinking red under a freezing threat.
class WaterAirHeaterControl : public BaseAirControlTemplate<Logic::Entities::WaterAirHeaterObject>
{
    Q_OBJECT
public:
    explicit WaterAirHeaterControl(Logic::Entities::WaterAirHeaterObject* entity);
    ~WaterAirHeaterControl() override;

protected:
    std::vector<IStoredChannelProp*> alarmChannels() const override;
    const char* alarmSlot() const override { return "onFreezingThreatChanged"; }
    AirLooks::Look stillLook(const AirLooks::Keys& k) const override;

private slots:
    void onFreezingThreatChanged() { followAlarm(); }
};

} // namespace Vesk::Orvel::Engine::Controls
