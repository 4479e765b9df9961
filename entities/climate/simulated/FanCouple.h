#pragma once

#include "entities/climate/simulated/ClimateSwitchCouple.h"

namespace Vesk::Orvel::Logic::Entities {

// The room fan of demo mode, answering on Fan_On.
class FanCouple : public ClimateSwitchCouple
{
public:
    FanCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
              Synchronizer::INavoManager* manager);
    ~FanCouple() override;
};

} // namespace Vesk::Orvel::Logic::Entities
