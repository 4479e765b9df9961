#include "ui/inspector/InspectorQml.h"

#include "app/QmlTypes.h"
#include "ui/inspector/bar/EntityInspector.h"
#include "ui/inspector/equipment/LightAreaEqCtrl.h"
#include "ui/inspector/dali/DaliLightingCtrl.h"
#include "ui/inspector/dali/DaliMgrCtrl.h"
#include "ui/inspector/dali/ExpanderState.h"
#include "ui/inspector/pages/DefaultEqCtrl.h"
#include "ui/inspector/pages/DefaultPvdCtrl.h"
#include "ui/inspector/pages/ProjectCtrl.h"

namespace Vesk::Orvel::Engine {

void registerInspectorQmlTypes()
{
    static const bool once = [] {
        QmlTypes::creatable<Logic::Bars::EntityInspector>("EntityInspector");
        QmlTypes::creatable<Logic::HardwareControls::ProjectCtrl>("ProjectCtrl");
        QmlTypes::creatable<Logic::HardwareControls::DefaultPvdCtrl>("DefaultPvdCtrl");
        QmlTypes::creatable<Logic::HardwareControls::DefaultEqCtrl>("DefaultEqCtrl");
        QmlTypes::creatable<Logic::HardwareControls::LightAreaEqCtrl>("LightAreaEqCtrl");
        QmlTypes::creatable<Logic::HardwareControls::DaliLightingCtrl>("DaliLightingCtrl");
        QmlTypes::creatable<Logic::HardwareControls::DaliMgrCtrl>("DaliMgrCtrl");
        QmlTypes::enumeration<Logic::ExpanderState>("ExpanderState");
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Engine
