#pragma once

#include "entities/lighting/live/SensorObject.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"
#include "packets/interfaces/live/lighting/JIOVLPresenceSensor.h"

namespace Vesk::Orvel::Logic::Entities {

// A presence sensor: switched on and off, whether it detects presence now (legacy state 3) and
// its hold time (legacy state 4, the low 16 bits, passed on as the sensor counts it). Presence
// and hold time take no part in its validity.
class PresenceSensorObject : public SensorObject, public Rozodu::JIOVLOn, public Rozodu::JIOVLPresenceSensor
{
public:
    PresenceSensorObject(const Zir::Enginery* record, const Providers& providers,
                         Synchronizer::INavoManager* manager);
    ~PresenceSensorObject() override;

    Rozodu::OVLFUnit<bool, 1>* on() override { return &m_on; }
    Rozodu::OVLFUnit<bool, 1>* currentPresence() override { return &m_presence; }
    Rozodu::OVLFUnit<unsigned short, 1>* holdTime() override { return &m_holdTime; }

private:
    Rozodu::OVLFUnit<bool, 1> m_presence;
    Rozodu::OVLFUnit<unsigned short, 1> m_holdTime;
};

} // namespace Vesk::Orvel::Logic::Entities
