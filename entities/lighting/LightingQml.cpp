#include "entities/lighting/LightingQml.h"

#include "app/ListMetaType.h"
#include "app/QmlTypes.h"
#include "entities/lighting/live/DimmingLightObject.h"
#include "entities/lighting/live/DynamicLightObject.h"
#include "entities/lighting/live/EmergencyUnitObject.h"
#include "entities/lighting/live/RgbLightObject.h"
#include "entities/lighting/live/RgbwLightObject.h"
#include "entities/lighting/live/SwitchingLightObject.h"
#include "entities/lighting/live/TunableWhiteLightObject.h"

namespace Vesk::Orvel::Logic::Entities {

void registerLightingQmlTypes()
{
    static const bool once = [] {
        using namespace QmlTypes;
        uncreatable<DimmingLightObject>("DimmingLightObject");
        uncreatable<DynamicLightObject>("DynamicLightObject");
        uncreatableMeta(DynamicLightScenario::staticMetaObject, "DynamicLightScenario");
        uncreatable<EmergencyUnitObject>("EmergencyUnitObject", QStringLiteral("EmergencyUnitObject uncreatable"));
        uncreatable<RgbLightObject>("RgbLightObject");
        uncreatable<RgbwLightObject>("RgbwLightObject");
        uncreatable<SwitchingLightObject>("SwitchingLightObject");
        uncreatable<TunableWhiteLightObject>("TunableWhiteLightObject");
        qRegisterMetaType<DynamicLightScenario>("Vesk::Orvel::Logic::Entities::DynamicLightScenario");
        registerListMetaType<DynamicLightScenario>("QList<Vesk::Orvel::Logic::Entities::DynamicLightScenario>");
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Logic::Entities
