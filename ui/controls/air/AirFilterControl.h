#pragma once

#include "ui/controls/air/BaseAirControl.h"

namespace Vesk::Orvel::Logic::Entities {
class AirFilterObject;
}

namespace Vesk::Orvel::Engine::Controls {

// An air filter of either duct: drawn in its duct's flow colour, blinking red while dirty.
class AirFilterControl : public BaseAirControlTemplate<Logic::Entities::AirFilterObject>
{
    Q_OBJECT
public:
    explicit AirFilterControl(Logic::Entities::AirFilterObject* entity);
    ~AirFilterControl() override;

protected:
    std::vector<IStoredChannelProp*> alarmChannels() const override;
    const char* alarmSlot() const override { return "onMotionChanged"; }
    AirLooks::Look stillLook(const AirLooks::Keys& k) const override;

private slots:
    void onMotionChanged() { followAlarm(); }
};

} // namespace Vesk::Orvel::Engine::Controls
