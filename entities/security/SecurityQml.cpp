/*
 * Makes eight live entity classes known to QML by name, and one list type known to Qt's meta-type
 * system. All of it happens inside the initializer of a local static, so the first call does the
 * work and later calls return at once.
 */
#include "entities/security/SecurityQml.h"

#include "app/QmlTypes.h"
#include "entities/security/live/AlarmObject.h"
#include "entities/security/live/CameraObject.h"
#include "entities/security/live/DoorPhoneObject.h"
#include "entities/security/live/FireSensorObject.h"
#include "entities/security/live/HandlingObject.h"
#include "entities/security/live/IntruderSensorObject.h"
#include "entities/security/live/LeakageSensorObject.h"
#include "entities/security/live/ScenarioObject.h"

#include <vector>

namespace Vesk::Orvel::Logic::Entities {

void registerSecurityQmlTypes()
{
    // C++ runs this initializer once even when several threads arrive together; the others wait
    // until it has finished.
    static const bool once = [] {
        using namespace QmlTypes;
        // The security subsystem and its alarm sensors.
        uncreatable<AlarmObject>("AlarmObject");
        uncreatable<FireSensorObject>("FireSensorObject");
        uncreatable<IntruderSensorObject>("IntruderSensorObject");
        uncreatable<LeakageSensorObject>("LeakageSensorObject");
        uncreatable<CameraObject>("CameraObject");
        uncreatable<DoorPhoneObject>("DoorPhoneObject");
        uncreatable<HandlingObject>("HandlingObject");
        uncreatable<ScenarioObject>("ScenarioObject");
        // The handling subsystem's cameras, read as an array in QML.
        qRegisterMetaType<std::vector<CameraObject*>>("std::vector<Vesk::Orvel::Logic::Entities::CameraObject*>");
        return true;
    }();
    // The value is never read; the variable exists only for its initializer.
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Logic::Entities
