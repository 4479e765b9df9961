#include "entities/ventilation/simulated/DuctHumiditySensorCouple.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

// One kind of device: the same functions whatever the record's type.
MeasuringClasses humidityClasses(Zir::EngineryType::Enum)
{
    using C = Rozodu::ClassId;
    return {C::DuctHumiditySensor_Failure, C::DuctHumiditySensor_Chart, C::DuctHumiditySensor_Humidity};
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
