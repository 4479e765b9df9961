/*
 * Constructs and destroys the demo water air cooler twin; the constructor passes its arguments to
 * the base and ends by taking the reference from birth.
 */
#include "entities/ventilation/simulated/WaterAirCoolerCouple.h"

namespace Vesk::Orvel::Logic::Entities {

WaterAirCoolerCouple::WaterAirCoolerCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                                           Synchronizer::INavoManager* manager)
    : VentilationCplTemplate(record, providers, manager)
{
    referenceFromBirth();
}

WaterAirCoolerCouple::~WaterAirCoolerCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
