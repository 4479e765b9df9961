#pragma once

namespace Vesk::Orvel::Engine {

// Makes the shell's built-in resources reachable: the skins (":/Classic/Skins"), the icons
// (":/Classic/Images") and the language packs (":/Classic/Language"). They live in a static
// library, which drops resources nobody names; call it before the first use. Calling it again
// does no harm.
void initShellResources();

} // namespace Vesk::Orvel::Engine
