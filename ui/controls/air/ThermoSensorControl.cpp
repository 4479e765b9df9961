/*
 * Gives the shared air control the temperature sensor's failure channel as its alarm source and a
 * plain look for the rest of the time.
 */
#include "ui/controls/air/ThermoSensorControl.h"

#include "app/channels/IStoredChannelProp.h"
#include "entities/ventilation/live/ThermoSensorObject.h"

namespace Vesk::Orvel::Engine::Controls {

ThermoSensorControl::ThermoSensorControl(Logic::Entities::ThermoSensorObject* entity)
    : BaseAirControlTemplate(entity)
{
}

ThermoSensorControl::~ThermoSensorControl() = default;

std::vector<IStoredChannelProp*> ThermoSensorControl::alarmChannels() const
{
    return {object()->failure()};
}

AirLooks::Look ThermoSensorControl::stillLook(const AirLooks::Keys& k) const
{
    // Both parts of the look take the same key.
    return {k.inFlow, k.inFlow};
}

} // namespace Vesk::Orvel::Engine::Controls
