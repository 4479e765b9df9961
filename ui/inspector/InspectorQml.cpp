#include "ui/inspector/InspectorQml.h"

#include "app/QmlTypes.h"
#include "ui/inspector/bar/EntityInspector.h"
#include "ui/inspector/equipment/LightAreaEqCtrl.h"
#include "ui/inspector/dali/DaliLightingCtrl.h"
#include "ui/inspector/hardware/AnimeoMgrCtrl.h"
#include "ui/inspector/hardware/DefaultMgrCtrl.h"
#include "ui/inspector/hardware/DefaultMqttMgrCtrl.h"
#include "ui/inspector/hardware/EwsMgrCtrl.h"
#include "ui/inspector/hardware/FerroSrvCtrl.h"
#include "ui/inspector/hardware/ModbusMgrCtrl.h"
#include "ui/inspector/hardware/SopraSrvCtrl.h"
#include "ui/inspector/hardware/UbroMgrCtrl.h"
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
        QmlTypes::creatable<Logic::HardwareControls::DefaultMgrCtrl>("DefaultMgrCtrl");
        QmlTypes::creatable<Logic::HardwareControls::DefaultMqttMgrCtrl>("DefaultMqttMgrCtrl");
        QmlTypes::creatable<Logic::HardwareControls::EwsMgrCtrl>("EwsMgrCtrl");
        QmlTypes::creatable<Logic::HardwareControls::UbroMgrCtrl>("UbroMgrCtrl");
        QmlTypes::creatable<Logic::HardwareControls::AnimeoMgrCtrl>("AnimeoMgrCtrl");
        QmlTypes::creatable<Logic::HardwareControls::ModbusMgrCtrl>("ModbusMgrCtrl");
        QmlTypes::creatable<Logic::HardwareControls::SopraSrvCtrl>("SopraSrvCtrl");
        QmlTypes::creatable<Logic::HardwareControls::FerroSrvCtrl>("FerroSrvCtrl");
        return true;
    }();
    Q_UNUSED(once)
}

} // namespace Vesk::Orvel::Engine
