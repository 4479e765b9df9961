#pragma once

#include "ui/controls/air/BaseAirControl.h"

namespace Vesk::Orvel::Logic::Entities {
class ThermoSensorObject;
}

namespace Vesk::Orvel::Engine::Controls {

// A duct or immersion temperature sensor: in the inflow colour, blinking red while in failure.
class ThermoSensorControl : public BaseAirControlTemplate<Logic::Entities::ThermoSensorObject>
{
    Q_OBJECT
public:
    explicit ThermoSensorControl(Logic::Entities::ThermoSensorObject* entity);
    ~ThermoSensorControl() override;

protected:
    std::vector<IStoredChannelProp*> alarmChannels() const override;
    const char* alarmSlot() const override { return "onFailureChanged"; }
    AirLooks::Look stillLook(const AirLooks::Keys& k) const override;

private slots:
    void onFailureChanged() { followAlarm(); }
};

} // namespace Vesk::Orvel::Engine::Controls
