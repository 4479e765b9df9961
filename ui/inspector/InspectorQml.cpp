/*
 * Registers the inspector's item, its page controls and two enumerations under the names that QML
 * documents use, and tells the shell which document performs the account check. All of it happens
 * in one function, whose body runs on the first call and is skipped on later ones. It has to run
 * before a document that names one of these types is loaded, since QML resolves type names at
 * loading.
 */
#include "ui/inspector/InspectorQml.h"

#include "app/QmlTypes.h"
#include "ui/inspector/accounts/CoworkingConfigurator.h"
#include "ui/inspector/bar/EntityInspector.h"
#include "ui/inspector/equipment/LightAreaEqCtrl.h"
#include "ui/inspector/hardware/AnimeoPvdCtrl.h"
#include "ui/inspector/hardware/EwsPvdCtrl.h"
#include "ui/inspector/hardware/KestraIOPvdCtrl.h"
#include "ui/inspector/hardware/KnxPvdCtrl.h"
#include "ui/inspector/hardware/ModbusPvdCtrl.h"
#include "ui/inspector/hardware/UbroDimmerCtrl.h"
#include "ui/inspector/dali/Dali2InstanceCtrl.h"
#include "ui/inspector/dali/DaliCombiSensCtrl.h"
#include "ui/inspector/dali/DaliLightingCtrl.h"
#include "ui/inspector/hardware/AnimeoMgrCtrl.h"
#include "ui/inspector/hardware/DefaultMgrCtrl.h"
#include "ui/inspector/hardware/DefaultMqttMgrCtrl.h"
#include "ui/inspector/hardware/EwsMgrCtrl.h"
#include "ui/inspector/hardware/FerroSrvCtrl.h"
#include "ui/inspector/hardware/ModbusMgrCtrl.h"
#include "ui/inspector/hardware/SopraSrvCtrl.h"
#include "ui/inspector/hardware/UbroMgrCtrl.h"
#include "ui/inspector/dali/DaliMgrCtrl.h"
#include "ui/inspector/dali/ExpanderState.h"
#include "ui/inspector/pages/DefaultEqCtrl.h"
#include "ui/inspector/pages/DefaultPvdCtrl.h"
#include "ui/inspector/pages/ProjectCtrl.h"
#include "ui/shell/root/AccountCheckSource.h"

namespace Vesk::Orvel::Engine {

void registerInspectorQmlTypes()
{
    // The initialiser of a function-local static runs exactly once, even when several threads
    // arrive together, so the lambda serves as a run-once block. The value it returns carries no
    // information; it only gives the static something to hold. A new page control is added inside
    // the lambda, not after it, or it would be registered again on every call.
    static const bool once = [] {
        // The string is the name a document writes, and it carries no C++ namespace: types from
        // Bars and HardwareControls share one set of names and must not clash there. Renaming a
        // string here means changing the documents that use it.
        QmlTypes::creatable<Logic::Bars::EntityInspector>("EntityInspector");
        QmlTypes::creatable<Logic::HardwareControls::ProjectCtrl>("ProjectCtrl");
        QmlTypes::creatable<Logic::HardwareControls::DefaultPvdCtrl>("DefaultPvdCtrl");
        QmlTypes::creatable<Logic::HardwareControls::DefaultEqCtrl>("DefaultEqCtrl");
        QmlTypes::creatable<Logic::HardwareControls::LightAreaEqCtrl>("LightAreaEqCtrl");
        QmlTypes::creatable<Logic::HardwareControls::DaliLightingCtrl>("DaliLightingCtrl");
        QmlTypes::creatable<Logic::HardwareControls::DefaultMgrCtrl>("DefaultMgrCtrl");
        QmlTypes::creatable<Logic::HardwareControls::DefaultMqttMgrCtrl>("DefaultMqttMgrCtrl");
        QmlTypes::creatable<Logic::HardwareControls::EwsMgrCtrl>("EwsMgrCtrl");
        QmlTypes::creatable<Logic::HardwareControls::UbroMgrCtrl>("UbroMgrCtrl");
        QmlTypes::creatable<Logic::HardwareControls::AnimeoMgrCtrl>("AnimeoMgrCtrl");
        QmlTypes::creatable<Logic::HardwareControls::ModbusMgrCtrl>("ModbusMgrCtrl");
        QmlTypes::creatable<Logic::HardwareControls::SopraSrvCtrl>("SopraSrvCtrl");
        QmlTypes::creatable<Logic::HardwareControls::FerroSrvCtrl>("FerroSrvCtrl");
        QmlTypes::creatable<Logic::HardwareControls::EwsPvdCtrl>("EwsPvdCtrl");
        QmlTypes::creatable<Logic::HardwareControls::KnxPvdCtrl>("KnxPvdCtrl");
        QmlTypes::creatable<Logic::HardwareControls::AnimeoPvdCtrl>("AnimeoPvdCtrl");
        QmlTypes::creatable<Logic::HardwareControls::ModbusPvdCtrl>("ModbusPvdCtrl");
        QmlTypes::creatable<Logic::HardwareControls::KestraIOPvdCtrl>("KestraIOPvdCtrl");
        QmlTypes::creatable<Logic::HardwareControls::UbroDimmerCtrl>("UbroDimmerCtrl");
        QmlTypes::creatable<Logic::Bars::CoworkingConfigurator>("CoworkingConfigurator");
        // CHKPassState only carries an enum, so it is registered for its values and not as an item
        // a document could create.
        QmlTypes::enumeration<Logic::Bars::CHKPassState>("CHKPassState");
        // The shell's accounts page may not name a type of this layer: it makes the check from
        // the document registered here.
        setAccountCheckSource(QUrl(QStringLiteral("qrc:/Classic/Preferences/AccountCheck.qml")));
        QmlTypes::creatable<Logic::HardwareControls::Dali2InstanceCtrl>("Dali2InstanceCtrl");
        QmlTypes::creatable<Logic::HardwareControls::DaliCombiSensCtrl>("DaliCombiSensCtrl");
        QmlTypes::creatable<Logic::HardwareControls::DaliMgrCtrl>("DaliMgrCtrl");
        QmlTypes::enumeration<Logic::ExpanderState>("ExpanderState");
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Engine
