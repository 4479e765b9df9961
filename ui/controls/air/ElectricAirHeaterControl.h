#pragma once

#include "ui/controls/air/BaseAirControl.h"

namespace Vesk::Orvel::Logic::Entities {
class ElectricAirHeaterObject;
}

namespace Vesk::Orvel::Engine::Controls {

// The electric air heater: filled while it reports itself on, blinking red on overheat, turning
// while on in full-screen mode; a lever switches it.
class ElectricAirHeaterControl : public BaseAirControlTemplate<Logic::Entities::ElectricAirHeaterObject>
{
    Q_OBJECT
public:
    explicit ElectricAirHeaterControl(Logic::Entities::ElectricAirHeaterObject* entity);
    ~ElectricAirHeaterControl() override;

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
