/*
 * Draws an air filter in the colour of its air flow and names the filter's dirty channel as its
 * one alarm source.
 */
#include "ui/controls/air/AirFilterControl.h"

#include "app/channels/IStoredChannelProp.h"
#include "entities/ventilation/live/AirFilterObject.h"

namespace Vesk::Orvel::Engine::Controls {

AirFilterControl::AirFilterControl(Logic::Entities::AirFilterObject* entity)
    : BaseAirControlTemplate(entity)
{
}

AirFilterControl::~AirFilterControl() = default;

std::vector<IStoredChannelProp*> AirFilterControl::alarmChannels() const
{
    return {object()->dirty()};
}

// Both colours of the look are the same, taken from the entity's direction at each call.
AirLooks::Look AirFilterControl::stillLook(const AirLooks::Keys& k) const
{
    return {AirLooks::flowColour(k, object()->direction()), AirLooks::flowColour(k, object()->direction())};
}

} // namespace Vesk::Orvel::Engine::Controls
