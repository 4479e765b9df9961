/*
 * Takes the alarm from the sensor's failure channel and the still look from two skin colours of
 * its own, leaving the blinking, the validity check and the repaint to the base class.
 */
#include "ui/controls/air/AirPressureSensorControl.h"

#include "app/channels/IStoredChannelProp.h"
#include "entities/ventilation/live/AirPressureSensorObject.h"
#include "ui/shell/skin/ColorGroups.h"

namespace Vesk::Orvel::Engine::Controls {

AirPressureSensorControl::AirPressureSensorControl(Logic::Entities::AirPressureSensorObject* entity)
    : BaseAirControlTemplate(entity)
{
}

AirPressureSensorControl::~AirPressureSensorControl() = default;

std::vector<IStoredChannelProp*> AirPressureSensorControl::alarmChannels() const
{
    // The base's alarmNow reads the first channel of this list.
    return {object()->failure()};
}

AirLooks::Look AirPressureSensorControl::stillLook(const AirLooks::Keys& k) const
{
    Q_UNUSED(k)
    return fixedLook(&Logic::AirDuvovodazColors::airPressureSensorFill, &Logic::AirDuvovodazColors::airPressureSensorBorder);
}

} // namespace Vesk::Orvel::Engine::Controls
