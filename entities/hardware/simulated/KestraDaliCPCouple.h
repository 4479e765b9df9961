#pragma once

#include "entities/hardware/simulated/DaliCombiTwins.h"
#include "entities/hardware/simulated/DaliCPCouple.h"
#include "model/attributes/DefaultDaliPvdAttributes.h"

namespace Vesk::Orvel::Logic::Entities {

using KestraDaliCPCoupleBase = KestraDaliCombiTwin<DaliCPCouple<Zir::DefaultDaliPvdAttributes>, Rozodu::ClassId::KestraDaliCombiPresence>;

// The demo twin of a combined presence sensor on the controller family's DALI line, with its
// identity, found by its DALI binding; its test command is taken and never answered. Registered
// from birth under its class's ids whatever the record's type.
class KestraDaliCPCouple : public KestraDaliCPCoupleBase
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JILbkDaliTypeInfo Vesk::Orvel::Rozodu::JILbkDiscovery
                     Vesk::Orvel::Rozodu::JILbkDaliCombiSens Vesk::Orvel::Rozodu::JILbkDaliCombiPresence
                     Vesk::Orvel::Rozodu::JILbkDaliDevice Vesk::Orvel::Rozodu::JILbkKestraDaliInfo
                     Vesk::Orvel::Rozodu::JILbkKestraDaliBinder)
public:
    KestraDaliCPCouple(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~KestraDaliCPCouple() override;
};

} // namespace Vesk::Orvel::Logic::Entities
