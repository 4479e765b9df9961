/*
 * Fills in the humidifier's part of the shared air control: its still picture is a fixed pair of
 * skin colours, and the lever works on the channel that carries its on state.
 */
#include "ui/controls/air/DuctHumidifierControl.h"

#include "app/channels/IStoredChannelProp.h"
#include "entities/ventilation/live/DuctHumidifierObject.h"
#include "ui/shell/skin/ColorGroups.h"

namespace Vesk::Orvel::Engine::Controls {

DuctHumidifierControl::DuctHumidifierControl(Logic::Entities::DuctHumidifierObject* entity)
    : BaseAirControlTemplate(entity)
{
}

DuctHumidifierControl::~DuctHumidifierControl() = default;

AirLooks::Look DuctHumidifierControl::stillLook(const AirLooks::Keys& k) const
{
    // The skin members alone decide the look, so it stays the same whatever the keys hold.
    Q_UNUSED(k)
    return fixedLook(&Logic::AirDuvovodazColors::ductHumidifierFill, &Logic::AirDuvovodazColors::ductHumidifierBorder);
}

IStoredChannelProp* DuctHumidifierControl::switchChannel() const
{
    return object()->on();
}

} // namespace Vesk::Orvel::Engine::Controls
