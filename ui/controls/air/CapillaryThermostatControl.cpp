/*
 * Draws the thermostat in two skin colours of its own and leaves the rest to the base class, whose
 * repaint still blinks it while its data is invalid but skips the alarm look.
 */
#include "ui/controls/air/CapillaryThermostatControl.h"

#include "app/channels/IStoredChannelProp.h"
#include "entities/ventilation/live/CapillaryThermostatObject.h"
#include "ui/shell/skin/ColorGroups.h"

namespace Vesk::Orvel::Engine::Controls {

CapillaryThermostatControl::CapillaryThermostatControl(Logic::Entities::CapillaryThermostatObject* entity)
    : BaseAirControlTemplate(entity)
{
}

CapillaryThermostatControl::~CapillaryThermostatControl() = default;

AirLooks::Look CapillaryThermostatControl::stillLook(const AirLooks::Keys& k) const
{
    Q_UNUSED(k)
    return fixedLook(&Logic::AirDuvovodazColors::capillaryThermostatFill, &Logic::AirDuvovodazColors::capillaryThermostatBorder);
}

} // namespace Vesk::Orvel::Engine::Controls
