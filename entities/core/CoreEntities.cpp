/*
 * Fills two entity factories, one for live and one for simulated operation, with the core classes,
 * each under its class name as text. A class added to one factory only is not registered by this
 * function in the other.
 */
#include "entities/core/CoreEntities.h"

#include "entities/core/AlarmsMapObject.h"
#include "entities/core/DaliMediator.h"
#include "entities/core/EntityFactory.h"
#include "entities/core/HistoryCouple.h"
#include "entities/core/HistoryObject.h"
#include "entities/core/JointDali2Header.h"
#include "entities/core/SopraMediator.h"

namespace Vesk::Orvel::Logic::Entities {

void registerCoreEntities(EntityFactory& live, EntityFactory& simulated)
{
    live.add<HistoryObject>("HistoryObject");
    simulated.add<HistoryCouple>("HistoryCouple");
    // The alarm views and the hardware family complete these classes where they stand.
    live.add<AlarmsMapObject>("AlarmsMapObject");
    live.add<SopraMediator>("SopraMediator");
    live.add<DaliMediator>("DaliMediator");
    simulated.add<JointDali2Header>("JointDali2Header");
}

} // namespace Vesk::Orvel::Logic::Entities
