#pragma once

#include "ui/controls/air/BaseAirControl.h"

namespace Vesk::Orvel::Logic::Entities {
class DuctFanObject;
}

namespace Vesk::Orvel::Engine::Controls {

// A duct fan: filled in its duct's flow colour while on, blinking red on overheat or a missing
// pressure drop, turning while on in full-screen mode; a lever switches it.
class DuctFanControl : public BaseAirControlTemplate<Logic::Entities::DuctFanObject>
{
    Q_OBJECT
public:
    explicit DuctFanControl(Logic::Entities::DuctFanObject* entity);
    ~DuctFanControl() override;

protected:
    std::vector<IStoredChannelProp*> alarmChannels() const override;
    const char* alarmSlot() const override { return "onAlarmChanged"; }
    // Overheat first; else the missing pressure drop, when it is known.
    bool alarmNow() const override;
    std::vector<IStoredChannelProp*> repaintChannels() const override;
    bool shakes() const override { return true; }
    bool runningNow() const override;
    AirLooks::Look stillLook(const AirLooks::Keys& k) const override;
    IStoredChannelProp* switchChannel() const override;

private slots:
    void onAlarmChanged() { followAlarm(); }
};

} // namespace Vesk::Orvel::Engine::Controls
