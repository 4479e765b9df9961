/*
 * Passes the leakage row of the alarm layout to the shared alarm sensor base and takes the birth
 * reference once that base is built.
 */
#include "entities/security/live/LeakageSensorObject.h"

namespace Vesk::Orvel::Logic::Entities {

LeakageSensorObject::LeakageSensorObject(const Zir::Enginery* record, Providers& providers,
                                         Synchronizer::INavoManager* manager)
    : AlarmSensorObject(record, providers, manager, AlarmLayout::LeakageSensor::sensor)
{
    referenceFromBirth();
}

LeakageSensorObject::~LeakageSensorObject() = default;

} // namespace Vesk::Orvel::Logic::Entities
