#include "entities/ventilation/simulated/AirPressureSensorCouple.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// One kind of device: the same functions whatever the record's type.
MeasuringClasses pressureClasses(Zir::EngineryType::Enum)
{
    using C = Rozodu::ClassId;
    return {C::AirDifferentialPressureSensor_Failure, C::AirDifferentialPressureSensor_Chart,
            C::AirDifferentialPressureSensor_PressureDrop};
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
