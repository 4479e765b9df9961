/*
 * Registers enumeration gadgets with QML, each under the name that QML code uses for it. An
 * enumeration that QML has to name needs its own line in this list.
 */
#include "model/ZirQml.h"

#include "app/QmlTypes.h"
#include "model/ClimateEnums.h"
#include "model/ZirEnums.h"
#include "model/auth/AccessRights.h"
#include "model/auth/AccessStatus.h"

namespace Vesk::Orvel::Zir {

void registerZirQmlTypes()
{
    // The initializer of a function-local static runs once, on the first call, even when threads
    // call together. The bool exists only to carry it.
    static const bool once = [] {
        using QmlTypes::enumeration;
        enumeration<EntityType>("EntityType");
        enumeration<EngineryType>("EngineryType");
        enumeration<DuvovodazType>("DuvovodazType");
        enumeration<ProviderType>("ProviderType");
        enumeration<ManagerType>("ManagerType");
        enumeration<ServerType>("ServerType");
        enumeration<Preset>("Preset");
        enumeration<Mode>("Mode");
        enumeration<FanSpeedMode>("FanSpeedMode");
        enumeration<LouverMode>("LouverMode");
        // Gadgets that carry nothing but their enumeration: QML could not create one anyway.
        enumeration<Auth::AccessRights>("AccessRights");
        enumeration<Auth::AccessStatus>("AccessStatus");
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Zir
