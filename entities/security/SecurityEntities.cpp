#include "entities/security/SecurityEntities.h"

#include "entities/core/registry/EntityFactory.h"
#include "entities/security/live/AlarmObject.h"
#include "entities/security/live/FireSensorObject.h"
#include "entities/security/live/IntruderSensorObject.h"
#include "entities/security/live/LeakageSensorObject.h"
#include "entities/security/simulated/AlarmCouple.h"
#include "entities/security/simulated/FireSensorCouple.h"
#include "entities/security/simulated/IntruderSensorCouple.h"
#include "entities/security/simulated/LeakageSensorCouple.h"

namespace Vesk::Orvel::Logic::Entities {

void registerSecurityEntities(EntityFactory& live, EntityFactory& simulated)
{
    // The security subsystem and its alarm sensors.
    live.add<AlarmObject>("AlarmObject");
    live.add<FireSensorObject>("FireSensorObject");
    live.add<IntruderSensorObject>("IntruderSensorObject");
    live.add<LeakageSensorObject>("LeakageSensorObject");
    simulated.add<AlarmCouple>("AlarmCouple");
    simulated.add<FireSensorCouple>("FireSensorCouple");
    simulated.add<IntruderSensorCouple>("IntruderSensorCouple");
    simulated.add<LeakageSensorCouple>("LeakageSensorCouple");
}

} // namespace Vesk::Orvel::Logic::Entities
