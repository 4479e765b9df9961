#pragma once

namespace Vesk::Orvel::Engine {

// Makes the inspector bar and its pages (":/Classic/Common/Bars/EntityInspector") reachable. They
// live in a static library, which drops resources nobody names; call it before the bar is first
// created. Calling it again does no harm.
void initInspectorResources();

} // namespace Vesk::Orvel::Engine
