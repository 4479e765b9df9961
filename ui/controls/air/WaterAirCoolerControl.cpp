/*
 * Gives the shared air control the water cooler's alarm source, the freezing threat, and its plain
 * look for the time without an alarm.
 */
#include "ui/controls/air/WaterAirCoolerControl.h"

#include "app/channels/IStoredChannelProp.h"
#include "entities/ventilation/live/WaterAirCoolerObject.h"

namespace Vesk::Orvel::Engine::Controls {

WaterAirCoolerControl::WaterAirCoolerControl(Logic::Entities::WaterAirCoolerObject* entity)
    : BaseAirControlTemplate(entity)
{
}

WaterAirCoolerControl::~WaterAirCoolerControl() = default;

std::vector<IStoredChannelProp*> WaterAirCoolerControl::alarmChannels() const
{
    return {object()->freezingThreat()};
}

AirLooks::Look WaterAirCoolerControl::stillLook(const AirLooks::Keys& k) const
{
    // One key serves both parts of the look, with no on state involved.
    return {k.inFlow, k.inFlow};
}

} // namespace Vesk::Orvel::Engine::Controls
