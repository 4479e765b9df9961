#pragma once

namespace Vesk::Orvel::Engine {

// Makes the chart components (":/Classic/Common/Charts") and the history pages
// (":/Classic/Common/History") reachable. They live in a static library, which drops resources
// nobody names; call it before the first chart or page is loaded. Calling it again does no harm.
void initViewsResources();

} // namespace Vesk::Orvel::Engine
