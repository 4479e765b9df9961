#pragma once

#include "entities/ventilation/live/GAirDevice.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/live/security/JIOVLAlertSensor.h"
#include "packets/units/live/OVLFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

// A capillary thermostat of the air path: whether it has triggered, read-only. It reports its
// triggering through that value alone and raises no alert. Valid exactly while its value is.
class CapillaryThermostatObject : public GAirDevice<Zir::Attributes>, public Rozodu::JIOVLAlertSensor
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLAlertSensor)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* triggeried READ triggeried CONSTANT FINAL)

public:
    CapillaryThermostatObject(const Zir::Enginery* record, Providers& providers, Synchronizer::INavoManager* manager);
    ~CapillaryThermostatObject() override;

    Rozodu::OVLFUnit<bool, 1>* triggeried() override { return &m_triggeried; }

private:
    Rozodu::OVLFUnit<bool, 1> m_triggeried;
};

} // namespace Vesk::Orvel::Logic::Entities
