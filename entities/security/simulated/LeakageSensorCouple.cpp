/*
 * Chooses the LeakageSensor row for the shared detector twin, which then does all the work.
 */
#include "entities/security/simulated/LeakageSensorCouple.h"

namespace Vesk::Orvel::Logic::Entities {

LeakageSensorCouple::LeakageSensorCouple(const Zir::Enginery* record,
                                         QVector<QSharedPointer<ProviderShell>>& providers,
                                         Synchronizer::INavoManager* manager)
    : AlarmSensorCouple(record, providers, manager, AlarmLayout::LeakageSensor::sensor)
{
    // Called here rather than in the base, once the base constructor has finished.
    referenceFromBirth();
}

LeakageSensorCouple::~LeakageSensorCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
