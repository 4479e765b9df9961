/*
 * Starts the twin with its read-only flag down; the flag's class id comes from the frame
 * initialiser in the class.
 */
#include "entities/ventilation/simulated/CapillaryThermostatCouple.h"

namespace Vesk::Orvel::Logic::Entities {

CapillaryThermostatCouple::CapillaryThermostatCouple(const Zir::Enginery* record,
                                                     QVector<QSharedPointer<ProviderShell>>& providers,
                                                     Synchronizer::INavoManager* manager)
    : VentilationCplTemplate(record, providers, manager)
{
    // The frame already holds this unit's address by now, as member initialisers run before the
    // body.
    m_triggered.value = false;
    referenceFromBirth();
}

CapillaryThermostatCouple::~CapillaryThermostatCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
