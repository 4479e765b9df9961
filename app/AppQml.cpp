/*
 * Registers the settings, the stored channel interfaces, the value types and the enumerations of
 * this layer with the QML engine through the QmlTypes helpers. Settings can be created from QML;
 * channels and values can only be received there, and enumerations only lend their names. The one
 * function does all its work on the first call and nothing on later ones.
 */
#include "app/AppQml.h"

#include "app/QmlTypes.h"
#include "app/channels/IStoredChannelProp.h"
#include "app/channels/IStoredChannelPropInc.h"
#include "app/settings/CoreEnums.h"
#include "app/settings/CoreOptions.h"
#include "app/settings/SessionSettings.h"
#include "app/values/OnOffState.h"
#include "app/values/QRGBBase.h"
#include "app/values/QTestInfo.h"
#include "app/values/StoreType.h"

namespace Vesk::Orvel::System {

void registerAppQmlTypes()
{
    // The initialiser of a function-local static runs once, even when threads race to it, so a
    // repeated call cannot register or record a type twice.
    static const bool once = [] {
        using namespace QmlTypes;
        creatable<CoreOptions>("CoreOptions");
        creatable<SessionSettings>("SessionSettings");

        // Channels reach QML as the values of entity properties; QML reads and writes them.
        uncreatable<IStoredChannelProp>("IStoredChannelProp");
        uncreatable<IStoredChannelPropInc>("IStoredChannelPropInc");
        // The meta object is passed itself, so the type need not be a QObject class.
        uncreatableMeta(StoreType::staticMetaObject, "StoreType");
        // Values that channels hold, read member by member.
        uncreatableMeta(QRGBBase::staticMetaObject, "RGBBase");
        uncreatableMeta(QRGBWhite::staticMetaObject, "RGBWhite");
        uncreatableMeta(QTestInfo::staticMetaObject, "QTestInfo");

        enumeration<ProjectSrc>("ProjectSrc");
        enumeration<Oem>("Oem");
        enumeration<UnexpectedRowView>("UnexpectedRowView");
        enumeration<DuvovodazColumnView>("DuvovodazColumnView");
        enumeration<LightFilter>("LightFilter");
        enumeration<LightSensFilter>("LightSensFilter");
        enumeration<LightAreaFilter>("LightAreaFilter");
        enumeration<ClimateFilter>("ClimateFilter");
        enumeration<ShadingFilter>("ShadingFilter");
        enumeration<OnOffState>("OnOffState");
        enumeration<QTestResult>("QTestResult");
        return true;
    }();
    // The flag exists only for its initialiser; this keeps the compiler from warning that it is
    // unused.
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::System
