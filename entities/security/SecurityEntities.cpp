#include "entities/security/SecurityEntities.h"

#include "entities/core/registry/EntityFactory.h"
#include "entities/security/live/CameraObject.h"
#include "entities/security/live/DoorPhoneObject.h"
#include "entities/security/live/HandlingObject.h"
#include "entities/security/live/PanelObject.h"
#include "entities/security/live/ScenarioObject.h"
#include "entities/security/live/StateTopicSubsystem.h"
#include "entities/security/live/WaterMeterObject.h"
#include "entities/security/simulated/HandlingCouple.h"
#include "entities/security/simulated/ScenarioCouple.h"
#include "entities/security/simulated/WaterCouple.h"
#include "entities/security/simulated/WaterMeterCouple.h"

namespace Vesk::Orvel::Logic::Entities {

void registerSecurityEntities(EntityFactory& live, EntityFactory& simulated)
{
    // Doors and turnstiles are in no table: no registry builds them.
    live.add<WaterMeterObject>("WaterMeterObject");
    live.add<PanelObject>("PanelObject");
    live.add<CameraObject>("CameraObject");
    // Built in the camera-link pass, once every camera exists.
    live.add<DoorPhoneObject>("DoorPhoneObject");
    live.add<ScenarioObject>("ScenarioObject");
    live.add<AccessObject>("AccessObject");
    live.add<MultiroomObject>("MultiroomObject");
    live.add<WaterObject>("WaterObject");
    live.add<HandlingObject>("HandlingObject");
    // The twins of demo mode; cameras, door phones and panels have none.
    simulated.add<WaterMeterCouple>("WaterMeterCouple");
    simulated.add<ScenarioCouple>("ScenarioCouple");
    simulated.add<WaterCouple>("WaterCouple");
    simulated.add<HandlingCouple>("HandlingCouple");
}

} // namespace Vesk::Orvel::Logic::Entities
