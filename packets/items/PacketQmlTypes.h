#pragma once

namespace Vesk {
namespace Orvel {
namespace Rozodu {

// Makes the packet-model vocabularies that QML pages name by key available in "Orvel" 1.0.
// Called once by the shell's module registration, before any QML engine loads a page.
void registerPacketQmlTypes();

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk
