#pragma once

#include "entities/core/alerts/IAlertObject.h"
#include "entities/ventilation/live/GAirDevice.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/live/climate/JIOVLElectricHeater.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"
#include "packets/units/live/OVLFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

// An electric air heater: switched on and off, with a power level in hundredths of a percent
// (10000 is 100 %) that is written as it is, and an overheat raised as an alert. Valid exactly
// while `on` holds a valid value. No chart.
class ElectricAirHeaterObject : public GAirDevice<Zir::Attributes>,
            public IAlertObject,
            public Rozodu::JIOVLOn,
            public Rozodu::JIOVLElectricHeater
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Logic::Entities::IAlertObject Vesk::Orvel::Rozodu::JIOVLOn
                     Vesk::Orvel::Rozodu::JIOVLElectricHeater)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* on READ on CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* powerLevel READ powerLevel CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* overheat READ overheat CONSTANT FINAL)

public:
    ElectricAirHeaterObject(const Zir::Enginery* record, Providers& providers, Synchronizer::INavoManager* manager);
    ~ElectricAirHeaterObject() override;

    Rozodu::OVLFUnit<bool, 1>* on() override { return &m_on; }
    Rozodu::OVLFUnit<unsigned short, 1>* powerLevel() override { return &m_powerLevel; }
    Rozodu::OVLFUnit<bool, 1>* overheat() override { return &m_overheat; }
    void setController(IAlertController* controller) override;

private:
    Rozodu::OVLFUnit<bool, 1> m_on;
    Rozodu::OVLFUnit<unsigned short, 1> m_powerLevel;
    Rozodu::OVLFUnit<bool, 1> m_overheat;
};

} // namespace Vesk::Orvel::Logic::Entities
