#pragma once

#include "entities/hardware/live/DaliCombiFamilies.h"
#include "entities/hardware/live/DaliCPObject.h"
#include "model/attributes/VintraPvdAttributes.h"

namespace Vesk::Orvel::Logic::Entities {

using VintraCPObjectBase =
    VintraCombiSensor<DaliCPObject<Zir::VintraPvdAttributes>, Rozodu::ClassId::VintraCombiPresence>;

// A combined presence sensor on a gateway line, addressed by its short address ("channel").
// Its channel ids are its class's whatever the record's type; it sends nothing.
class VintraCPObject : public VintraCPObjectBase
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLDaliTypeInfo Vesk::Orvel::Rozodu::JIOVLDiscovery
                     Vesk::Orvel::Rozodu::JIOVLDaliCombiSens Vesk::Orvel::Rozodu::JIOVLDaliCombiPresence
                     Vesk::Orvel::Rozodu::JIOVLDaliDevice Vesk::Orvel::Rozodu::JIOVLVintraInfo)
public:
    VintraCPObject(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~VintraCPObject() override;
};

} // namespace Vesk::Orvel::Logic::Entities
