/*
 * Gives the shared air control the recuperator's alarm source, the freezing threat, and a fixed
 * pair of skin colours for its picture outside the alarm.
 */
#include "ui/controls/air/RecuperatorControl.h"

#include "app/channels/IStoredChannelProp.h"
#include "entities/ventilation/live/RecuperatorObject.h"
#include "ui/shell/skin/ColorGroups.h"

namespace Vesk::Orvel::Engine::Controls {

RecuperatorControl::RecuperatorControl(Logic::Entities::RecuperatorObject* entity)
    : BaseAirControlTemplate(entity)
{
}

RecuperatorControl::~RecuperatorControl() = default;

std::vector<IStoredChannelProp*> RecuperatorControl::alarmChannels() const
{
    // A one-element list: the alarm has a single source, and its changes arrive at
    // onFreezingThreatChanged().
    return {object()->freezingThreat()};
}

AirLooks::Look RecuperatorControl::stillLook(const AirLooks::Keys& k) const
{
    Q_UNUSED(k)
    return fixedLook(&Logic::AirDuvovodazColors::airRecuperatorFill, &Logic::AirDuvovodazColors::airRecuperatorBorder);
}

} // namespace Vesk::Orvel::Engine::Controls
