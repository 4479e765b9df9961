#pragma once

#include "entities/ventilation/simulated/MeasuringTwin.h"

namespace Vesk::Orvel::Logic::Entities {

// The duct or immersion temperature sensor of demo mode: the temperature walks in half-degree
// steps between 10.00 and 30.00 degrees Celsius, on the duct or the immersion functions by the
// record's type.
class ThermoSensorCouple : public MeasuringCplTemplate<TmpSensorLbkResource>
{
    Q_OBJECT
public:
    ThermoSensorCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                       Synchronizer::INavoManager* manager);
    ~ThermoSensorCouple() override;

    // 0 for a duct sensor, 1 for an immersion sensor, -1 for any other type.
    int subtype() const;
};

} // namespace Vesk::Orvel::Logic::Entities
