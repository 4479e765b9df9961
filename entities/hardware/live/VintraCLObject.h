#pragma once

#include "entities/hardware/live/DaliCombiFamilies.h"
#include "entities/hardware/live/DaliCLObject.h"
#include "model/attributes/VintraPvdAttributes.h"

namespace Vesk::Orvel::Logic::Entities {

using VintraCLObjectBase =
    VintraCombiSensor<DaliCLObject<Zir::VintraPvdAttributes>, Rozodu::ClassId::VintraCombiLight>;

// A combined light sensor on a gateway line, addressed by its short address ("channel").
// Its channel ids are its class's whatever the record's type; it sends nothing.
class VintraCLObject : public VintraCLObjectBase
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLDaliTypeInfo Vesk::Orvel::Rozodu::JIOVLDiscovery
                     Vesk::Orvel::Rozodu::JIOVLDaliCombiSens Vesk::Orvel::Rozodu::JIOVLDaliCombiLight
                     Vesk::Orvel::Rozodu::JIOVLDaliDevice Vesk::Orvel::Rozodu::JIOVLVintraInfo)
public:
    VintraCLObject(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~VintraCLObject() override;
};

} // namespace Vesk::Orvel::Logic::Entities
