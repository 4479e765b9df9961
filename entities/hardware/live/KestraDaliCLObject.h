#pragma once

#include "entities/hardware/live/DaliCombiFamilies.h"
#include "entities/hardware/live/DaliCLObject.h"
#include "model/attributes/DefaultDaliPvdAttributes.h"

namespace Vesk::Orvel::Logic::Entities {

using KestraDaliCLObjectBase =
    KestraDaliCombiSensor<DaliCLObject<Zir::DefaultDaliPvdAttributes>, Rozodu::ClassId::KestraDaliCombiLight>;

// A combined light sensor on the controller family's DALI line, with its identity, addressed by
// its DALI binding, whose group and address follow what the bus reports.
// Its channel ids are its class's whatever the record's type; it sends nothing.
class KestraDaliCLObject : public KestraDaliCLObjectBase
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLDaliTypeInfo Vesk::Orvel::Rozodu::JIOVLDiscovery
                     Vesk::Orvel::Rozodu::JIOVLDaliCombiSens Vesk::Orvel::Rozodu::JIOVLDaliCombiLight
                     Vesk::Orvel::Rozodu::JIOVLDaliDevice Vesk::Orvel::Rozodu::JIOVLKestraDaliInfo
                     Vesk::Orvel::Rozodu::JIOVLKestraDaliBinder)
public:
    KestraDaliCLObject(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~KestraDaliCLObject() override;
};

} // namespace Vesk::Orvel::Logic::Entities
