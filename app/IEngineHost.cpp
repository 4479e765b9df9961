/*
 * Defines the interface's destructor out of line, giving its vtable one home.
 */
#include "app/IEngineHost.h"

namespace Vesk::Orvel::System {

IEngineHost::~IEngineHost() = default;

} // namespace Vesk::Orvel::System
