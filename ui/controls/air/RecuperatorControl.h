#pragma once

#include "ui/controls/air/BaseAirControl.h"

namespace Vesk::Orvel::Logic::Entities {
class RecuperatorObject;
}

namespace Vesk::Orvel::Engine::Controls {

// A heat recuperator of any kind: in its own skin colours, blinking red under a freezing threat.
class RecuperatorControl : public BaseAirControlTemplate<Logic::Entities::RecuperatorObject>
{
    Q_OBJECT
public:
    explicit RecuperatorControl(Logic::Entities::RecuperatorObject* entity);
    ~RecuperatorControl() override;

protected:
    std::vector<IStoredChannelProp*> alarmChannels() const override;
    const char* alarmSlot() const override { return "onFreezingThreatChanged"; }
    AirLooks::Look stillLook(const AirLooks::Keys& k) const override;

private slots:
    void onFreezingThreatChanged() { followAlarm(); }
};

} // namespace Vesk::Orvel::Engine::Controls
