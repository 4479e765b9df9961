#include "model/ZirQml.h"

#include <QQmlEngine>

#include "model/ClimateEnums.h"
#include "model/ZirEnums.h"
#include "model/auth/AccessRights.h"
#include "model/auth/AccessStatus.h"

namespace Vesk::Orvel::Zir {

namespace {

template<class E>
void enumType(const char* name)
{
    qmlRegisterUncreatableMetaObject(E::staticMetaObject, "Orvel", 1, 0, name, QStringLiteral("It's enum"));
}

} // namespace

void registerZirQmlTypes()
{
    static const bool once = [] {
        enumType<EngineryType>("EngineryType");
        enumType<DuvovodazType>("DuvovodazType");
        enumType<ProviderType>("ProviderType");
        enumType<ManagerType>("ManagerType");
        enumType<ServerType>("ServerType");
        enumType<Preset>("Preset");
        enumType<Mode>("Mode");
        enumType<FanSpeedMode>("FanSpeedMode");
        enumType<LouverMode>("LouverMode");
        enumType<Auth::AccessRights>("AccessRights");
        enumType<Auth::AccessStatus>("AccessStatus");
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Zir
