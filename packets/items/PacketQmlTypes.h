#pragma once

namespace Vesk {
namespace Orvel {
namespace Rozodu {

// Makes the packet-model vocabularies that QML pages name by key available in "Orvel" 1.0.
// Called by the module registration before any QML engine loads a page; safe to call more than once.
void registerPacketQmlTypes();

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk
