#include "entities/security/SecurityQml.h"

#include "app/QmlTypes.h"
#include "entities/security/live/CameraObject.h"
#include "entities/security/live/DoorPhoneObject.h"
#include "entities/security/live/HandlingObject.h"
#include "entities/security/live/ScenarioObject.h"

#include <vector>

namespace Vesk::Orvel::Logic::Entities {

void registerSecurityQmlTypes()
{
    static const bool once = [] {
        using namespace QmlTypes;
        uncreatable<CameraObject>("CameraObject");
        uncreatable<DoorPhoneObject>("DoorPhoneObject");
        uncreatable<HandlingObject>("HandlingObject");
        uncreatable<ScenarioObject>("ScenarioObject");
        // The handling subsystem's cameras, read as an array in QML.
        qRegisterMetaType<std::vector<CameraObject*>>("std::vector<Vesk::Orvel::Logic::Entities::CameraObject*>");
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Logic::Entities
