#pragma once

#include "entities/hardware/simulated/DaliCombiTwins.h"
#include "entities/hardware/simulated/DaliCLCouple.h"
#include "model/attributes/VintraPvdAttributes.h"

namespace Vesk::Orvel::Logic::Entities {

using VintraCLCoupleBase = VintraCombiTwin<DaliCLCouple<Zir::VintraPvdAttributes>, Rozodu::ClassId::VintraCombiLight>;

// The demo twin of a combined light sensor on a gateway line, found by its channel. Registered
// from birth under its class's ids whatever the record's type.
class VintraCLCouple : public VintraCLCoupleBase
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JILbkDaliTypeInfo Vesk::Orvel::Rozodu::JILbkDiscovery
                     Vesk::Orvel::Rozodu::JILbkDaliCombiSens Vesk::Orvel::Rozodu::JILbkDaliCombiLight
                     Vesk::Orvel::Rozodu::JILbkDaliDevice Vesk::Orvel::Rozodu::JILbkVintraInfo)
public:
    VintraCLCouple(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~VintraCLCouple() override;
};

} // namespace Vesk::Orvel::Logic::Entities
