#pragma once

#include "entities/climate/simulated/ClimateSwitchCouple.h"

namespace Vesk::Orvel::Logic::Entities {

// The heated floor of demo mode, answering on HeatedFloor_On.
class HeatedFloorCouple : public ClimateSwitchCouple
{
public:
    HeatedFloorCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                      Synchronizer::INavoManager* manager);
    ~HeatedFloorCouple() override;
};

} // namespace Vesk::Orvel::Logic::Entities
