/*
 * Gives the shared air control the water heater's alarm source, the freezing threat, and its plain
 * look for the time without an alarm.
 */
#include "ui/controls/air/WaterAirHeaterControl.h"

#include "app/channels/IStoredChannelProp.h"
#include "entities/ventilation/live/WaterAirHeaterObject.h"

namespace Vesk::Orvel::Engine::Controls {

WaterAirHeaterControl::WaterAirHeaterControl(Logic::Entities::WaterAirHeaterObject* entity)
    : BaseAirControlTemplate(entity)
{
}

WaterAirHeaterControl::~WaterAirHeaterControl() = default;

std::vector<IStoredChannelProp*> WaterAirHeaterControl::alarmChannels() const
{
    return {object()->freezingThreat()};
}

AirLooks::Look WaterAirHeaterControl::stillLook(const AirLooks::Keys& k) const
{
    // No channel is read here, so the still picture depends on the key alone.
    return {k.inFlow, k.inFlow};
}

} // namespace Vesk::Orvel::Engine::Controls
