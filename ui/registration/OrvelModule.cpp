/*
 * Registers the QML types of the program layer by layer and then the module that holds them. Each
 * layer brings its own registration function, and this code fixes only their order and the folder
 * name each is filed under. The whole sequence sits in the initialiser of a static local, so it
 * runs at the first call and not again.
 */
#include "ui/registration/OrvelModule.h"

#include "app/AppQml.h"
#include "app/QmlTypes.h"
#include "entities/core/session/EntityCoreQml.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/climate/ClimateQml.h"
#include "entities/generic/GenericQml.h"
#include "entities/lighting/LightingQml.h"
#include "entities/meeting/MeetingQml.h"
#include "entities/security/SecurityQml.h"
#include "entities/shading/ShadingQml.h"
#include "entities/ventilation/VentilationQml.h"
#include "history/HistoryQml.h"
#include "model/ZirQml.h"
#include "packets/items/PacketQmlTypes.h"
#include "ui/controls/ControlsQml.h"
#include "ui/inspector/InspectorQml.h"
#include "ui/scene/SceneQml.h"
#include "ui/shell/ShellQml.h"
#include "ui/views/ViewsQml.h"

void qml_register_types_Orvel()
{
    namespace O = Vesk::Orvel;
    // C++ runs this initialiser once, even when two threads arrive together; a second call finds
    // the value set and registers nothing twice.
    static const bool once = [] {
        // One call per layer, lowest first, under the layer's folder; each later layer adds its
        // own call here, in its place.
        using O::QmlTypes::registerLayer;
        registerLayer("app", O::System::registerAppQmlTypes);
        registerLayer("model", O::Zir::registerZirQmlTypes);
        registerLayer("packets", O::Rozodu::registerPacketQmlTypes);
        registerLayer("entities/core", O::Logic::Entities::registerEntityCoreQmlTypes);
        // The session registers its types through a function of its own, under the same folder as
        // the rest of the core.
        registerLayer("entities/core", O::Logic::LNavoUISession::registerTypes);
        registerLayer("history", O::Logic::Entities::registerHistoryQmlTypes);
        registerLayer("entities/lighting", O::Logic::Entities::registerLightingQmlTypes);
        registerLayer("entities/climate", O::Logic::Entities::registerClimateQmlTypes);
        registerLayer("entities/ventilation", O::Logic::Entities::registerVentilationQmlTypes);
        registerLayer("entities/shading", O::Logic::Entities::registerShadingQmlTypes);
        registerLayer("entities/security", O::Logic::Entities::registerSecurityQmlTypes);
        registerLayer("entities/generic", O::Logic::Entities::registerGenericQmlTypes);
        registerLayer("entities/meeting", O::Logic::Entities::registerMeetingQmlTypes);
        registerLayer("ui/shell", O::Engine::registerShellQmlTypes);
        registerLayer("ui/scene", O::Engine::registerSceneQmlTypes);
        registerLayer("ui/views", O::Engine::registerViewsQmlTypes);
        registerLayer("ui/inspector", O::Engine::registerInspectorQmlTypes);
        registerLayer("ui/controls", O::Engine::Controls::registerControlsQmlTypes);
        // Comes after the last layer, so a new layer's call belongs above this line.
        O::QmlTypes::registerModule();
        return true;
    }();
    // The variable exists for its initialiser alone; this keeps compilers from warning that it is
    // unused.
    Q_UNUSED(once)
}
