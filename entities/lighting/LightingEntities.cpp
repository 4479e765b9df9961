#include "entities/lighting/LightingEntities.h"

#include "entities/core/registry/EntityFactory.h"
#include "entities/lighting/live/DimmingLightObject.h"
#include "entities/lighting/live/DynamicLightObject.h"
#include "entities/lighting/live/LightingAreaObject.h"
#include "entities/lighting/live/LightingObject.h"
#include "entities/lighting/live/EmergencyUnitObject.h"
#include "entities/lighting/live/LightSensorObject.h"
#include "entities/lighting/live/PresenceSensorObject.h"
#include "entities/lighting/live/RgbLightObject.h"
#include "entities/lighting/live/RgbwLightObject.h"
#include "entities/lighting/live/SwitchingLightObject.h"
#include "entities/lighting/live/TunableWhiteLightObject.h"

namespace Vesk::Orvel::Logic::Entities {

void registerLightingEntities(EntityFactory& live, EntityFactory& simulated)
{
    live.add<SwitchingLightObject>("SwitchingLightObject");
    live.add<DimmingLightObject>("DimmingLightObject");
    live.add<TunableWhiteLightObject>("TunableWhiteLightObject");
    live.add<RgbLightObject>("RgbLightObject");
    live.add<RgbwLightObject>("RgbwLightObject");
    live.add<DynamicLightObject>("DynamicLightObject");
    live.add<LightingObject>("LightingObject");
    // Built in the registries' deferred pass, after every device.
    live.add<LightingAreaObject>("LightingAreaObject");
    live.add<LightSensorObject>("LightSensorObject");
    live.add<PresenceSensorObject>("PresenceSensorObject");
    live.add<EmergencyUnitObject>("EmergencyUnitObject");
    // The twins come with the simulated side of the family.
    Q_UNUSED(simulated)
}

} // namespace Vesk::Orvel::Logic::Entities
