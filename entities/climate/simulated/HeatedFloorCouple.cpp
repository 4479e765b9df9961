/*
 * Binds the shared switch twin to the heated floor's on/off row; the base handles commands and
 * answers, and construction ends by taking a reference.
 */
#include "entities/climate/simulated/HeatedFloorCouple.h"

namespace Vesk::Orvel::Logic::Entities {

HeatedFloorCouple::HeatedFloorCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                                     Synchronizer::INavoManager* manager)
    : ClimateSwitchCouple(record, providers, manager, ClimateLayout::HeatedFloor::on)
{
    referenceFromBirth();
}

HeatedFloorCouple::~HeatedFloorCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
