#pragma once

#include "entities/hardware/simulated/DaliCombiTwins.h"
#include "entities/hardware/simulated/DaliCPCouple.h"
#include "model/attributes/VintraPvdAttributes.h"

namespace Vesk::Orvel::Logic::Entities {

using VintraCPCoupleBase = VintraCombiTwin<DaliCPCouple<Zir::VintraPvdAttributes>, Rozodu::ClassId::VintraCombiPresence>;

// The demo twin of a combined presence sensor on a gateway line, found by its channel; its test
// command is taken and never answered. Registered from birth under its class's ids whatever the
// record's type.
class VintraCPCouple : public VintraCPCoupleBase
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JILbkDaliTypeInfo Vesk::Orvel::Rozodu::JILbkDiscovery
                     Vesk::Orvel::Rozodu::JILbkDaliCombiSens Vesk::Orvel::Rozodu::JILbkDaliCombiPresence
                     Vesk::Orvel::Rozodu::JILbkDaliDevice Vesk::Orvel::Rozodu::JILbkVintraInfo)
public:
    VintraCPCouple(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~VintraCPCouple() override;
};

} // namespace Vesk::Orvel::Logic::Entities
