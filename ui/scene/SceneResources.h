#pragma once

namespace Vesk::Orvel::Engine {

// Makes the scene's shaders (":/Classic/Shaders") reachable. They live in a static library,
// which drops resources nobody names; call it before the first scene draws. Calling it again
// does no harm.
void initSceneResources();

} // namespace Vesk::Orvel::Engine
