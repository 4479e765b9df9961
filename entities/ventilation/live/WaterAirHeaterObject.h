#pragma once

#include "entities/core/alerts/IAlertObject.h"
#include "entities/ventilation/live/GAirDevice.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/live/climate/JIOVLWaterAirHeater.h"
#include "packets/units/live/OVLEnumFUnit.h"
#include "packets/units/live/OVLFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

// A water-to-air heater, only watched: its run status and a threat of freezing, raised as an
// alert. Its validity is that of the freezing threat, not of the status it lists first.
class WaterAirHeaterObject : public GAirDevice<Zir::Attributes>, public IAlertObject, public Rozodu::JIOVLWaterAirHeater
{
    Q_OBJECT
    // The exchanger aspect is reached by an ordinary cast from the heater's own.
    Q_INTERFACES(Vesk::Orvel::Logic::Entities::IAlertObject Vesk::Orvel::Rozodu::JIOVLWaterAirHeater)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* status READ status CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* freezingThreat READ freezingThreat CONSTANT FINAL)

public:
    WaterAirHeaterObject(const Zir::Enginery* record, Providers& providers, Synchronizer::INavoManager* manager);
    ~WaterAirHeaterObject() override;

    Rozodu::OVLEnumFUnit<Rozodu::WAHStatus::Enum, 1>* status() override { return &m_status; }
    Rozodu::OVLFUnit<bool, 1>* freezingThreat() override { return &m_freezingThreat; }
    void setController(IAlertController* controller) override;

private:
    Rozodu::OVLEnumFUnit<Rozodu::WAHStatus::Enum, 1> m_status;
    Rozodu::OVLFUnit<bool, 1> m_freezingThreat;
};

} // namespace Vesk::Orvel::Logic::Entities
