#pragma once

#include "ui/controls/air/BaseAirControl.h"

namespace Vesk::Orvel::Logic::Entities {
class DuctHumiditySensorObject;
}

namespace Vesk::Orvel::Engine::Controls {

// The duct's humidity sensor: in its own skin colours, blinking red while in failure.
class DuctHumiditySensorControl : public BaseAirControlTemplate<Logic::Entities::DuctHumiditySensorObject>
{
    Q_OBJECT
public:
    explicit DuctHumiditySensorControl(Logic::Entities::DuctHumiditySensorObject* entity);
    ~DuctHumiditySensorControl() override;

protected:
    std::vector<IStoredChannelProp*> alarmChannels() const override;
    const char* alarmSlot() const override { return "onFailureChanged"; }
    AirLooks::Look stillLook(const AirLooks::Keys& k) const override;

private slots:
    void onFailureChanged() { followAlarm(); }
};

} // namespace Vesk::Orvel::Engine::Controls
