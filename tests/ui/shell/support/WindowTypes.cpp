#include "WindowTypes.h"

#include "history/HistoryQml.h"
#include "ui/registration/WindowResources.h"
#include "ui/scene/SceneQml.h"
#include "ui/scene/SceneResources.h"
#include "ui/views/ViewsQml.h"
#include "ui/views/ViewsResources.h"

namespace BelvoShellTest {

void prepareWindow()
{
    Vesk::Orvel::initWindowResources();
    Vesk::Orvel::Engine::initSceneResources();
    Vesk::Orvel::Engine::registerSceneQmlTypes();
    // The chart overlays read their sources' readers, which the history layer registers.
    Vesk::Orvel::Logic::Entities::registerHistoryQmlTypes();
    Vesk::Orvel::Engine::registerViewsQmlTypes();
    Vesk::Orvel::Engine::initViewsResources();
}

} // namespace BelvoShellTest
