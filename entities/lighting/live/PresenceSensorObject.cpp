#include "entities/lighting/live/PresenceSensorObject.h"

namespace Vesk::Orvel::Logic::Entities {

PresenceSensorObject::PresenceSensorObject(const Zir::Enginery* record, const Providers& providers,
                                           Synchronizer::INavoManager* manager)
    : SensorObject(record, providers, manager, Rozodu::ClassId::PresenceSensor_On)
{
    shown(m_presence);
    shown(m_holdTime);
    function(m_presence, Rozodu::ClassId::PresenceSensor_CurrentPresence, 3, LightCommands::readBool);
    function(m_holdTime, Rozodu::ClassId::PresenceSensor_HoldTime, 4, LightCommands::readWord);
    referenceFromBirth();
}

PresenceSensorObject::~PresenceSensorObject() = default;

} // namespace Vesk::Orvel::Logic::Entities
