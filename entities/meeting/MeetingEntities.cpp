#include "entities/meeting/MeetingEntities.h"

#include "entities/core/registry/EntityFactory.h"
#include "entities/meeting/ews/EwsDemoObject.h"
#include "entities/meeting/ews/EwsHostObject.h"
#include "entities/meeting/rooms/CoworkingObject.h"
#include "entities/meeting/rooms/MeetingRoomObject.h"
#include "entities/meeting/rooms/WorkplaceObject.h"

namespace Vesk::Orvel::Logic::Entities {

void registerMeetingEntities(EntityFactory& live, EntityFactory& simulated)
{
    // The demo mail manager stands in for the mail server of demo, file and cloud projects, the
    // web-services one talks to the server of projects from a server or a broker; the rooms,
    // workplaces and their group have no twins, so the simulated side gets nothing.
    live.add<EwsDemoObject>("EwsDemoObject");
    live.add<EwsHostObject>("EwsHostObject");
    live.add<MeetingRoomObject>("MeetingRoomObject");
    live.add<WorkplaceObject>("WorkplaceObject");
    live.add<CoworkingObject>("CoworkingObject");
    Q_UNUSED(simulated);
}

} // namespace Vesk::Orvel::Logic::Entities
