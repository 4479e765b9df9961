/*
 * Fills two entity factories with the climate device classes: the live objects go into one, and a
 * simulated couple for each of the same five kinds into the other.
 */
#include "entities/climate/ClimateEntities.h"

#include "entities/climate/live/ClimateObject.h"
#include "entities/climate/live/FanObject.h"
#include "entities/climate/live/HeatedFloorObject.h"
#include "entities/climate/live/ThermoregulatorObject.h"
#include "entities/climate/live/TmpSensorObject.h"
#include "entities/climate/simulated/ClimateCouple.h"
#include "entities/climate/simulated/FanCouple.h"
#include "entities/climate/simulated/HeatedFloorCouple.h"
#include "entities/climate/simulated/ThermoregulatorCouple.h"
#include "entities/climate/simulated/TmpSensorCouple.h"
#include "entities/core/registry/EntityFactory.h"

namespace Vesk::Orvel::Logic::Entities {

// Holds no state of its own; both factories belong to the caller and are changed in place. A new
// device kind needs a line in each half to exist on both sides.
void registerClimateEntities(EntityFactory& live, EntityFactory& simulated)
{
    // The name is a plain string beside the type, so the compiler won't notice if a renamed class
    // leaves it behind.
    live.add<TmpSensorObject>("TmpSensorObject");
    live.add<ThermoregulatorObject>("ThermoregulatorObject");
    live.add<FanObject>("FanObject");
    live.add<HeatedFloorObject>("HeatedFloorObject");
    live.add<ClimateObject>("ClimateObject");
    simulated.add<TmpSensorCouple>("TmpSensorCouple");
    simulated.add<ThermoregulatorCouple>("ThermoregulatorCouple");
    simulated.add<FanCouple>("FanCouple");
    simulated.add<HeatedFloorCouple>("HeatedFloorCouple");
    simulated.add<ClimateCouple>("ClimateCouple");
    Q_UNUSED(simulated)
}

} // namespace Vesk::Orvel::Logic::Entities
