/*
 * Ties the electric heater to two channels: overheat raises the alarm, while on drives the fill,
 * the turning and the lever alike.
 */
#include "ui/controls/air/ElectricAirHeaterControl.h"

#include "app/channels/IStoredChannelProp.h"
#include "entities/ventilation/live/ElectricAirHeaterObject.h"

namespace Vesk::Orvel::Engine::Controls {

ElectricAirHeaterControl::ElectricAirHeaterControl(Logic::Entities::ElectricAirHeaterObject* entity)
    : BaseAirControlTemplate(entity)
{
}

ElectricAirHeaterControl::~ElectricAirHeaterControl() = default;

std::vector<IStoredChannelProp*> ElectricAirHeaterControl::alarmChannels() const
{
    return {object()->overheat()};
}

std::vector<IStoredChannelProp*> ElectricAirHeaterControl::repaintChannels() const
{
    // The fill depends on this channel, which is no alarm channel, so it has to be listed here for
    // a change to reach the picture.
    return {object()->on()};
}

bool ElectricAirHeaterControl::runningNow() const
{
    // The same test as in stillLook(), so the turning and the fill agree.
    return validTrue(object()->on());
}

AirLooks::Look ElectricAirHeaterControl::stillLook(const AirLooks::Keys& k) const
{
    return AirLooks::switchedLook(k, k.inFlow, validTrue(object()->on()));
}

IStoredChannelProp* ElectricAirHeaterControl::switchChannel() const
{
    return object()->on();
}

} // namespace Vesk::Orvel::Engine::Controls
