#include "entities/ventilation/simulated/ThermoSensorCouple.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

int thermoSubtype(Zir::EngineryType::Enum type)
{
    return kindOf(type, Zir::EngineryType::DuctTemperatureSensor, Zir::EngineryType::ImmersionTemperatureSensor);
}

MeasuringClasses thermoClasses(Zir::EngineryType::Enum type)
{
    using C = Rozodu::ClassId;
    const int kind = thermoSubtype(type);
    return {byKind(kind, C::DuctTemperatureSensor_Failure, C::ImmersionTemperatureSensor_Failure),
            byKind(kind, C::DuctTemperatureSensor_Chart, C::ImmersionTemperatureSensor_Chart),
            byKind(kind, C::DuctTemperatureSensor_Temperature, C::ImmersionTemperatureSensor_Temperature)};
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
    return thermoSubtype(type());
}

} // namespace Vesk::Orvel::Logic::Entities
