#include "entities/generic/GenericEntities.h"

#include "entities/core/registry/EntityFactory.h"
#include "entities/generic/live/ButtonObject.h"
#include "entities/generic/live/DashboardObject.h"
#include "entities/generic/live/GenericsObject.h"
#include "entities/generic/live/PortalObject.h"
#include "entities/generic/simulated/ButtonCouple.h"
#include "entities/generic/simulated/DashboardCouple.h"
#include "entities/generic/simulated/PortalCouple.h"

namespace Vesk::Orvel::Logic::Entities {

void registerGenericEntities(EntityFactory& live, EntityFactory& simulated)
{
    live.add<DashboardObject>("DashboardObject");
    live.add<PortalObject>("PortalObject");
    live.add<ButtonObject>("ButtonObject");
    live.add<GenericsObject>("GenericsObject");
    // The twins of demo mode.
    simulated.add<DashboardCouple>("DashboardCouple");
    simulated.add<PortalCouple>("PortalCouple");
    simulated.add<ButtonCouple>("ButtonCouple");
}

} // namespace Vesk::Orvel::Logic::Entities
