#pragma once

#include "entities/security/simulated/AlarmSensorCouple.h"

namespace Vesk::Orvel::Logic::Entities {

// The fire sensor of demo mode.
class FireSensorCouple : public AlarmSensorCouple
{
public:
    FireSensorCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                     Synchronizer::INavoManager* manager);
    ~FireSensorCouple() override;
};

} // namespace Vesk::Orvel::Logic::Entities
