/*
 * Constructs the demo electric air heater; the units and their table are members built before the
 * body runs, which leaves only the reference from birth to take.
 */
#include "entities/ventilation/simulated/ElectricAirHeaterCouple.h"

namespace Vesk::Orvel::Logic::Entities {

ElectricAirHeaterCouple::ElectricAirHeaterCouple(const Zir::Enginery* record,
                                                 QVector<QSharedPointer<ProviderShell>>& providers,
                                                 Synchronizer::INavoManager* manager)
    : VentilationCplTemplate(record, providers, manager)
{
    referenceFromBirth();
}

ElectricAirHeaterCouple::~ElectricAirHeaterCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
