#pragma once

namespace Vesk::Orvel {

// Makes the documents that compose the window from several layers reachable, at the runtime
// paths the shell's documents and the engine host load them by: the main window
// ("qrc:/Classic/main.qml") and its advanced counterpart, the bars container over the scene, the
// notification bars, the graph and interval bars and the 3D mode. They live in a static library, which drops resources nobody
// names; call it before the first document loads. Calling it again does no harm.
void initWindowResources();

} // namespace Vesk::Orvel
