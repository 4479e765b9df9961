/*
 * Registers classes by name in two factories, one for live operation and one for simulation.
 */
#include "entities/core/registry/CoreEntities.h"

#include "entities/core/alerts/AlarmsMapObject.h"
#include "entities/core/dali/DaliMediator.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/history/HistoryCouple.h"
#include "entities/core/history/HistoryObject.h"
#include "entities/core/dali/JointDali2Header.h"
#include "entities/core/tiers/SopraMediator.h"

namespace Vesk::Orvel::Logic::Entities {

void registerCoreEntities(EntityFactory& live, EntityFactory& simulated)
{
    // The two journal classes carry different names, so a lookup must use the name belonging to
    // its factory: "HistoryObject" in the live one, "HistoryCouple" in the simulated one.
    live.add<HistoryObject>("HistoryObject");
    simulated.add<HistoryCouple>("HistoryCouple");
    // The alarm views and the hardware family complete these classes where they stand.
    live.add<AlarmsMapObject>("AlarmsMapObject");
    live.add<SopraMediator>("SopraMediator");
    live.add<DaliMediator>("DaliMediator");
    simulated.add<JointDali2Header>("JointDali2Header");
}

} // namespace Vesk::Orvel::Logic::Entities
