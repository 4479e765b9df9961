#include "ui/scene/SceneResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE names a function in the global namespace, so it cannot be called from inside
// the scene's namespace.
static void initSceneQrc()
{
    Q_INIT_RESOURCE(shaders);
    Q_INIT_RESOURCE(labels);
}

namespace Vesk::Orvel::Engine {

void initSceneResources()
{
    initSceneQrc();
}

} // namespace Vesk::Orvel::Engine
