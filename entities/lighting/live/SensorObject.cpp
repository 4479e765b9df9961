/*
 * Gives a sensor its on channel, with the on function and legacy state supplied by the derived
 * class, and switches the sensor by writing that channel.
 */
#include "entities/lighting/live/SensorObject.h"

namespace Vesk::Orvel::Logic::Entities {

SensorObject::SensorObject(const Zir::Enginery* record, const Providers& providers,
                           Synchronizer::INavoManager* manager, Rozodu::ClassId::Enum onClass, int onState)
    : GLiveDevice(record, providers, manager)
{
    // Switched by index alone, each carrying true.
    commanded(
        m_on,
        [this, onClass](const QVariant& input) {
            LightCommands::commandFlag(*this, input, onClass, LightLayout::kSwitchOn, true);
        },
        false);
    tracked(m_on, onState);
    // referenceFromBirth() is left to the derived class: PresenceSensorObject calls it after
    // registering its own channels.
    function(m_on, onClass, onState, LightCommands::readBool);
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
