#include "ui/registration/Composition.h"

#include "entities/core/registry/EntityFactory.h"
#include "entities/registration/EntityRegistration.h"
#include "sync/loader/DemoResources.h"
#include "ui/controls/air/AirControls.h"
#include "ui/controls/climate/ClimateControls.h"
#include "ui/controls/coworking/CoworkingControls.h"
#include "ui/controls/generic/GenericControls.h"
#include "ui/controls/handling/HandlingControls.h"
#include "ui/controls/lighting/LightingControls.h"
#include "ui/controls/security/SecurityControls.h"
#include "ui/controls/shading/ShadingControls.h"
#include "ui/controls/video/VideoControls.h"
#include "ui/inspector/InspectorResources.h"
#include "ui/registration/OrvelModule.h"
#include "ui/registration/WindowResources.h"
#include "ui/scene/SceneResources.h"
#include "ui/shell/ShellResources.h"
#include "ui/views/ViewsResources.h"
#include "ui/shell/engine/VeskView.h"

#include <QCoreApplication>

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
    Engine::initInspectorResources();
    Engine::Controls::registerLightingControls();
    Engine::Controls::registerClimateControls();
    Engine::Controls::registerSecurityControls();
    Engine::Controls::registerShadingControls();
    Engine::Controls::registerHandlingControls();
    Engine::Controls::registerAirControls();
    Engine::Controls::registerVideoControls();
    Engine::Controls::registerGenericControls();
    Engine::Controls::registerCoworkingControls();
    initWindowResources();
    qml_register_types_Orvel();
    // The web bar's view draws through a context shared with the window's, and sharing can only be
    // asked for before the application object makes its first context; a composition made later
    // (a test inside its application) has its contexts already. The web engine itself loads with
    // the bar's document, the first time a page is opened.
    if (!QCoreApplication::instance())
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

std::unique_ptr<System::IEngineHost> makeEngineHost()
{
    return std::make_unique<Engine::VeskView>();
}

} // namespace Vesk::Orvel
