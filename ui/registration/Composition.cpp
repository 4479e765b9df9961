#include "ui/registration/Composition.h"

#include "entities/core/registry/EntityFactory.h"
#include "entities/registration/EntityRegistration.h"
#include "sync/loader/DemoResources.h"
#include "ui/controls/climate/ClimateControls.h"
#include "ui/controls/lighting/LightingControls.h"
#include "ui/registration/OrvelModule.h"
#include "ui/registration/WindowResources.h"
#include "ui/scene/SceneResources.h"
#include "ui/shell/ShellResources.h"
#include "ui/views/ViewsResources.h"
#include "ui/shell/engine/VeskView.h"

namespace Vesk::Orvel {

void composeBelvo()
{
    using Logic::Entities::EntityFactory;
    Logic::Entities::registerEntityClasses(EntityFactory::live(), EntityFactory::simulated());
    Logic::Entities::registerSimulatedRegistry(EntityFactory::simulated());
    // The program starts on the built-in demo project, which lives in the sync library.
    Synchronizer::initDemoResources();
    Engine::initShellResources();
    Engine::initSceneResources();
    Engine::initViewsResources();
    Engine::Controls::registerLightingControls();
    Engine::Controls::registerClimateControls();
    initWindowResources();
    qml_register_types_Orvel();
}

std::unique_ptr<System::IEngineHost> makeEngineHost()
{
    return std::make_unique<Engine::VeskView>();
}

} // namespace Vesk::Orvel
