#pragma once

#include "entities/hardware/simulated/DaliCombiTwins.h"
#include "entities/hardware/simulated/DaliCLCouple.h"
#include "model/attributes/DefaultDaliPvdAttributes.h"

namespace Vesk::Orvel::Logic::Entities {

using KestraDaliCLCoupleBase = KestraDaliCombiTwin<DaliCLCouple<Zir::DefaultDaliPvdAttributes>, Rozodu::ClassId::KestraDaliCombiLight>;

// The demo twin of a combined light sensor on the controller family's DALI line, with its
// identity, found by its DALI binding. Registered from birth under its class's ids whatever the
// record's type.
class KestraDaliCLCouple : public KestraDaliCLCoupleBase
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JILbkDaliTypeInfo Vesk::Orvel::Rozodu::JILbkDiscovery
                     Vesk::Orvel::Rozodu::JILbkDaliCombiSens Vesk::Orvel::Rozodu::JILbkDaliCombiLight
                     Vesk::Orvel::Rozodu::JILbkDaliDevice Vesk::Orvel::Rozodu::JILbkKestraDaliInfo
                     Vesk::Orvel::Rozodu::JILbkKestraDaliBinder)
public:
    KestraDaliCLCouple(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~KestraDaliCLCouple() override;
};

} // namespace Vesk::Orvel::Logic::Entities
