#include "ui/registration/OrvelModule.h"

#include "app/AppQml.h"
#include "app/QmlTypes.h"
#include "entities/core/session/EntityCoreQml.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/lighting/LightingQml.h"
#include "history/HistoryQml.h"
#include "model/ZirQml.h"
#include "packets/items/PacketQmlTypes.h"
#include "ui/scene/SceneQml.h"
#include "ui/shell/ShellQml.h"
#include "ui/views/ViewsQml.h"

void qml_register_types_Orvel()
{
    namespace O = Vesk::Orvel;
    static const bool once = [] {
        // One call per layer, lowest first; each later layer adds its own call here, in its place.
        O::System::registerAppQmlTypes();
        O::Zir::registerZirQmlTypes();
        O::Rozodu::registerPacketQmlTypes();
        O::Logic::Entities::registerEntityCoreQmlTypes();
        O::Logic::LNavoUISession::registerTypes();
        O::Logic::Entities::registerHistoryQmlTypes();
        O::Logic::Entities::registerLightingQmlTypes();
        O::Engine::registerShellQmlTypes();
        O::Engine::registerSceneQmlTypes();
        O::Engine::registerViewsQmlTypes();
        O::QmlTypes::registerModule();
        return true;
    }();
    Q_UNUSED(once)
}
