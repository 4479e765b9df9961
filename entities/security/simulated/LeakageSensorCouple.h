/*
 * Declares the leakage detector as a thin subclass: the constructor of AlarmSensorCouple is
 * protected, so a detector is made through a subclass.
 */
#pragma once

#include "entities/security/simulated/AlarmSensorCouple.h"

namespace Vesk::Orvel::Logic::Entities {

// The leakage sensor of demo mode.
class LeakageSensorCouple : public AlarmSensorCouple
{
public:
    LeakageSensorCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                        Synchronizer::INavoManager* manager);
    ~LeakageSensorCouple() override;
};

} // namespace Vesk::Orvel::Logic::Entities
