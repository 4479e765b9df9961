#include "entities/meeting/MeetingEntities.h"

#include "entities/core/registry/EntityFactory.h"
#include "entities/meeting/ews/EwsDemoObject.h"

namespace Vesk::Orvel::Logic::Entities {

void registerMeetingEntities(EntityFactory& live, EntityFactory& simulated)
{
    // The demo mail manager stands in for the mail server of demo, file and cloud projects; the
    // rooms have no twins, so the simulated side gets nothing.
    live.add<EwsDemoObject>("EwsDemoObject");
    Q_UNUSED(simulated);
}

} // namespace Vesk::Orvel::Logic::Entities
