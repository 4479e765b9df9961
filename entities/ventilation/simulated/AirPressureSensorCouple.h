#pragma once

#include "entities/ventilation/simulated/MeasuringTwin.h"

namespace Vesk::Orvel::Logic::Entities {

// The air differential pressure sensor of demo mode: the pressure drop walks by 50 between
// about 2000 and 2700. The bounds are tested before each step and the start value is not
// aligned to them, so the walk may pass a bound by up to 49 (1951..2749): a number that fits the
// live sensor's signed reading as well as the unsigned holder it is published in.
class AirPressureSensorCouple : public MeasuringCplTemplate<PressSensorLbkResource>
{
    Q_OBJECT
public:
    AirPressureSensorCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                            Synchronizer::INavoManager* manager);
    ~AirPressureSensorCouple() override;
};

} // namespace Vesk::Orvel::Logic::Entities
