#pragma once

#include "entities/hardware/live/DaliCombiFamilies.h"
#include "entities/hardware/live/DaliCPObject.h"
#include "model/attributes/DefaultDaliPvdAttributes.h"

namespace Vesk::Orvel::Logic::Entities {

using KestraDaliCPObjectBase =
    KestraDaliCombiSensor<DaliCPObject<Zir::DefaultDaliPvdAttributes>, Rozodu::ClassId::KestraDaliCombiPresence>;

// A combined presence sensor on the controller family's DALI line, with its identity, addressed
// by its DALI binding, whose group and address follow what the bus reports.
// Its channel ids are its class's whatever the record's type; it sends nothing.
class KestraDaliCPObject : public KestraDaliCPObjectBase
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLDaliTypeInfo Vesk::Orvel::Rozodu::JIOVLDiscovery
                     Vesk::Orvel::Rozodu::JIOVLDaliCombiSens Vesk::Orvel::Rozodu::JIOVLDaliCombiPresence
                     Vesk::Orvel::Rozodu::JIOVLDaliDevice Vesk::Orvel::Rozodu::JIOVLKestraDaliInfo
                     Vesk::Orvel::Rozodu::JIOVLKestraDaliBinder)
public:
    KestraDaliCPObject(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~KestraDaliCPObject() override;
};

} // namespace Vesk::Orvel::Logic::Entities
