#pragma once

namespace Vesk::Orvel::Synchronizer {

// Makes the built-in demo resources (":/Project1" … ":/Project6", ":/JSONs/ButtonPresets.json") reachable.
// They live in this static library, which drops resources nobody names; call it before the
// first use. Calling it again does no harm.
void initDemoResources();

} // namespace Vesk::Orvel::Synchronizer
