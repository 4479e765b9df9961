#pragma once

namespace Vesk::Orvel::Engine {

// Makes the chart components (":/Classic/Common/Charts"), the history pages
// (":/Classic/Common/History") and the alarms map page (":/Classic/Common/AlarmsMap") reachable. They live in a static library, which drops resources
// nobody names; call it before the first chart or page is loaded. Calling it again does no harm.
void initViewsResources();

} // namespace Vesk::Orvel::Engine
