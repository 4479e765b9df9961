/*
 * Picks the fan's on/off row for the shared switch twin, which handles the commands, and takes a
 * reference during construction.
 */
#include "entities/climate/simulated/FanCouple.h"

namespace Vesk::Orvel::Logic::Entities {

FanCouple::FanCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                     Synchronizer::INavoManager* manager)
    : ClimateSwitchCouple(record, providers, manager, ClimateLayout::Fan::on)
{
    referenceFromBirth();
}

FanCouple::~FanCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
