/*
 * Tells Qt's type system about the lighting classes, so that QML can name them and read values and
 * lists of them. Two kinds of registration meet here: uncreatable elements give QML the type name,
 * and metatypes let a QVariant or a property carry the value. It has to run before QML that uses
 * these names is loaded.
 */
#include "entities/lighting/LightingQml.h"

#include "app/ListMetaType.h"
#include "app/QmlTypes.h"
#include "entities/lighting/live/DimmingLightObject.h"
#include "entities/lighting/live/DynamicLightObject.h"
#include "entities/lighting/live/EmergencyUnitObject.h"
#include "entities/lighting/live/LightingAreaObject.h"
#include "entities/lighting/live/LightingObject.h"
#include "entities/lighting/live/RgbLightObject.h"
#include "entities/lighting/live/RgbwLightObject.h"
#include "entities/lighting/live/SwitchingLightObject.h"
#include "entities/lighting/live/TunableWhiteLightObject.h"

namespace Vesk::Orvel::Logic::Entities {

void registerLightingQmlTypes()
{
    // The lambda runs when the static is first initialised, which C++ does once even if several
    // threads arrive together; later calls skip all the registrations.
    static const bool once = [] {
        using namespace QmlTypes;
        uncreatable<DimmingLightObject>("DimmingLightObject");
        uncreatable<DynamicLightObject>("DynamicLightObject");
        // A scenario is a value that gets copied into a QVariant, which a QObject cannot be, so it
        // is registered through its meta-object and not as a class like its neighbours.
        uncreatableMeta(DynamicLightScenario::staticMetaObject, "DynamicLightScenario");
        uncreatable<EmergencyUnitObject>("EmergencyUnitObject", QStringLiteral("EmergencyUnitObject uncreatable"));
        uncreatable<LightingAreaObject>("LightingAreaObject");
        uncreatable<LightingObject>("LightingObject");
        uncreatable<RgbLightObject>("RgbLightObject");
        uncreatable<RgbwLightObject>("RgbwLightObject");
        uncreatable<SwitchingLightObject>("SwitchingLightObject");
        uncreatable<TunableWhiteLightObject>("TunableWhiteLightObject");
        // The text must spell the type with its full namespace, as the vector names below do,
        // because Qt looks a metatype up by its exact name.
        qRegisterMetaType<DynamicLightScenario>("Vesk::Orvel::Logic::Entities::DynamicLightScenario");
        registerListMetaType<DynamicLightScenario>("QList<Vesk::Orvel::Logic::Entities::DynamicLightScenario>");
        // The subsystem's member lists, read as arrays in QML.
        qRegisterMetaType<std::vector<SwitchingLightObject*>>("std::vector<Vesk::Orvel::Logic::Entities::SwitchingLightObject*>");
        qRegisterMetaType<std::vector<DimmingLightObject*>>("std::vector<Vesk::Orvel::Logic::Entities::DimmingLightObject*>");
        qRegisterMetaType<std::vector<TunableWhiteLightObject*>>(
            "std::vector<Vesk::Orvel::Logic::Entities::TunableWhiteLightObject*>");
        qRegisterMetaType<std::vector<RgbLightObject*>>("std::vector<Vesk::Orvel::Logic::Entities::RgbLightObject*>");
        qRegisterMetaType<std::vector<RgbwLightObject*>>("std::vector<Vesk::Orvel::Logic::Entities::RgbwLightObject*>");
        qRegisterMetaType<std::vector<DynamicLightObject*>>("std::vector<Vesk::Orvel::Logic::Entities::DynamicLightObject*>");
        qRegisterMetaType<std::vector<EmergencyUnitObject*>>("std::vector<Vesk::Orvel::Logic::Entities::EmergencyUnitObject*>");
        qRegisterMetaType<std::vector<LightingAreaObject*>>("std::vector<Vesk::Orvel::Logic::Entities::LightingAreaObject*>");
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Logic::Entities
