/*
 * Fills two parallel factories with the lighting classes: the live objects in one, their demo
 * twins in the other. Both get the same eleven kinds: nine single devices, the lighting area and
 * the lighting subsystem. The add template takes the class itself and its name as text, so the
 * headers of both sides are included here. The order of the calls counts where an entity has to be
 * built after the devices.
 */
#include "entities/lighting/LightingEntities.h"

#include "entities/core/history/HistoryCouple.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/lighting/live/DimmingLightObject.h"
#include "entities/lighting/live/DynamicLightObject.h"
#include "entities/lighting/live/EmergencyUnitObject.h"
#include "entities/lighting/live/LightSensorObject.h"
#include "entities/lighting/live/PresenceSensorObject.h"
#include "entities/lighting/live/LightingAreaObject.h"
#include "entities/lighting/live/LightingObject.h"
#include "entities/lighting/live/RgbLightObject.h"
#include "entities/lighting/live/RgbwLightObject.h"
#include "entities/lighting/live/SwitchingLightObject.h"
#include "entities/lighting/live/TunableWhiteLightObject.h"
#include "entities/lighting/simulated/DimmingLightCouple.h"
#include "entities/lighting/simulated/DynamicLightCouple.h"
#include "entities/lighting/simulated/EmergencyUnitCouple.h"
#include "entities/lighting/simulated/LightingAreaCouple.h"
#include "entities/lighting/simulated/LightingCouple.h"
#include "entities/lighting/simulated/LightSensorCouple.h"
#include "entities/lighting/simulated/PresenceSensorCouple.h"
#include "entities/lighting/simulated/RgbLightCouple.h"
#include "entities/lighting/simulated/RgbwLightCouple.h"
#include "entities/lighting/simulated/SwitchingLightCouple.h"
#include "entities/lighting/simulated/TunableWhiteLightCouple.h"

namespace Vesk::Orvel::Logic::Entities {

void registerLightingEntities(EntityFactory& live, EntityFactory& simulated)
{
    // A new kind of light needs a line for each factory, or it exists on one side only. Change the
    // class and its text together, since the compiler does not compare them.
    live.add<SwitchingLightObject>("SwitchingLightObject");
    live.add<DimmingLightObject>("DimmingLightObject");
    live.add<TunableWhiteLightObject>("TunableWhiteLightObject");
    live.add<RgbLightObject>("RgbLightObject");
    live.add<RgbwLightObject>("RgbwLightObject");
    live.add<DynamicLightObject>("DynamicLightObject");
    live.add<LightSensorObject>("LightSensorObject");
    live.add<PresenceSensorObject>("PresenceSensorObject");
    live.add<EmergencyUnitObject>("EmergencyUnitObject");
    simulated.add<SwitchingLightCouple>("SwitchingLightCouple");
    simulated.add<DimmingLightCouple>("DimmingLightCouple");
    simulated.add<TunableWhiteLightCouple>("TunableWhiteLightCouple");
    simulated.add<RgbLightCouple>("RgbLightCouple");
    simulated.add<RgbwLightCouple>("RgbwLightCouple");
    simulated.add<DynamicLightCouple>("DynamicLightCouple");
    simulated.add<EmergencyUnitCouple>("EmergencyUnitCouple");
    simulated.add<LightSensorCouple>("LightSensorCouple");
    simulated.add<PresenceSensorCouple>("PresenceSensorCouple");
    // Built after every other device, as the live area is.
    simulated.add<LightingAreaCouple>("LightingAreaCouple");
    // The subsystem follows the area here but precedes it in the live list, so the two orders are
    // not copies of each other.
    simulated.add<LightingCouple>("LightingCouple");
    live.add<LightingObject>("LightingObject");
    // Built in the registries' deferred pass, after every device.
    live.add<LightingAreaObject>("LightingAreaObject");
}

} // namespace Vesk::Orvel::Logic::Entities
