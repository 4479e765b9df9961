#include "entities/security/live/StateTopicSubsystem.h"

#include "entities/core/registry/ProtocolSelectors.h"

namespace Vesk::Orvel::Logic::Entities {

StateTopicSubsystem::StateTopicSubsystem(const Zir::Duvovodaz* record, Members& members,
                                         Synchronizer::INavoManager* manager, Rozodu::ClassId::Enum self)
    : DuvovodazObjTemplate(record, members, manager)
    , m_self(self)
{
}

StateTopicSubsystem::~StateTopicSubsystem() = default;

int StateTopicSubsystem::addRef()
{
    const int count = DuvovodazObjTemplate::addRef();
    if (count == 1 && mqttAndUseFerroProto())
        mqttSubsribe({});
    return count;
}

// Only a topic this subsystem holds is unsubscribed, so a mode changed in between leaves nothing.
int StateTopicSubsystem::release()
{
    const int count = DuvovodazObjTemplate::release();
    if (count == 0)
        mqttUnsubsribe({});
    return count;
}

} // namespace Vesk::Orvel::Logic::Entities
