#include "WindowTypes.h"

#include "ui/registration/WindowResources.h"
#include "ui/scene/SceneQml.h"
#include "ui/scene/SceneResources.h"
#include "ui/views/ViewsQml.h"

namespace BelvoShellTest {

void prepareWindow()
{
    Vesk::Orvel::initWindowResources();
    Vesk::Orvel::Engine::initSceneResources();
    Vesk::Orvel::Engine::registerSceneQmlTypes();
    Vesk::Orvel::Engine::registerViewsQmlTypes();
}

} // namespace BelvoShellTest
