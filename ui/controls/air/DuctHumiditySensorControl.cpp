/*
 * Gives the shared air control what the humidity sensor adds to it: the failure channel to watch
 * for the alarm, and a fixed pair of skin colours for the picture outside it.
 */
#include "ui/controls/air/DuctHumiditySensorControl.h"

#include "app/channels/IStoredChannelProp.h"
#include "entities/ventilation/live/DuctHumiditySensorObject.h"
#include "ui/shell/skin/ColorGroups.h"

namespace Vesk::Orvel::Engine::Controls {

DuctHumiditySensorControl::DuctHumiditySensorControl(Logic::Entities::DuctHumiditySensorObject* entity)
    : BaseAirControlTemplate(entity)
{
}

DuctHumiditySensorControl::~DuctHumiditySensorControl() = default;

std::vector<IStoredChannelProp*> DuctHumiditySensorControl::alarmChannels() const
{
    // Goes with the slot that alarmSlot() names as text; renaming onFailureChanged() means
    // changing that string too.
    return {object()->failure()};
}

AirLooks::Look DuctHumiditySensorControl::stillLook(const AirLooks::Keys& k) const
{
    Q_UNUSED(k)
    return fixedLook(&Logic::AirDuvovodazColors::ductHumiditySensorFill, &Logic::AirDuvovodazColors::ductHumiditySensorBorder);
}

} // namespace Vesk::Orvel::Engine::Controls
