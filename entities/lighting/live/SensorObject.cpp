#include "entities/lighting/live/SensorObject.h"

namespace Vesk::Orvel::Logic::Entities {

SensorObject::SensorObject(const Zir::Enginery* record, const Providers& providers,
                           Synchronizer::INavoManager* manager, Rozodu::ClassId::Enum onClass)
    : GLiveDevice(record, providers, manager)
{
    // Legacy 0 switches on and 1 off, each carrying true.
    commanded(
        m_on, [this, onClass](const QVariant& input) { LightCommands::commandFlag(*this, input, onClass, 0, true); },
        false);
    tracked(m_on, 2);
    function(m_on, onClass, 2, LightCommands::readBool);
}

SensorObject::~SensorObject() = default;

void SensorObject::sensorOn()
{
    m_on.setValue(true);
}

void SensorObject::sensorOff()
{
    m_on.setValue(false);
}

} // namespace Vesk::Orvel::Logic::Entities
