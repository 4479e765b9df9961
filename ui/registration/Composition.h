#pragma once

#include "app/IEngineHost.h"

#include <memory>

namespace Vesk::Orvel {

// What the executable puts together before the application object exists: every entity class
// in the live and the simulated factory, the built-in demo project, the shell's resources, the
// documents that compose the window and the QML module. Each layer that needs a start of its own (the video library's hooks of the
// engine host, for one) adds it here. Call once, before runOrvelApp.
void composeBelvo();

// The application object's engine host: the shell's.
std::unique_ptr<System::IEngineHost> makeEngineHost();

} // namespace Vesk::Orvel
