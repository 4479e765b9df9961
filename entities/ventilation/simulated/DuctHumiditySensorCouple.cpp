/*
 * Supplies the shared measuring template with the class ids of a humidity sensor; the simulated
 * reading itself is left to that template.
 */
#include "entities/ventilation/simulated/DuctHumiditySensorCouple.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

MeasuringClasses humidityClasses(Zir::EngineryType::Enum type)
{
    using L = VentilationLayout::DuctHumiditySensor;
    // The ids are matched by position: failure, chart, then humidity, so the reading must stay
    // last.
    return {L::kind.of(type, L::failure), L::kind.of(type, L::chart), L::kind.of(type, L::humidity)};
}

} // namespace

DuctHumiditySensorCouple::DuctHumiditySensorCouple(const Zir::Enginery* record,
                                                   QVector<QSharedPointer<ProviderShell>>& providers,
                                                   Synchronizer::INavoManager* manager)
    : MeasuringCplTemplate(record, providers, manager, humidityClasses)
{
    referenceFromBirth();
}

DuctHumiditySensorCouple::~DuctHumiditySensorCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities
