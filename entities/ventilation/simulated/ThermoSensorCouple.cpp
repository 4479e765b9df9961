/*
 * Builds the demo temperature sensor by handing its base a function that maps the record's type to
 * the sensor's class ids; the base does the walking and charting.
 */
#include "entities/ventilation/simulated/ThermoSensorCouple.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using ThermoSensorRow = VentilationLayout::ThermoSensor;

MeasuringClasses thermoClasses(Zir::EngineryType::Enum type)
{
    // Kind 0 selects the duct ids and kind 1 the immersion ids in all three lookups.
    const int kind = ThermoSensorRow::kinds.kindOf(type);
    return {ThermoSensorRow::failure.of(kind), ThermoSensorRow::chart.of(kind), ThermoSensorRow::temperature.of(kind)};
}

} // namespace

ThermoSensorCouple::ThermoSensorCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                                       Synchronizer::INavoManager* manager)
    : MeasuringCplTemplate(record, providers, manager, thermoClasses)
{
    referenceFromBirth();
}

ThermoSensorCouple::~ThermoSensorCouple() = default;

int ThermoSensorCouple::subtype() const
{
    return ThermoSensorRow::kinds.kindOf(type());
}

} // namespace Vesk::Orvel::Logic::Entities
