/*
 * Supplies the fire row of the layout to the shared alarm sensor.
 */
#include "entities/security/live/FireSensorObject.h"

namespace Vesk::Orvel::Logic::Entities {

FireSensorObject::FireSensorObject(const Zir::Enginery* record, Providers& providers,
                                 Synchronizer::INavoManager* manager)
    : AlarmSensorObject(record, providers, manager, AlarmLayout::FireSensor::sensor)
{
    // Comes last, once the base constructor has prepared the flag.
    referenceFromBirth();
}

FireSensorObject::~FireSensorObject() = default;

} // namespace Vesk::Orvel::Logic::Entities
