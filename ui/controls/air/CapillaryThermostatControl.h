#pragma once

#include "ui/controls/air/BaseAirControl.h"

namespace Vesk::Orvel::Logic::Entities {
class CapillaryThermostatObject;
}

namespace Vesk::Orvel::Engine::Controls {

// The capillary thermostat: in its own skin colours, never in alarm (its trigger is not shown).
class CapillaryThermostatControl : public BaseAirControlTemplate<Logic::Entities::CapillaryThermostatObject>
{
    Q_OBJECT
public:
    explicit CapillaryThermostatControl(Logic::Entities::CapillaryThermostatObject* entity);
    ~CapillaryThermostatControl() override;

protected:
    bool hasAlarmLook() const override { return false; }
    AirLooks::Look stillLook(const AirLooks::Keys& k) const override;
};

} // namespace Vesk::Orvel::Engine::Controls
