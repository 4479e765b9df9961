/*
 * Supplies the shared measuring template with the class ids of a pressure sensor; the simulated
 * reading itself is left to that template.
 */
#include "entities/ventilation/simulated/AirPressureSensorCouple.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

MeasuringClasses pressureClasses(Zir::EngineryType::Enum type)
{
    using L = VentilationLayout::AirPressureSensor;
    // The order is positional: failure, chart, then the reading. A swap would publish a function
    // under another one's class id.
    return {L::kind.of(type, L::failure), L::kind.of(type, L::chart), L::kind.of(type, L::pressureDrop)};
}

} // namespace

AirPressureSensorCouple::AirPressureSensorCouple(const Zir::Enginery* record,
                                                 QVector<QSharedPointer<ProviderShell>>& providers,
                                                 Synchronizer::INavoManager* manager)
    : MeasuringCplTemplate(record, providers, manager, pressureClasses)
{
    referenceFromBirth();
}

AirPressureSensorCouple::~AirPressureSensorCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
