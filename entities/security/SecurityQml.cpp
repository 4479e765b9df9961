#include "entities/security/SecurityQml.h"

#include "app/QmlTypes.h"
#include "entities/security/live/AlarmObject.h"
#include "entities/security/live/FireSensorObject.h"
#include "entities/security/live/IntruderSensorObject.h"
#include "entities/security/live/LeakageSensorObject.h"

namespace Vesk::Orvel::Logic::Entities {

void registerSecurityQmlTypes()
{
    static const bool once = [] {
        using namespace QmlTypes;
        // The security subsystem and its alarm sensors.
        uncreatable<AlarmObject>("AlarmObject");
        uncreatable<FireSensorObject>("FireSensorObject");
        uncreatable<IntruderSensorObject>("IntruderSensorObject");
        uncreatable<LeakageSensorObject>("LeakageSensorObject");
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Logic::Entities
