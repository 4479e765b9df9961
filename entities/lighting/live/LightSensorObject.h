#pragma once

#include "entities/lighting/live/SensorObject.h"
#include "packets/interfaces/live/lighting/JIOVLLigtingSensor.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"

namespace Vesk::Orvel::Logic::Entities {

// A light sensor: switched on and off, and the luminosity it reports (legacy state 3, 16 bits
// in the sensor's own units), which takes no part in its validity.
class LightSensorObject : public SensorObject, public Rozodu::JIOVLOn, public Rozodu::JIOVLLigtingSensor
{
public:
    LightSensorObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~LightSensorObject() override;

    Rozodu::OVLFUnit<bool, 1>* on() override { return &m_on; }
    Rozodu::OVLFUnit<unsigned short, 1>* currentLuminosity() override { return &m_luminosity; }

private:
    Rozodu::OVLFUnit<unsigned short, 1> m_luminosity;
};

} // namespace Vesk::Orvel::Logic::Entities
