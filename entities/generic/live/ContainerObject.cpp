#include "entities/generic/live/ContainerObject.h"

#include "entities/core/registry/ProtocolSelectors.h"

namespace Vesk::Orvel::Logic::Entities {

ContainerObject::ContainerObject(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager,
                                 Rozodu::ClassId::Enum self)
    : DuvovodazObjTemplate(record, members, manager)
    , m_self(self)
{
}

ContainerObject::~ContainerObject() = default;

int ContainerObject::addRef()
{
    const int count = DuvovodazObjTemplate::addRef();
    if (count == 1 && mqttAndUseFerroProto())
        mqttSubsribe({});
    return count;
}

// The source is read again: the base only unsubscribes what it subscribed, so a change of mode
// in between leaves nothing behind.
int ContainerObject::release()
{
    const int count = DuvovodazObjTemplate::release();
    if (count == 0 && mqttAndUseFerroProto())
        mqttUnsubsribe({});
    return count;
}

} // namespace Vesk::Orvel::Logic::Entities
