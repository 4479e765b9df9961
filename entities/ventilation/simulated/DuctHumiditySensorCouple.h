#pragma once

#include "entities/ventilation/simulated/MeasuringTwin.h"

namespace Vesk::Orvel::Logic::Entities {

// The duct humidity sensor of demo mode: the relative humidity walks in half-percent steps
// between 30.00 and 70.00 %.
class DuctHumiditySensorCouple : public MeasuringCplTemplate<HumiSensorLbkResource>
{
    Q_OBJECT
public:
    DuctHumiditySensorCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                             Synchronizer::INavoManager* manager);
    ~DuctHumiditySensorCouple() override;
};

} // namespace Vesk::Orvel::Logic::Entities
