#pragma once

#include "entities/ventilation/live/GAirDevice.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"
#include "packets/units/live/OVLFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

// The humidifier in a duct: switched on and off, it reports whether it is on and nothing more.
// Valid exactly while `on` holds a valid value. No alert, no chart.
class DuctHumidifierObject : public GAirDevice<Zir::Attributes>, public Rozodu::JIOVLOn
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLOn)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* on READ on CONSTANT FINAL)

public:
    DuctHumidifierObject(const Zir::Enginery* record, Providers& providers, Synchronizer::INavoManager* manager);
    ~DuctHumidifierObject() override;

    Rozodu::OVLFUnit<bool, 1>* on() override { return &m_on; }

private:
    Rozodu::OVLFUnit<bool, 1> m_on;
};

} // namespace Vesk::Orvel::Logic::Entities
