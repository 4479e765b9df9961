/*
 * Constructs the demo water air heater; both its units are read-only and keep their initial
 * values, so the body only takes the reference from birth.
 */
#include "entities/ventilation/simulated/WaterAirHeaterCouple.h"

namespace Vesk::Orvel::Logic::Entities {

WaterAirHeaterCouple::WaterAirHeaterCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                                           Synchronizer::INavoManager* manager)
    : VentilationCplTemplate(record, providers, manager)
{
    referenceFromBirth();
}

WaterAirHeaterCouple::~WaterAirHeaterCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
