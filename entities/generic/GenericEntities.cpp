/*
 * Enters the entity classes of the generic family in two factories, one for live entities and one
 * for their simulated twins. Each entry pairs a C++ type with its class name as text. Twelve
 * classes go to the live side and eight to the simulated one.
 */
#include "entities/generic/GenericEntities.h"

#include "entities/core/registry/EntityFactory.h"
#include "entities/generic/live/ButtonObject.h"
#include "entities/generic/live/CoolingObject.h"
#include "entities/generic/live/DashboardObject.h"
#include "entities/generic/live/EditorObject.h"
#include "entities/generic/live/ElectricityObject.h"
#include "entities/generic/live/GasObject.h"
#include "entities/generic/live/GenericsObject.h"
#include "entities/generic/live/HeatingObject.h"
#include "entities/generic/live/IndicatorObject.h"
#include "entities/generic/live/PortalObject.h"
#include "entities/generic/live/RegulatorObject.h"
#include "entities/generic/live/SelectorObject.h"
#include "entities/generic/simulated/ButtonCouple.h"
#include "entities/generic/simulated/DashboardCouple.h"
#include "entities/generic/simulated/EditorCouple.h"
#include "entities/generic/simulated/GenericsCouple.h"
#include "entities/generic/simulated/IndicatorCouple.h"
#include "entities/generic/simulated/PortalCouple.h"
#include "entities/generic/simulated/RegulatorCouple.h"
#include "entities/generic/simulated/SelectorCouple.h"

namespace Vesk::Orvel::Logic::Entities {

// Both parameters have the same type, so swapped arguments would still compile and put every class
// on the wrong side.
void registerGenericEntities(EntityFactory& live, EntityFactory& simulated)
{
    // The compiler does not compare the text with the type: when a class is renamed, both must be
    // changed together.
    live.add<DashboardObject>("DashboardObject");
    live.add<PortalObject>("PortalObject");
    live.add<ButtonObject>("ButtonObject");
    live.add<SelectorObject>("SelectorObject");
    // The live registry hands every indicator to the alarms map as well.
    live.add<IndicatorObject>("IndicatorObject");
    live.add<RegulatorObject>("RegulatorObject");
    live.add<EditorObject>("EditorObject");
    live.add<GenericsObject>("GenericsObject");
    live.add<HeatingObject>("HeatingObject");
    live.add<CoolingObject>("CoolingObject");
    live.add<ElectricityObject>("ElectricityObject");
    live.add<GasObject>("GasObject");
    // The twins of demo mode; the resource subsystems have none.
    simulated.add<DashboardCouple>("DashboardCouple");
    // A kind with a twin needs an entry in both lists, as with "PortalObject" above and
    // "PortalCouple" here.
    simulated.add<PortalCouple>("PortalCouple");
    simulated.add<ButtonCouple>("ButtonCouple");
    simulated.add<SelectorCouple>("SelectorCouple");
    simulated.add<IndicatorCouple>("IndicatorCouple");
    simulated.add<RegulatorCouple>("RegulatorCouple");
    simulated.add<EditorCouple>("EditorCouple");
    simulated.add<GenericsCouple>("GenericsCouple");
}

} // namespace Vesk::Orvel::Logic::Entities
