/*
 * Fills the two factories with the classes of this family, each under a text key equal to its
 * class name. Live classes and demo twins carry different names, so no key added here goes into
 * both factories. The function keeps no state of its own: everything it does ends up in the
 * factories passed in, which lets tests hand over their own. A new class needs its header above
 * and an add call here, plus a second one if it has a demo twin.
 */
#include "entities/security/SecurityEntities.h"

#include "entities/core/registry/EntityFactory.h"
#include "entities/security/live/AlarmObject.h"
#include "entities/security/live/CameraObject.h"
#include "entities/security/live/DoorPhoneObject.h"
#include "entities/security/live/FireSensorObject.h"
#include "entities/security/live/HandlingObject.h"
#include "entities/security/live/IntruderSensorObject.h"
#include "entities/security/live/LeakageSensorObject.h"
#include "entities/security/live/PanelObject.h"
#include "entities/security/live/ScenarioObject.h"
#include "entities/security/live/StateTopicSubsystem.h"
#include "entities/security/live/WaterMeterObject.h"
#include "entities/security/simulated/AlarmCouple.h"
#include "entities/security/simulated/FireSensorCouple.h"
#include "entities/security/simulated/HandlingCouple.h"
#include "entities/security/simulated/IntruderSensorCouple.h"
#include "entities/security/simulated/LeakageSensorCouple.h"
#include "entities/security/simulated/ScenarioCouple.h"
#include "entities/security/simulated/WaterCouple.h"
#include "entities/security/simulated/WaterMeterCouple.h"

namespace Vesk::Orvel::Logic::Entities {

void registerSecurityEntities(EntityFactory& live, EntityFactory& simulated)
{
    // The security subsystem and its alarm sensors.
    live.add<AlarmObject>("AlarmObject");
    live.add<FireSensorObject>("FireSensorObject");
    live.add<IntruderSensorObject>("IntruderSensorObject");
    live.add<LeakageSensorObject>("LeakageSensorObject");
    // Each of the four alarm classes above has a twin here, such as AlarmCouple for AlarmObject.
    simulated.add<AlarmCouple>("AlarmCouple");
    simulated.add<FireSensorCouple>("FireSensorCouple");
    simulated.add<IntruderSensorCouple>("IntruderSensorCouple");
    simulated.add<LeakageSensorCouple>("LeakageSensorCouple");
    // Doors and turnstiles are in no table: no registry builds them.
    live.add<WaterMeterObject>("WaterMeterObject");
    live.add<PanelObject>("PanelObject");
    live.add<CameraObject>("CameraObject");
    // Built in the camera-link pass, once every camera exists.
    live.add<DoorPhoneObject>("DoorPhoneObject");
    live.add<ScenarioObject>("ScenarioObject");
    // The access and multiroom subsystems are added to the live factory only; the water and
    // handling subsystems below also get a twin.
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
