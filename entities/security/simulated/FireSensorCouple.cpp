/*
 * Gives the shared detector twin the fire sensor's layout row; the behaviour is the base's.
 */
#include "entities/security/simulated/FireSensorCouple.h"

namespace Vesk::Orvel::Logic::Entities {

FireSensorCouple::FireSensorCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                                   Synchronizer::INavoManager* manager)
    : AlarmSensorCouple(record, providers, manager, AlarmLayout::FireSensor::sensor)
{
    // Comes after the base constructor, when the unit and the row are ready.
    referenceFromBirth();
}

FireSensorCouple::~FireSensorCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
