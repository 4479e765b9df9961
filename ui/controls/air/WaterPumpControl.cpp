/*
 * Ties the water pump to two channels: overheat raises the alarm, while on decides the fill and
 * the turning and is what the lever switches.
 */
#include "ui/controls/air/WaterPumpControl.h"

#include "app/channels/IStoredChannelProp.h"
#include "entities/ventilation/live/WaterPumpObject.h"

namespace Vesk::Orvel::Engine::Controls {

WaterPumpControl::WaterPumpControl(Logic::Entities::WaterPumpObject* entity)
    : BaseAirControlTemplate(entity)
{
}

WaterPumpControl::~WaterPumpControl() = default;

std::vector<IStoredChannelProp*> WaterPumpControl::alarmChannels() const
{
    return {object()->overheat()};
}

std::vector<IStoredChannelProp*> WaterPumpControl::repaintChannels() const
{
    return {object()->on()};
}

bool WaterPumpControl::runningNow() const
{
    // Takes the value without asking for its state; an empty QVariant counts as off. stillLook()
    // reads it the same way, so both agree.
    return object()->on()->value().toBool();
}

AirLooks::Look WaterPumpControl::stillLook(const AirLooks::Keys& k) const
{
    return AirLooks::switchedLook(k, k.inFlow, object()->on()->value().toBool());
}

IStoredChannelProp* WaterPumpControl::switchChannel() const
{
    return object()->on();
}

} // namespace Vesk::Orvel::Engine::Controls
