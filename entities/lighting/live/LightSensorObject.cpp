#include "entities/lighting/live/LightSensorObject.h"

namespace Vesk::Orvel::Logic::Entities {

LightSensorObject::LightSensorObject(const Zir::Enginery* record, const Providers& providers,
                                     Synchronizer::INavoManager* manager)
    : SensorObject(record, providers, manager, Rozodu::ClassId::LightSensor_On)
{
    shown(m_luminosity);
    function(m_luminosity, Rozodu::ClassId::LightSensor_CurrentLuminosity, 3, LightCommands::readWord);
    referenceFromBirth();
}

LightSensorObject::~LightSensorObject() = default;

} // namespace Vesk::Orvel::Logic::Entities
